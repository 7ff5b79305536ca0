/*
 * Builds a non-modal progress window that shows either a bar or a message, with an optional cancel
 * button whose click runs a callback. The height is fitted to whether the button shows, and
 * closing from the frame is ignored. InstallDesktopProgress creates the window and hands it to a
 * ProgressDialog, which the cancel click reaches through Progress(). It also registers a query for
 * the window's bottom edge.
 */
#include "host/ProgressForm.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "host/DialogPlacement.h"

namespace zezivov {

namespace {

constexpr int kClientWidth = 296;
constexpr int kClientHeight = 57;
constexpr int kButtonTop = 31;
constexpr int kButtonHeight = 21;
constexpr int kBelowButton = 6;
constexpr int kAboveButton = 3;
constexpr int kLabelMargin = 5;
constexpr int kBelowMainWindowTop = 50;

// Treats a WindowHandle as a QWidget, so handles given here must come from widgets, as
// ActiveWindow's do.
QWidget* WidgetOf(WindowHandle window) {
  return const_cast<QWidget*>(static_cast<const QWidget*>(window));
}

}  // namespace

TFProgress::TFProgress(std::function<void()> pressCancel)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pressCancel_(std::move(pressCancel)) {
  setObjectName("FProgress");
  setWindowTitle(kProgressCaption);
  setModal(false);
  resize(kClientWidth, kClientHeight);
  Label1_ = new QLabel(this);
  Label1_->setObjectName("Label1");
  Label1_->move(8, 8);
  Label1_->hide();
  lbSubtitle_ = new QLabel(this);
  lbSubtitle_->setObjectName("lbSubtitle");
  ProgressBar1_ = new QProgressBar(this);
  ProgressBar1_->setObjectName("ProgressBar1");
  ProgressBar1_->setGeometry(8, 6, 281, 17);
  ProgressBar1_->setTextVisible(false);
  btCancel_ = new QPushButton(kProgressCancelCaption, this);
  btCancel_->setObjectName("btCancel");
  btCancel_->setGeometry(104, kButtonTop, 97, kButtonHeight);
  btCancel_->setAutoDefault(false);
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    if (pressCancel_) pressCancel_();
  });
}

bool TFProgress::Active() const { return QApplication::activeWindow() == this; }

// Returns null while the progress window itself is active, so callers get only other windows.
WindowHandle TFProgress::ActiveWindow() const {
  QWidget* active = QApplication::activeWindow();
  return active == this ? nullptr : active;
}

bool TFProgress::WindowEnabled(WindowHandle window) const {
  return window != nullptr && WidgetOf(window)->isEnabled();
}

void TFProgress::SetWindowEnabled(WindowHandle window, bool enabled) {
  if (window != nullptr) WidgetOf(window)->setEnabled(enabled);
}

// Centers horizontally over a visible main window, 50 pixels below its top; otherwise the window
// keeps its position.
void TFProgress::place() {
  QRect frame = frameGeometry();
  if (mainWindow_ != nullptr && mainWindow_->isVisible()) {
    const QRect main = mainWindow_->frameGeometry();
    frame.moveLeft(main.center().x() - frame.width() / 2);
    frame.moveTop(main.top() + kBelowMainWindowTop);
  }
  move(frame.topLeft());
}

void TFProgress::Show() {
  place();
  show();
}

void TFProgress::fitHeight(bool showCancel) {
  btCancel_->setVisible(showCancel);
  // With the button the height is 31+21+6=58; without it, 31-3=28 cuts the button row away. The
  // subtitle is then placed at the bottom.
  const int height = showCancel ? kButtonTop + kButtonHeight + kBelowButton
                                : kButtonTop - kAboveButton;
  resize(width(), height);
  lbSubtitle_->move(8, height - lbSubtitle_->height());
}

void TFProgress::ShowBar(int max, bool showCancel) {
  setWindowTitle(kProgressCaption);
  // A negative max becomes 0, and Qt shows a busy bar for a 0..0 range.
  ProgressBar1_->setRange(0, std::max(max, 0));
  ProgressBar1_->show();
  Label1_->hide();
  fitHeight(showCancel);
}

void TFProgress::ShowMessage(const std::string& text, bool showCancel, const std::string& caption,
                             bool grow) {
  setWindowTitle(QString::fromStdString(caption));
  ProgressBar1_->hide();
  Label1_->setText(QString::fromStdString(text));
  Label1_->adjustSize();
  Label1_->show();
  lbSubtitle_->clear();
  btCancel_->setVisible(showCancel);
  // Growing only ever enlarges the window: its width becomes at least the label's right edge plus
  // 1 plus 5.
  if (!grow) return;
  const QRect label = Label1_->geometry();
  resize(std::max(width(), label.right() + 1 + kLabelMargin),
         std::max(height(), label.bottom() + 1 + kLabelMargin));
}

void TFProgress::SetMessageText(const std::string& text) {
  Label1_->setText(QString::fromStdString(text));
  Label1_->adjustSize();
}

void TFProgress::SetBarPosition(int position, int max) {
  ProgressBar1_->setRange(0, std::max(max, 0));
  // The position is clamped to the range, so 120 with max 100 shows 100.
  ProgressBar1_->setValue(std::clamp(position, 0, std::max(max, 0)));
}

void TFProgress::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void TFProgress::SetCancelCaption(const std::string& caption) {
  btCancel_->setText(QString::fromStdString(caption));
}

// Handles pending events, so a cancel click is seen during long work.
void TFProgress::LetMessagesRun() { QCoreApplication::processEvents(); }

void TFProgress::closeEvent(QCloseEvent* event) {
  // Only the step it shows ends it.
  event->ignore();
}

TFProgress* InstallDesktopProgress(QWidget* mainWindow) {
  // The callback reaches the dialog through Progress() instead of capturing it. The ProgressDialog
  // owns the window after the move, and form stays valid only while it is installed.
  auto window = std::make_unique<TFProgress>([] {
    if (ProgressDialog* dialog = Progress()) dialog->PressCancel();
  });
  TFProgress* form = window.get();
  form->setMainWindow(mainWindow);
  InstallProgressDialog(std::make_unique<ProgressDialog>(std::move(window)));
  // QPointer turns null if the form is destroyed, so the query then returns nothing, as it does
  // while the form is hidden.
  SetProgressDialogBottomQuery([form = QPointer<TFProgress>(form)]() -> std::optional<int> {
    if (form == nullptr || !form->isVisible()) return std::nullopt;
    return form->frameGeometry().bottom();
  });
  return form;
}

}  // namespace zezivov
