#pragma once
// The progress dialog on the desktop: a bar or a one-line message with a Cancel button, centred
// on the main window 50 pixels below its top. The rules of when it shows and hides live in the
// engine's ProgressDialog; this window only does what they ask. Its title bar cannot close it.
#include <QDialog>
#include <QPointer>
#include <functional>

#include "engine/ProgressDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zezivov {

class TFProgress : public QDialog, public ProgressWindow {
  Q_OBJECT

 public:
  // pressCancel: what the Cancel button does (the program-wide dialog's flag).
  explicit TFProgress(std::function<void()> pressCancel);

  // The window it is placed on (none: the screen).
  void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  bool Visible() const override { return isVisible(); }
  bool Active() const override;
  WindowHandle ActiveWindow() const override;
  bool WindowEnabled(WindowHandle window) const override;
  void SetWindowEnabled(WindowHandle window, bool enabled) override;
  void Show() override;
  void Hide() override { hide(); }
  void ShowBar(int max, bool showCancel) override;
  void ShowMessage(const std::string& text, bool showCancel, const std::string& caption,
                   bool grow) override;
  void SetMessageText(const std::string& text) override;
  void SetBarPosition(int position, int max) override;
  void SetCaption(const std::string& caption) override;
  void SetCancelCaption(const std::string& caption) override;
  void LetMessagesRun() override;

  QLabel* messageLabel() const { return Label1_; }
  QLabel* subtitleLabel() const { return lbSubtitle_; }
  QProgressBar* bar() const { return ProgressBar1_; }
  QPushButton* cancelButton() const { return btCancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}

 private:
  void fitHeight(bool showCancel);
  void place();

  std::function<void()> pressCancel_;
  QPointer<QWidget> mainWindow_;
  QLabel* Label1_ = nullptr;
  QLabel* lbSubtitle_ = nullptr;
  QProgressBar* ProgressBar1_ = nullptr;
  QPushButton* btCancel_ = nullptr;
};

// Installs the program-wide progress dialog on the desktop, placed on mainWindow; the question
// dialogs keep below it while it is visible.
TFProgress* InstallDesktopProgress(QWidget* mainWindow);

}  // namespace zezivov
