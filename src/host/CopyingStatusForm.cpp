/*
 * Builds and drives the non-modal progress window for one copy phase. The constructor lays every
 * widget out in a single column and hides the access list, the error line, the database button and
 * the ZIP-package row until they are needed. start resets the counters, bars and speed-limit box
 * at the beginning of each phase. The show and set methods each update one area as the caller
 * reports activity, folders, per-file and total bytes, file numbers, elapsed time, waits and
 * errors. Cancel, Escape and the close box all ask through askToAbort before the cancel flag
 * changes. Minimising and the database button are passed on through the optional callbacks.
 */
#include "host/CopyingStatusForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>

#include "base/FormatSettings.h"
#include "engine/CopyProgressTexts.h"
#include "engine/EntryTexts.h"
#include "engine/QuestionRoutines.h"
#include "host/FitErrorLine.h"

namespace zezivov {

namespace {

// Starting size of the window, applied by resize once all widgets are in the layout.
constexpr int kClientWidth = 484;
constexpr int kClientHeight = 293;

// Engine strings are read as UTF-8 by fromStdString before they reach any Qt setter here.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Giving each widget an object name lets label() and bar() find it again later.
QLabel* NewLabel(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// Every bar starts at 0..kByteBarRange for ByteBarPosition values. start re-ranges the file-number
// bar to the file count, and showWaitHeader re-ranges the byte bar to seconds.
QProgressBar* NewBar(const char* name, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(name);
  bar->setTextVisible(false);
  bar->setRange(0, kByteBarRange);
  return bar;
}

}  // namespace

// Prints the rate with two decimals, then replaces each '.' with the user's decimal separator. For
// example, 1.5 with a comma separator gives "Obey Speed Limit (1,50 MB/sec)".
std::string SpeedLimitCaption(double megabytesPerSecond) {
  char rate[64];
  std::snprintf(rate, sizeof rate, "%.2f", megabytesPerSecond);
  std::string text = rate;
  for (char& c : text) {
    if (c == '.') c = CurrentFormats().decimalSeparator;
  }
  return "Obey Speed Limit (" + text + " MB/sec)";
}

TFCopyingStatus::TFCopyingStatus(QWidget* parent) : QDialog(parent) {
  setObjectName("FCopyingStatus");
  setWindowTitle("Synchronization Progress");
  setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  lbCopying_ = NewLabel("lbCopying", "Copying", this);
  QFont bold = lbCopying_->font();
  bold.setBold(true);
  lbCopying_->setFont(bold);
  lbFileNumber_ = NewLabel("lbFileNumber", "File #", this);
  lbTime_ = NewLabel("lbTime", "Time Elapsed: 00:00:00", this);
  pbFileNumber_ = NewBar("pbFileNumber", this);
  lbTotalBytes_ = NewLabel("lbTotalBytes", "(0%)", this);
  pbTotalBytes_ = NewBar("pbTotalBytes", this);
  Label2_ = NewLabel("Label2", "from", this);
  lbFromDir_ = NewLabel("lbFromDir", "", this);
  Label3_ = NewLabel("Label3", "to", this);
  lbToDir_ = NewLabel("lbToDir", "", this);
  GroupBox1_ = new QGroupBox(" No (Exclusive) Access To: ", this);
  GroupBox1_->setObjectName("GroupBox1");
  auto* group = new QVBoxLayout(GroupBox1_);
  Memo1_ = new QPlainTextEdit(GroupBox1_);
  Memo1_->setObjectName("Memo1");
  Memo1_->setReadOnly(true);
  Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  group->addWidget(Memo1_);
  GroupBox1_->hide();
  cbSpeedLimit_ = new QCheckBox(this);
  cbSpeedLimit_->setObjectName("cbSpeedLimit");
  lbBytes_ = NewLabel("lbBytes", "0kB of ...", this);
  pbBytes_ = NewBar("pbBytes", this);
  lbErrors_ = NewLabel("lbErrors", "", this);
  QPalette red = lbErrors_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lbErrors_->setPalette(red);
  lbErrors_->hide();
  btDatabaseModeOff_ = new QPushButton("Turn Off Database-Safe Mode", this);
  btDatabaseModeOff_->setObjectName("btDatabaseModeOff");
  btDatabaseModeOff_->hide();
  btCancel_ = new QPushButton("Cancel", this);
  btCancel_->setObjectName("btCancel");
  pbCopyingZIPPackage_ = NewBar("pbCopyingZIPPackage", this);
  pbCopyingZIPPackage_->hide();
  lbCopyingZIPPackage_ =
      NewLabel("lbCopyingZIPPackage", "Copying ZIP package to destination...", this);
  lbCopyingZIPPackage_->hide();
  // The order of this list is the top-to-bottom order on screen, hidden rows included, so a row
  // shown later appears in its fixed place.
  for (QWidget* w : std::initializer_list<QWidget*>{
           lbCopying_, lbFileNumber_, lbTime_, pbFileNumber_, lbTotalBytes_, pbTotalBytes_,
           Label2_, lbFromDir_, Label3_, lbToDir_, GroupBox1_, cbSpeedLimit_, lbBytes_, pbBytes_,
           lbErrors_, lbCopyingZIPPackage_, pbCopyingZIPPackage_, btDatabaseModeOff_,
           btCancel_}) {
    layout->addWidget(w);
  }
  layout->addStretch(1);
  resize(kClientWidth, kClientHeight);
  // Cancel stores the answer itself, so answering No also clears a flag that an earlier Yes had
  // set.
  connect(btCancel_, &QPushButton::clicked, this, [this] { cancelFlag_ = askToAbort(); });
  // The button disables itself before the callback, so repeated presses cannot repeat the request;
  // showDatabaseModeButton enables it again.
  connect(btDatabaseModeOff_, &QPushButton::clicked, this, [this] {
    btDatabaseModeOff_->setEnabled(false);
    if (onDatabaseModeOff) onDatabaseModeOff();
  });
}

// Looks a widget up by the object name given in the constructor; the result is null when no child
// of that type has the name.
QLabel* TFCopyingStatus::label(const char* objectName) const {
  return findChild<QLabel*>(objectName);
}
QProgressBar* TFCopyingStatus::bar(const char* objectName) const {
  return findChild<QProgressBar*>(objectName);
}

// Only an answer of 1 counts as aborting; every other answer keeps the operation running.
bool TFCopyingStatus::askToAbort() { return Decide(kAbortQuestion, false, false) == 1; }

// Must run before each phase. It clears the cancel flag and the access list left by the previous
// phase, and it sets the file-number bar's maximum to the file count, treating a negative count as
// 0. The byte row stays hidden until beginFile or showWaitHeader shows it.
void TFCopyingStatus::start(const CopyingWindowSetup& setup) {
  cancelFlag_ = false;
  btDatabaseModeOff_->hide();
  cbSpeedLimit_->setText(Q(setup.speedLimitCaption));
  cbSpeedLimit_->setChecked(setup.speedLimit);
  pbBytes_->hide();
  lbBytes_->hide();
  fileCount_ = setup.fileCount;
  pbFileNumber_->setRange(0, std::max(setup.fileCount, 0));
  pbFileNumber_->setValue(0);
  pbTotalBytes_->setValue(0);
  pbTotalBytes_->setVisible(setup.showTotal);
  lbTotalBytes_->setVisible(setup.showTotal);
  hideAccessList();
  Memo1_->clear();
}

void TFCopyingStatus::showActivity(const std::string& text) { lbCopying_->setText(Q(text)); }

// A deletion has no source/target pair and no byte progress, so the from/to captions and the byte
// row are hidden. showFolders brings the captions back, and beginFile brings the byte row back.
void TFCopyingStatus::showDeleting(const std::string& name) {
  lbCopying_->setText(Q("Deleting " + name));
  lbFromDir_->clear();
  lbToDir_->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{Label2_, Label3_, pbBytes_, lbBytes_}) {
    w->hide();
  }
}

void TFCopyingStatus::showFolders(const std::string& from, const std::string& to) {
  lbFromDir_->setText(Q(from));
  lbToDir_->setText(Q(to));
  Label2_->show();
  Label3_->show();
}

// The range is reset here because showWaitHeader may have left the bar counting seconds. The label
// starts at zero of the file's size, each part padded by Pad10.
void TFCopyingStatus::beginFile(bool showBytes, std::int64_t size) {
  lbBytes_->setVisible(showBytes);
  pbBytes_->setValue(0);
  pbBytes_->setRange(0, kByteBarRange);
  pbBytes_->setVisible(showBytes);
  if (showBytes) lbBytes_->setText(Q(Pad10(SizeText(0)) + " of " + Pad10(SizeText(size))));
}

void TFCopyingStatus::showFileProgress(std::int64_t done, std::int64_t size) {
  lbBytes_->setText(Q(ByteProgressText(done, size)));
  pbBytes_->setValue(ByteBarPosition(done, size));
}

// Does nothing while the total row is hidden, which is the case when start received showTotal
// false. isVisibleTo keeps this check correct even while the window itself is minimised or hidden.
// A zero or negative total blanks the label but still moves the bar.
void TFCopyingStatus::showTotalProgress(std::int64_t done, std::int64_t total) {
  if (!lbTotalBytes_->isVisibleTo(this)) return;
  lbTotalBytes_->setText(total > 0 ? Q(ByteProgressText(done, total)) : QString());
  pbTotalBytes_->setValue(ByteBarPosition(done, total));
}

// The number is clamped to 0..fileCount_ because QProgressBar ignores values outside its range. A
// number past the count therefore shows a full bar instead of leaving the bar where it was.
void TFCopyingStatus::setFileNumber(int n) { pbFileNumber_->setValue(std::clamp(n, 0, fileCount_)); }

void TFCopyingStatus::showFileNumber(int n) {
  lbFileNumber_->setText(Q("File #" + std::to_string(n) + " of " + std::to_string(fileCount_)));
}

void TFCopyingStatus::showElapsedTime(const std::string& text) { lbTime_->setText(Q(text)); }

// FitErrorLine shrinks or cuts the text until it fits the byte bar's width, and only then is the
// line shown.
void TFCopyingStatus::showErrors(const std::string& text) {
  FitErrorLine(lbErrors_, text, pbBytes_, ErrorLineWindow::kCopying);
  lbErrors_->show();
}

void TFCopyingStatus::hideAccessList() { GroupBox1_->hide(); }

bool TFCopyingStatus::accessListVisible() const { return GroupBox1_->isVisibleTo(this); }

void TFCopyingStatus::showAccessList() { GroupBox1_->show(); }

// setPlainText resets the scroll position, so the position is saved and restored around it. If the
// new list is shorter, the scroll bar clamps the restored value.
void TFCopyingStatus::setAccessList(const std::vector<std::string>& lines) {
  const int scroll = Memo1_->verticalScrollBar()->value();
  QStringList texts;
  for (const std::string& line : lines) texts << Q(line);
  Memo1_->setPlainText(texts.join('\n'));
  Memo1_->verticalScrollBar()->setValue(scroll);
}

// Showing the button also re-enables it after its own click disabled it; hiding it disables it as
// well.
void TFCopyingStatus::showDatabaseModeButton(bool on) {
  btDatabaseModeOff_->setVisible(on);
  btDatabaseModeOff_->setEnabled(on);
}

// Reuses the byte row as a countdown. The bar counts 0..maxSeconds, with a negative value treated
// as 0, until the next beginFile restores the byte range.
void TFCopyingStatus::showWaitHeader(const std::string& text, int maxSeconds) {
  lbBytes_->setText(Q(text));
  lbBytes_->show();
  pbBytes_->setRange(0, std::max(maxSeconds, 0));
  pbBytes_->setValue(0);
  pbBytes_->show();
}

// Ticks past maxSeconds are clamped to the maximum, so they show a full bar instead of being
// ignored by the bar.
void TFCopyingStatus::showWaitTick(int elapsedSeconds, const std::string& text) {
  pbBytes_->setValue(std::min(elapsedSeconds, pbBytes_->maximum()));
  lbCopying_->setText(Q(text));
}

void TFCopyingStatus::disableCancel() { btCancel_->setEnabled(false); }

bool TFCopyingStatus::speedLimitOn() const { return cbSpeedLimit_->isChecked(); }

// Every showing re-enables Cancel, undoing a disableCancel from an earlier phase.
void TFCopyingStatus::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  btCancel_->setEnabled(true);
}

// Escape never closes the window directly. It goes through the same question as the Cancel button
// and does nothing while Cancel is disabled.
void TFCopyingStatus::reject() {
  // Escape presses Cancel.
  if (btCancel_->isEnabled()) btCancel_->click();
}

// The window stays open unless the abort question is answered with 1. Only then is the flag set to
// true and the close accepted.
void TFCopyingStatus::closeEvent(QCloseEvent* event) {
  if (!askToAbort()) {
    event->ignore();
    return;
  }
  cancelFlag_ = true;
  event->accept();
}

// Qt's own handling runs first. Only a state change that leaves the window minimised calls
// onMinimized.
void TFCopyingStatus::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized() && onMinimized) onMinimized();
}

}  // namespace zezivov
