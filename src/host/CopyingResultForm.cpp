/*
 * Shows a copy run's counts per side, the files that could not be processed and an error line, and
 * sends the notification report from the window. Lines go into the list through addLine before
 * fill, because fill hides the list and its caption when the list is empty. Showing the window
 * starts EmailTimer_ when emailWanted answers true. Each tick waits while the unpacked-packages
 * line shows, then sendEmail calls sendReport with a progress bar, and done refuses to close the
 * window meanwhile. Timer1_ refreshes the unpacked line every second while its count is above
 * zero.
 */
#include "host/CopyingResultForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "host/FitErrorLine.h"

namespace zezivov {

namespace {

// Error line heights in pixels; fill scales the one without a list to the screen's DPI and uses
// the one with a list as it is.
constexpr int kErrorsHeightWithList = 13;
constexpr int kErrorsHeightAlone = 30;
constexpr int kStandardDpi = 96;
constexpr int kEmailTimerMs = 250;
constexpr int kPercentRange = 100;

QLabel* NewLabel(const char* name, const QString& text, QWidget* parent, const QColor& color,
                 bool bold) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

// Converts pixels at 96 DPI to the window's logical DPI. For example, 30 at 144 DPI gives
// 30*144/96 = 45, with the division truncating. A DPI of zero or less leaves the value unchanged.
int Scaled(const QWidget* window, int pixels) {
  const int dpi = window->logicalDpiX();
  return dpi > 0 ? pixels * dpi / kStandardDpi : pixels;
}

// The window's bar as the report's progress; each move is painted at once, since the sending
// lets events run only between its steps.
class WindowEmailBar : public EmailProgressBar {
 public:
  explicit WindowEmailBar(QProgressBar* bar) : bar_(bar) {}
  void SetPosition(int percent) override {
    bar_->setValue(percent);
    bar_->repaint();
  }

 private:
  QProgressBar* bar_;
};

}  // namespace

TFCopyingResult::TFCopyingResult(QWidget* parent) : QDialog(parent) {
  setObjectName("FCopyingResult");
  setWindowTitle("Copying Results");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NewLabel("lbUnpacked", "", this, Qt::red, false));
  auto* grid = new QGridLayout;
  const QColor darkRed(128, 0, 0);
  const QColor navy(0, 0, 128);
  QLabel* left = NewLabel("lbLeftHeader", "Left", this, darkRed, false);
  QLabel* right = NewLabel("lbRightHeader", "Right", this, navy, false);
  for (QLabel* header : {left, right}) {
    QFont font = header->font();
    font.setUnderline(true);
    header->setFont(font);
  }
  grid->addWidget(left, 0, 1);
  grid->addWidget(right, 0, 2);
  // Each row holds the caption's object name and text, then the object names of the left and right
  // count labels, which setRow and fill look up through label.
  const char* rows[][4] = {
      {"lbAdded", "Files Added:", "lbAddedL", "lbAddedR"},
      {"lbMoved", "Files Moved:", "lbMovedL", "lbMovedR"},
      {"lbDeleted", "Files Deleted:", "lbDeletedL", "lbDeletedR"},
      {"lbRenamed", "Renamed (older versions):", "lbFilesRenamedL", "lbFilesRenamedR"},
      {"lbFoldersCreated", "Folders Created:", "lbFoldersCreatedL", "lbFoldersCreatedR"},
      {"lbFoldersRemoved", "Folders Removed:", "lbFoldersRemovedL", "lbFoldersRemovedR"},
  };
  // Row 0 holds the Left and Right headers.
  int r = 1;
  for (const auto& row : rows) {
    grid->addWidget(NewLabel(row[0], row[1], this, Qt::black, false), r, 0);
    grid->addWidget(NewLabel(row[2], "", this, darkRed, true), r, 1);
    grid->addWidget(NewLabel(row[3], "", this, navy, true), r, 2);
    ++r;
  }
  layout->addLayout(grid);
  layout->addWidget(NewLabel("lbEmail", "Sending Notification Email ...", this, Qt::black, false));
  label("lbEmail")->hide();
  ProgressBar1_ = new QProgressBar(this);
  ProgressBar1_->setObjectName("ProgressBar1");
  ProgressBar1_->setRange(0, kPercentRange);
  ProgressBar1_->setTextVisible(false);
  ProgressBar1_->hide();
  layout->addWidget(ProgressBar1_);
  QLabel* emailProblem = NewLabel("lbEmailProblem", "", this, Qt::red, false);
  emailProblem->setWordWrap(true);
  emailProblem->hide();
  layout->addWidget(emailProblem);
  QLabel* errors = NewLabel("lbErrors", "", this, Qt::red, true);
  errors->setWordWrap(true);
  layout->addWidget(errors);
  layout->addWidget(NewLabel("lbLastError", "", this, Qt::red, true));
  layout->addWidget(
      NewLabel("Label1", "Files That Could Not Be Processed:", this, Qt::black, false));
  RichEdit1_ = new QPlainTextEdit(this);
  RichEdit1_->setObjectName("RichEdit1");
  RichEdit1_->setReadOnly(true);
  RichEdit1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(RichEdit1_);
  btOK_ = new QPushButton("&OK", this);
  btOK_->setObjectName("btOK");
  btOK_->setDefault(true);
  layout->addWidget(btOK_, 0, Qt::AlignHCenter);
  connect(btOK_, &QPushButton::clicked, this, &TFCopyingResult::okPressed);
  Timer1_ = new QTimer(this);
  Timer1_->setInterval(1000);
  connect(Timer1_, &QTimer::timeout, this, &TFCopyingResult::showUnpackedLine);
  EmailTimer_ = new QTimer(this);
  EmailTimer_->setInterval(kEmailTimerMs);
  connect(EmailTimer_, &QTimer::timeout, this, &TFCopyingResult::emailTick);
}

void TFCopyingResult::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimized window is no new showing.
  if (event->spontaneous()) return;
  // Enabled on each real showing, then disabled again while a report waits, until emailTick finds
  // no unpacked line or sendEmail ends.
  btOK_->setEnabled(true);
  // An empty emailWanted callback means no report is sent from this window.
  if (emailWanted && emailWanted()) {
    EmailTimer_->start();
    btOK_->setEnabled(false);
  }
}

void TFCopyingResult::hideEvent(QHideEvent* event) {
  // Closed before the report went out: the end of the run sends it instead.
  if (!event->spontaneous()) EmailTimer_->stop();
  QDialog::hideEvent(event);
}

void TFCopyingResult::done(int result) {
  // The window stays while the report is on its way (Escape and the close box included).
  if (sendingEmail_) return;
  QDialog::done(result);
}

// Pending means the timer still runs, so the report has not been started yet.
bool TFCopyingResult::emailPending() const { return EmailTimer_->isActive(); }

void TFCopyingResult::emailTick() {
  // Packages still being unpacked on the other side belong into the report: wait for them, but
  // let the user close the window (which sends at once).
  if (label("lbUnpacked")->isVisibleTo(this)) {
    btOK_->setEnabled(true);
    return;
  }
  // Stopped before sending, because sendReport lets events run between its steps and a further
  // tick would start a second send.
  EmailTimer_->stop();
  sendEmail();
}

void TFCopyingResult::okPressed() {
  // OK while the report is still waiting abandons the wait for unpacking: the line and its timer
  // stop, and the report goes out before the window closes.
  if (EmailTimer_->isActive()) {
    label("lbUnpacked")->hide();
    Timer1_->stop();
    EmailTimer_->stop();
    sendEmail();
  }
  // sendEmail has already cleared sendingEmail_, so accept reaches QDialog::done and closes.
  accept();
}

void TFCopyingResult::sendEmail() {
  QLabel* text = label("lbEmail");
  btOK_->setEnabled(false);
  text->show();
  ProgressBar1_->show();
  ProgressBar1_->setValue(0);
  // Grows the window for the shown text and bar; the second adjustSize below shrinks it back.
  adjustSize();
  // While this is set, done ignores every request to close the window.
  sendingEmail_ = true;
  // With no sendReport, the bar and text appear and vanish again with nothing sent.
  if (sendReport) {
    WindowEmailBar bar(ProgressBar1_);
    try {
      sendReport(bar);
    } catch (...) {
      // A report that cannot be sent must not keep the window from closing.
    }
  }
  sendingEmail_ = false;
  ProgressBar1_->hide();
  text->hide();
  adjustSize();
  btOK_->setEnabled(true);
}

void TFCopyingResult::showEmailProblem(const std::string& text) {
  QLabel* line = label("lbEmailProblem");
  QString shown = line->text();
  // Problems pile up one per line until fill clears them.
  if (!shown.isEmpty()) shown += '\n';
  line->setText(shown + QString::fromStdString(text));
  line->show();
  adjustSize();
}

QLabel* TFCopyingResult::label(const char* objectName) const {
  return findChild<QLabel*>(objectName);
}

void TFCopyingResult::setRow(const char* caption, const char* left, const char* right,
                             const ResultRow& row) {
  label(caption)->setVisible(row.visible);
  label(left)->setText(QString::fromStdString(row.left));
  label(right)->setText(QString::fromStdString(row.right));
}

void TFCopyingResult::fill(const ResultWindowTexts& t) {
  label("lbEmailProblem")->clear();
  label("lbEmailProblem")->hide();
  setRow("lbAdded", "lbAddedL", "lbAddedR", t.added);
  setRow("lbMoved", "lbMovedL", "lbMovedR", t.moved);
  setRow("lbDeleted", "lbDeletedL", "lbDeletedR", t.deleted);
  setRow("lbRenamed", "lbFilesRenamedL", "lbFilesRenamedR", t.renamed);
  label("lbRenamed")->setText(QString::fromStdString(t.renamedCaption));
  setRow("lbFoldersCreated", "lbFoldersCreatedL", "lbFoldersCreatedR", t.foldersCreated);
  setRow("lbFoldersRemoved", "lbFoldersRemovedL", "lbFoldersRemovedR", t.foldersRemoved);
  QLabel* errors = label("lbErrors");
  QLabel* lastError = label("lbLastError");
  // The list decides the layout. With lines, the list, its caption and the last message show.
  // Without them, the error line shows only when zipOrSpace has text, and that text then replaces
  // t.errors.
  const bool withList = !RichEdit1_->document()->isEmpty();
  RichEdit1_->setVisible(withList);
  label("Label1")->setVisible(withList);
  lastError->setVisible(withList);
  std::string errorText = t.errors;
  if (withList) {
    errors->setFixedHeight(kErrorsHeightWithList);
    errors->show();
  } else if (!t.zipOrSpace.empty()) {
    errorText = t.zipOrSpace;
    errors->setFixedHeight(Scaled(this, kErrorsHeightAlone));
    errors->show();
  } else {
    errors->hide();
  }
  // The list is as wide as the window less the left margin taken on both sides. For example, a
  // width of 500 and margins of 11 give 478.
  const int width = Scaled(this, withList ? kResultWidthWithList : kResultWidthWithoutList);
  setFixedWidth(width);
  RichEdit1_->setFixedWidth(width - 2 * layout()->contentsMargins().left());
  // Refreshes the unpacked line first and starts or stops its timer, before the error lines are
  // fitted.
  showUnpackedLine();
  FitErrorLine(errors, errorText, RichEdit1_, ErrorLineWindow::kResult);
  // The last message is refitted here only when setLastMessage has kept one.
  if (!lastMessage_.empty()) {
    FitErrorLine(lastError, "Last message: " + lastMessage_, RichEdit1_, ErrorLineWindow::kResult);
  }
  adjustSize();
}

void TFCopyingResult::showUnpackedLine() {
  // A missing callback counts as no packages.
  const int count = unpackedPackages ? unpackedPackages() : 0;
  QLabel* line = label("lbUnpacked");
  line->setText(QString::fromStdString(UnpackedPackagesText(count)));
  // Timer1_ runs only while packages remain, so the line hides itself once they are done;
  // emailTick waits on exactly this visibility.
  line->setVisible(count > 0);
  if (count > 0) {
    Timer1_->start();
  } else {
    Timer1_->stop();
  }
}

void TFCopyingResult::clearLines() { RichEdit1_->clear(); }

int TFCopyingResult::addLine(const std::string& text) {
  RichEdit1_->appendPlainText(QString::fromStdString(text));
  // The new line's index, taken from the document's block count.
  return RichEdit1_->blockCount() - 1;
}

void TFCopyingResult::setLastMessage(const std::string& text) {
  // Empty text keeps the previous message and its line.
  if (text.empty()) return;
  lastMessage_ = text;
  // Shown unfitted here; the next fill fits it to the window through FitErrorLine.
  label("lbLastError")->setText(QString::fromStdString("Last message: " + text));
}

void TFCopyingResult::clearLastMessage() {
  lastMessage_.clear();
  label("lbLastError")->clear();
}

}  // namespace zezivov
