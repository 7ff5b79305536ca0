// The review window's controls, binding, filters, list and buttons.
#include "host/SyncStatusForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/decide/ReviewCounting.h"
#include "engine/SyncProfileRun.h"
#include "host/ByteTexts.h"
#include "host/HelpContexts.h"
#include "host/ReviewCellPainter.h"
#include "host/ReviewModel.h"

namespace zezivov {

namespace {

// Maroon marks the left side and navy the right, as in the cell painter's copy colours.
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
// Starting widths of the seven columns in model order: number, name, left date, size, action,
// right date, size.
constexpr int kColumnWidths[kReviewColumns] = {38, 200, 128, 62, 46, 128, 62};
constexpr const char* kDelMovCaption = "del./mov.";
constexpr const char* kWindowHint =
    "Please right-click the file list to see the options you have here.";

// The colour goes in as the label's WindowText palette entry; bold is optional.
QLabel* ColouredLabel(const char* name, const QColor& color, bool bold, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

}  // namespace

// The editor reads the same profile the window shows. The controls must exist before bindToProfile
// fills them.
TFSyncStatus::TFSyncStatus(tSyncProfileRun& profile, QWidget* parent)
    : tLxDialog(parent), profile_(profile), editor_(std::make_unique<ReviewEditor>(profile)) {
  setObjectName("FSyncStatus");
  setModal(false);
  createControls();
  createMenu();
  bindToProfile();
}

TFSyncStatus::~TFSyncStatus() {
  // The list's view outlives the editor by a little: it must find no rows by then.
  model_->bind(nullptr);
}

void TFSyncStatus::createControls() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(createHeader());
  layout->addWidget(createFilters());
  // The model is bound to the editor here, and the delegate below reads rows and entries from this
  // same model.
  model_ = new ReviewTableModel(this);
  model_->bind(editor_.get());
  Grid_ = new QTableView(this);
  Grid_->setObjectName("Grid");
  Grid_->setModel(model_);
  Grid_->setItemDelegate(new ReviewCellPainter(model_, Grid_));
  Grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The selection is one contiguous block of whole rows, which selectedRows and selectRows work
  // in.
  Grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid_->setShowGrid(true);
  Grid_->setWordWrap(false);
  Grid_->verticalHeader()->hide();
  // Every row has the fixed height kReviewRowHeight; the user cannot resize rows.
  Grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid_->verticalHeader()->setMinimumSectionSize(kReviewRowHeight);
  Grid_->verticalHeader()->setDefaultSectionSize(kReviewRowHeight);
  Grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  Grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 0; c < kReviewColumns; ++c) Grid_->setColumnWidth(c, kColumnWidths[c]);
  Grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  Grid_->setToolTip(kWindowHint);
  connect(Grid_, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { openMenu(Grid_->viewport()->mapToGlobal(at)); });
  layout->addWidget(Grid_, 1);

  auto* buttons = new QHBoxLayout;
  btMenu_ = new QPushButton("Menu ->", this);
  btMenu_->setObjectName("btMenu");
  btStart_ = new QPushButton("&Start", this);
  btStart_->setObjectName("btStart");
  btCancel_ = new QPushButton("Cancel", this);
  btCancel_->setObjectName("btCancel");
  // With auto-default off, Enter in the window does not press any of the three buttons.
  for (QPushButton* button : {btMenu_, btStart_, btCancel_}) button->setAutoDefault(false);
  buttons->addWidget(btMenu_);
  buttons->addStretch(1);
  buttons->addWidget(btStart_);
  buttons->addWidget(btCancel_);
  layout->addLayout(buttons);
  connect(btMenu_, &QPushButton::clicked, this,
          [this] { openMenu(btMenu_->mapToGlobal(QPoint(btMenu_->width(), 0))); });
  connect(btStart_, &QPushButton::clicked, this, [this] {
    // modalResult_ is 1 for Start and 2 for Cancel; onStartModal runs only if it is set.
    modalResult_ = 1;
    if (onStartModal) onStartModal();
  });
  // Cancel only records the result; it does not close or hide the window.
  connect(btCancel_, &QPushButton::clicked, this, [this] { modalResult_ = 2; });
  SetHelpContext(this, kReviewWindowHelp);
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [this] {
    // Help follows the focused widget's context, or the window's when nothing has focus.
    ShowHelp(HelpContextOf(focusWidget() != nullptr ? focusWidget() : this));
  });
  setMinimumSize(kReviewMinWidth, kReviewMinHeight);
}

QWidget* TFSyncStatus::createHeader() {
  auto* header = new QWidget(this);
  auto* grid = new QGridLayout(header);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* label1 = ColouredLabel("Label1", kMaroon, false, header);
  label1->setText("Left Base Folder:");
  lbLeftBaseFolder_ = ColouredLabel("lbLeftBaseFolder", kMaroon, false, header);
  auto* label2 = ColouredLabel("Label2", kNavy, false, header);
  label2->setText("Right Base Folder:");
  lbRightBaseFolder_ = ColouredLabel("lbRightBaseFolder", kNavy, false, header);
  grid->addWidget(label1, 0, 0);
  // The path labels span nine columns, so they line up with the row of ten counter widgets below.
  grid->addWidget(lbLeftBaseFolder_, 0, 1, 1, 9);
  grid->addWidget(label2, 1, 0);
  grid->addWidget(lbRightBaseFolder_, 1, 1, 1, 9);
  auto* label3 = ColouredLabel("Label3", kMaroon, true, header);
  label3->setText("Copy To The Left:");
  lbRightToLeft_ = ColouredLabel("lbRightToLeft", kMaroon, true, header);
  auto* label5 = ColouredLabel("Label5", Qt::black, true, header);
  label5->setText("Move:");
  lbMove_ = ColouredLabel("lbMove", Qt::black, true, header);
  auto* label4 = ColouredLabel("Label4", kNavy, true, header);
  label4->setText("Copy To The Right:");
  lbLeftToRight_ = ColouredLabel("lbLeftToRight", kNavy, true, header);
  cbFilesToDelete_ = new QCheckBox("To Delete:", header);
  cbFilesToDelete_->setObjectName("cbFilesToDelete");
  // The three check states map to the three DeleteBoxState values in showFilters and
  // deleteBoxChanged.
  cbFilesToDelete_->setTristate(true);
  QFont bold = cbFilesToDelete_->font();
  bold.setBold(true);
  cbFilesToDelete_->setFont(bold);
  lbDelete_ = ColouredLabel("lbDelete", Qt::black, true, header);
  auto* label6 = ColouredLabel("Label6", Qt::black, false, header);
  label6->setText("Files Shown:");
  lbTotalFilesShown_ = ColouredLabel("lbTotalFilesShown", Qt::black, false, header);
  int column = 0;
  for (QWidget* w : {static_cast<QWidget*>(label3), static_cast<QWidget*>(lbRightToLeft_),
                     static_cast<QWidget*>(label5), static_cast<QWidget*>(lbMove_),
                     static_cast<QWidget*>(label4), static_cast<QWidget*>(lbLeftToRight_),
                     static_cast<QWidget*>(cbFilesToDelete_), static_cast<QWidget*>(lbDelete_),
                     static_cast<QWidget*>(label6), static_cast<QWidget*>(lbTotalFilesShown_)}) {
    // The ten widgets fill row 2, columns 0 to 9, in this order.
    grid->addWidget(w, 2, column++);
  }
  // stateChanged also fires when showFilters sets the box, which is why deleteBoxChanged checks
  // changingDeleteBox_.
  connect(cbFilesToDelete_, &QCheckBox::stateChanged, this, &TFSyncStatus::deleteBoxChanged);
  return header;
}

// Buttons get ids 0, 1, ... in the order of items, and object names made of the group name and
// that id, so filterButton can find them. Callers cast the ids to filter enums, so the item order
// must match the enum values.
QGroupBox* TFSyncStatus::createGroup(const char* name, const char* caption,
                                     std::initializer_list<const char*> items,
                                     QButtonGroup*& buttons) {
  auto* group = new QGroupBox(caption, this);
  group->setObjectName(name);
  auto* layout = new QHBoxLayout(group);
  buttons = new QButtonGroup(group);
  int id = 0;
  for (const char* item : items) {
    auto* button = new QRadioButton(item, group);
    button->setObjectName(QString(name) + QString::number(id));
    buttons->addButton(button, id++);
    layout->addWidget(button);
  }
  // A click in any of the four groups runs filtersClicked.
  connect(buttons, &QButtonGroup::idClicked, this, &TFSyncStatus::filtersClicked);
  return group;
}

QWidget* TFSyncStatus::createFilters() {
  auto* filters = new QWidget(this);
  auto* layout = new QHBoxLayout(filters);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(createGroup("rgState", " State ",
                                {"Show &All", "A&ffected", "&L to R", "&R to L", "&Unaffected"},
                                rgState_));
  layout->addWidget(
      createGroup("rgExistence", " Existence ", {"Sho&w All", "&Orphans", "&Duplicates"},
                  rgExistence_));
  layout->addWidget(createGroup("rgMovedFiles", " Moved Files ",
                                {"S&how", "Show &Only", "Do&n't Show"}, rgMovedFiles_));
  // Kept in gbAdjust_ so bindToProfile and filtersClicked can enable or disable it.
  gbAdjust_ = createGroup("rgAdjustMovedFiles", " Adjust Them ", {"On the L&eft", "R&ight"},
                          rgAdjustMovedFiles_);
  layout->addWidget(gbAdjust_);
  return filters;
}

QRadioButton* TFSyncStatus::filterButton(const char* group, int index) const {
  // Looks up the button by the name createGroup gave it; findChild returns null when no child has
  // that name.
  return findChild<QRadioButton*>(QString(group) + QString::number(index));
}

QLabel* TFSyncStatus::counterLabel(const char* objectName) const {
  return findChild<QLabel*>(objectName);
}

void TFSyncStatus::bindToProfile() {
  setWindowTitle("Synchronization Status: " + WithoutMnemonics(profile_.ProfileName));
  lbLeftBaseFolder_->setText(QString::fromStdString(profile_.LeftPath));
  lbRightBaseFolder_->setText(QString::fromStdString(profile_.RightPath));
  // Each bind starts from the filters ReviewFilters::ForProfile gives for this profile, replacing
  // those already in profile_.Filters.
  profile_.Filters = ReviewFilters::ForProfile(profile_);
  // One-way mirror: an exact mirror with exactly one direction on. For example, with only
  // LeftToRight on, item 3 ("&R to L") is renamed del./mov.
  const bool oneWayMirror = profile_.ExactMirror && profile_.LeftToRight != profile_.RightToLeft;
  if (oneWayMirror) {
    // The other direction's item shows what a one-way mirror does there.
    filterButton("rgState", profile_.LeftToRight ? 3 : 2)->setText(kDelMovCaption);
  }
  // Moves cannot be adjusted in a one-way mirror.
  gbAdjust_->setEnabled(!oneWayMirror);
  // The delete box and its counter are usable only for an exact mirror.
  cbFilesToDelete_->setEnabled(profile_.ExactMirror);
  lbDelete_->setEnabled(profile_.ExactMirror);
  showFilters();
  btStart_->setEnabled(true);
  btCancel_->setEnabled(true);
}

void TFSyncStatus::showFilters() {
  const ReviewFilters& f = profile_.Filters;
  // Button ids equal the enum values, so each stored filter checks its button directly.
  rgState_->button(static_cast<int>(f.state))->setChecked(true);
  rgExistence_->button(static_cast<int>(f.existence))->setChecked(true);
  rgMovedFiles_->button(static_cast<int>(f.movedFiles))->setChecked(true);
  rgAdjustMovedFiles_->button(static_cast<int>(f.adjustMoves))->setChecked(true);
  // Stops deleteBoxChanged from writing the box back into the filters and rebuilding the list.
  changingDeleteBox_ = true;
  cbFilesToDelete_->setCheckState(f.toDelete == DeleteBoxState::kChecked   ? Qt::Checked
                                  : f.toDelete == DeleteBoxState::kGrayed ? Qt::PartiallyChecked
                                                                          : Qt::Unchecked);
  changingDeleteBox_ = false;
}

void TFSyncStatus::filtersClicked() {
  ReviewFilters& f = profile_.Filters;
  // These come from the buttons, while f still holds the previous choices, so comparing the two
  // shows which choice is new.
  const auto existence = static_cast<ExistenceFilter>(rgExistence_->checkedId());
  const auto moved = static_cast<MovedFilesFilter>(rgMovedFiles_->checkedId());
  // "Duplicates" and "Show Only" moved files exclude each other: the newer choice wins.
  if (existence == ExistenceFilter::kDuplicates && moved == MovedFilesFilter::kShowOnly) {
    // If Duplicates was just chosen, Moved Files falls back to Show; otherwise Show Only was just
    // chosen, and Existence falls back to Show All.
    if (f.existence != ExistenceFilter::kDuplicates) {
      rgMovedFiles_->button(static_cast<int>(MovedFilesFilter::kShow))->setChecked(true);
    } else {
      rgExistence_->button(static_cast<int>(ExistenceFilter::kShowAll))->setChecked(true);
    }
  }
  // All four filters are read again after the correction above, so the stored pair never holds
  // both choices.
  f.state = static_cast<StateFilter>(rgState_->checkedId());
  f.existence = static_cast<ExistenceFilter>(rgExistence_->checkedId());
  f.movedFiles = static_cast<MovedFilesFilter>(rgMovedFiles_->checkedId());
  f.adjustMoves = static_cast<AdjustMovesSide>(rgAdjustMovedFiles_->checkedId());
  const bool oneWayMirror = profile_.ExactMirror && profile_.LeftToRight != profile_.RightToLeft;
  // The adjust group is also disabled while moved files are hidden.
  gbAdjust_->setEnabled(!oneWayMirror && f.movedFiles != MovedFilesFilter::kDontShow);
  refreshList();
}

void TFSyncStatus::deleteBoxChanged() {
  if (changingDeleteBox_) return;
  const Qt::CheckState state = cbFilesToDelete_->checkState();
  profile_.Filters.toDelete = state == Qt::Checked          ? DeleteBoxState::kChecked
                              : state == Qt::PartiallyChecked ? DeleteBoxState::kGrayed
                                                              : DeleteBoxState::kUnchecked;
  refreshList();
}

void TFSyncStatus::refreshList() {
  // The window takes no input and the grid is hidden while BuildReviewRows rebuilds the profile's
  // rows.
  setEnabled(false);
  Grid_->hide();
  BuildReviewRows(profile_);
  rowsBuilt();
  Grid_->show();
  setEnabled(true);
}

// The editor learns of the new rows before the model resets, so the view's first queries after the
// reset see the rebuilt rows; the counters follow.
void TFSyncStatus::rowsBuilt() {
  editor_->RowsRebuilt();
  model_->reset();
  showCounters();
}

void TFSyncStatus::showCounters() {
  const ReviewCounterTexts texts = CounterTexts(profile_.ReviewRows.Counters);
  lbLeftToRight_->setText(QString::fromStdString(texts.toRight));
  lbRightToLeft_->setText(QString::fromStdString(texts.toLeft));
  lbMove_->setText(QString::fromStdString(texts.move));
  lbDelete_->setText(QString::fromStdString(texts.toDelete));
  lbTotalFilesShown_->setText(QString::fromStdString(texts.shown));
}

void TFSyncStatus::disableButtons() {
  btStart_->setEnabled(false);
  btCancel_->setEnabled(false);
}

// Returns 1-based rows. With no selection it falls back to the current row, and with no current
// row it returns {1, 0}, where first is greater than last.
std::pair<int, int> TFSyncStatus::selectedRows() const {
  const QItemSelection selection = Grid_->selectionModel()->selection();
  if (selection.isEmpty()) {
    const QModelIndex current = Grid_->currentIndex();
    if (!current.isValid()) return {1, 0};
    return {current.row() + 1, current.row() + 1};
  }
  int first = selection.first().top();
  int last = selection.first().bottom();
  // The loop takes the outer bounds of all ranges, so the result is one block even if the
  // selection has more than one range.
  for (const QItemSelectionRange& range : selection) {
    first = std::min(first, range.top());
    last = std::max(last, range.bottom());
  }
  return {first + 1, last + 1};
}

// Takes 1-based rows and clamps them to the list; for example, with 10 rows selectRows(0, 50)
// selects rows 1 to 10, and a last below first becomes first.
void TFSyncStatus::selectRows(int first, int last) {
  if (editor_->RowCount() == 0) {
    Grid_->selectionModel()->clear();
    return;
  }
  first = std::clamp(first, 1, editor_->RowCount());
  last = std::clamp(last, first, editor_->RowCount());
  const QItemSelection range(model_->index(first - 1, 0),
                             model_->index(last - 1, kReviewColumns - 1));
  // The current row moves to first without touching the selection, and then the selection is
  // replaced by the whole block.
  Grid_->selectionModel()->setCurrentIndex(model_->index(first - 1, 0),
                                           QItemSelectionModel::NoUpdate);
  Grid_->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void TFSyncStatus::formShow() {
  // Focus starts on Start; onShownChanged, if set, learns the window is shown.
  btStart_->setFocus();
  if (onShownChanged) onShownChanged(true);
}

void TFSyncStatus::hideEvent(QHideEvent* event) {
  tLxDialog::hideEvent(event);
  if (onShownChanged) onShownChanged(false);
}

void TFSyncStatus::closeEvent(QCloseEvent* event) {
  // Closing from the title bar counts as Cancel unless a result is already set.
  if (modalResult_ == 0) modalResult_ = 2;
  // A dialog's own close handling would go through Escape's "Cancel", which does not close.
  event->accept();
}

// Escape does nothing while Cancel is disabled.
void TFSyncStatus::reject() {
  // Escape presses "Cancel", which copying disables.
  if (btCancel_->isEnabled()) btCancel_->click();
}

void TFSyncStatus::changeEvent(QEvent* event) {
  tLxDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // Activation is handed on only while Start is disabled and copyingWindow is set.
  if (btStart_->isEnabled() || !copyingWindow) return;
  QWidget* copying = copyingWindow();
  // The copying window takes activation only when it exists and is visible and enabled; otherwise
  // the review window keeps it.
  if (copying != nullptr && copying->isVisible() && copying->isEnabled()) {
    copying->activateWindow();
  }
}

}  // namespace zezivov
