/*
 * Fills the Scheduler page's grid from a ScheduleModel. ScheduleCellTexts turns each row into four
 * strings, with two-part cells joined by character 1. showModel stores each string under
 * kCellTextRole and as display text, and ScheduleGridDelegate paints from the role, splitting at
 * the separator. markPicked remembers a profile name and finds its row, showModel reapplies it
 * after every rebuild, and the delegate reads pickedRow and schedulerActive to colour that row.
 * While the grid is empty, kNoProfilesScheduledText is shown above it.
 */
#include "app/SchedulerPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/FormatSettings.h"
#include "engine/schedule/ScheduleModel.h"

namespace zezivov {

const char* const kNoProfilesScheduledText =
    "No profiles are scheduled. This may be caused by scheduled dates to lie in the past. To "
    "activate some profiles, you can easily do this from the \"Overview\" tab sheet. \n\n"
    "If you want to have the scheduled date for a profile to be updated automatically so that it "
    "always lies in the future, please go to the \"Edit Profiles\" tabsheet, and select the "
    "\"Auto-Update\" option among the  \"Schedule\" options.";

namespace {

// ScheduleCellTexts, showModel and the delegate all split or join on this one character.
constexpr char kPartSeparator = '\x01';
// The model's text of a cell, beside what the cell displays.
constexpr int kCellTextRole = Qt::UserRole;

// Draws a cell of two parts (joined by character 1) as two lines, the first from the top of
// the cell and the second from its middle; any other text word-wrapped. The row of the profile
// the scheduler picked is drawn white on blue while the scheduler is active.
class ScheduleGridDelegate : public QStyledItemDelegate {
 public:
  explicit ScheduleGridDelegate(SchedulerPage* page) : QStyledItemDelegate(page), page_(page) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // pickedRow is -1 when no row was found, which matches no row, so nothing is marked.
    const bool marked = page_->schedulerActive() && index.row() == page_->pickedRow();
    painter->save();
    QColor background = cell.palette.color(QPalette::Base);
    QColor foreground = cell.palette.color(QPalette::Text);
    // The picked row's colours win over selection, and markPicked also makes that row current.
    if (marked) {
      background = Qt::blue;
      foreground = Qt::white;
    } else if (cell.state & QStyle::State_Selected) {
      background = cell.palette.color(QPalette::Highlight);
      foreground = cell.palette.color(QPalette::HighlightedText);
    }
    painter->fillRect(cell.rect, background);
    painter->setPen(foreground);
    painter->setFont(cell.font);
    // Leaves a 2-pixel margin at the left and right of the text.
    const QRect area = cell.rect.adjusted(2, 0, -2, 0);
    const QString text = index.data(kCellTextRole).toString();
    const qsizetype split = text.indexOf(QChar(kPartSeparator));
    // Text without a separator, such as the profile name, is drawn word-wrapped from the top.
    if (split < 0) {
      painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    } else {
      QRect top = area;
      // The area is cut in halves: for an area 40 pixels high starting at 0, the top part ends at
      // 19 and the bottom part starts at 20.
      top.setBottom(area.top() + area.height() / 2 - 1);
      QRect bottom = area;
      bottom.setTop(area.top() + area.height() / 2);
      painter->drawText(top, Qt::AlignLeft | Qt::AlignTop, text.left(split));
      painter->drawText(bottom, Qt::AlignLeft | Qt::AlignTop, text.mid(split + 1));
    }
    // Restoring the painter keeps this cell's pen and font from reaching the next cell drawn.
    painter->restore();
  }

 private:
  const SchedulerPage* page_;
};

std::string DateTimeText(TDateTime value) {
  const FormatSettings& formats = CurrentFormats();
  return FormatDateTime(formats.shortDateFormat + " " + formats.longTimeFormat, value);
}

}  // namespace

std::array<std::string, 4> ScheduleCellTexts(const ScheduleRow& row) {
  const FormatSettings& formats = CurrentFormats();
  std::array<std::string, 4> cells;
  // Rows not shown as scheduled leave Next Run empty.
  if (row.shownScheduled) {
    // Month names become numbers, so that the column stays narrow.
    const std::string date =
        FormatDateTime(MonthNumberFormat(formats.shortDateFormat), row.nextRun);
    cells[kNextRunColumn] =
        date + kPartSeparator + FormatDateTime(formats.longTimeFormat, row.nextRun);
  }
  cells[kNameColumn] = row.name;
  cells[kFoldersColumn] = "L: " + row.leftPath + kPartSeparator + "R: " + row.rightPath;
  // A last run of 0 means the profile never ran, so the Last Run cell stays empty.
  if (row.lastRun != 0) {
    cells[kLastRunColumn] = DateTimeText(row.lastRun) + kPartSeparator + row.lastResult;
  }
  return cells;
}

SchedulerPage::SchedulerPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(" &Profiles ", this);
  auto* groupLayout = new QVBoxLayout(group);
  lbNoProfiles_ = new QLabel(group);
  lbNoProfiles_->setObjectName("lbNoProfiles");
  lbNoProfiles_->setTextFormat(Qt::PlainText);
  lbNoProfiles_->setWordWrap(true);
  grdProfiles_ = new QTableWidget(group);
  grdProfiles_->setObjectName("grdProfiles");
  grdProfiles_->verticalHeader()->hide();
  grdProfiles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdProfiles_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdProfiles_->setSelectionMode(QAbstractItemView::SingleSelection);
  grdProfiles_->setWordWrap(true);
  grdProfiles_->setItemDelegate(new ScheduleGridDelegate(this));
  // Every row holds two lines: a fixed height, never measured row by row.
  grdProfiles_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // For a line spacing of 16 pixels, every row is 36 pixels high.
  grdProfiles_->verticalHeader()->setDefaultSectionSize(2 * fontMetrics().lineSpacing() + 4);
  cbOnlyScheduled_ = new QCheckBox("Show &only scheduled profiles", group);
  cbOnlyScheduled_->setObjectName("cbOnlyScheduled");
  groupLayout->addWidget(lbNoProfiles_);
  groupLayout->addWidget(grdProfiles_, 1);
  groupLayout->addWidget(cbOnlyScheduled_);
  layout->addWidget(group, 1);

  auto* statusRow = new QHBoxLayout();
  lbStatus_ = new QLabel("Scheduler is inactive.", this);
  lbStatus_->setObjectName("lbStatus");
  lbStatus_->setTextFormat(Qt::PlainText);
  btStartScheduler_ = new QPushButton("&Start Scheduler", this);
  btStartScheduler_->setObjectName("btStartScheduler");
  statusRow->addWidget(lbStatus_, 1);
  statusRow->addWidget(btStartScheduler_);
  layout->addLayout(statusRow);

  connect(btStartScheduler_, &QPushButton::clicked, this, &SchedulerPage::startStopClicked);
  connect(cbOnlyScheduled_, &QCheckBox::toggled, this, &SchedulerPage::onlyScheduledToggled);
  // Sets the header and the empty-grid text before any model is shown.
  rebuildGrid();
}

void SchedulerPage::rebuildGrid() {
  // Only the row is forgotten; pickedName_ survives, so showModel can find the name again among
  // the new rows.
  pickedRow_ = -1;
  // clear() also drops the header labels, so they are set again below.
  grdProfiles_->clear();
  grdProfiles_->setRowCount(0);
  grdProfiles_->setColumnCount(4);
  grdProfiles_->setHorizontalHeaderLabels(
      {"Next Run", "Profile Name", "Left/Right Folders", "Last Run"});
  const int widths[] = {70, 150, 220, 150};
  for (int column = 0; column < 4; ++column) grdProfiles_->setColumnWidth(column, widths[column]);
  showEmptyGridText();
}

void SchedulerPage::showModel(const ScheduleModel& model) {
  rebuildGrid();
  const bool onlyScheduled = cbOnlyScheduled_->isChecked();
  int shown = 0;
  // The first pass counts the shown rows so the row count is set once; for example, 5 rows of
  // which 3 are scheduled give 3 when the box is checked.
  for (const ScheduleRow& row : model.rows) shown += !onlyScheduled || row.shownScheduled;
  grdProfiles_->setRowCount(shown);
  int at = 0;
  for (const ScheduleRow& row : model.rows) {
    if (onlyScheduled && !row.shownScheduled) continue;
    const std::array<std::string, 4> cells = ScheduleCellTexts(row);
    for (int column = 0; column < 4; ++column) {
      const QString text = QString::fromStdString(cells[column]);
      // The display text has each separator turned into a line break, while kCellTextRole keeps
      // the model's text for cellText and the delegate.
      auto* item = new QTableWidgetItem(QString(text).replace(QChar(kPartSeparator), '\n'));
      item->setData(kCellTextRole, text);
      grdProfiles_->setItem(at, column, item);
    }
    ++at;
  }
  showEmptyGridText();
  // A name not among the new rows leaves pickedRow_ at -1 but stays remembered.
  if (!pickedName_.empty()) markPicked(pickedName_);
}

void SchedulerPage::markPicked(const std::string& name) {
  pickedName_ = name;
  pickedRow_ = -1;
  for (int row = 0; row < grdProfiles_->rowCount(); ++row) {
    // The first row whose name cell equals the name wins.
    if (cellText(row, kNameColumn) == name) {
      pickedRow_ = row;
      grdProfiles_->setCurrentCell(row, kNameColumn);
      break;
    }
  }
  // The marking depends on page state, not on cell data, so the viewport is repainted explicitly.
  grdProfiles_->viewport()->update();
}

void SchedulerPage::setSchedulerActive(bool active) {
  schedulerActive_ = active;
  grdProfiles_->viewport()->update();
}

bool SchedulerPage::hasProfiles() const { return grdProfiles_->rowCount() > 0; }

void SchedulerPage::setStatus(const QString& text) { lbStatus_->setText(text); }

std::string SchedulerPage::cellText(int row, int column) const {
  const QTableWidgetItem* item = grdProfiles_->item(row, column);
  return item == nullptr ? std::string() : item->data(kCellTextRole).toString().toStdString();
}

void SchedulerPage::showEmptyGridText() {
  lbNoProfiles_->setText(hasProfiles() ? QString() : QString(kNoProfilesScheduledText));
  // The label is hidden as soon as the grid has a row.
  lbNoProfiles_->setVisible(!hasProfiles());
}

}  // namespace zezivov
