/*
 * Checks the progress dialog against a fake window. It covers how showing disables the active
 * owner window and how finishing restores it, how nested shows are counted, when hidden mode still
 * shows the bar, and how a pressed Cancel is reported. The fixture hands the dialog a clock that
 * returns a field, so a test moves time forward only by adding to that field. The fake records
 * enablement per window handle and counts its Show calls.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/ProgressDialog.h"

namespace zezivov {
namespace {

// A window that behaves like a simple desktop: showing makes it visible (not active), and it
// remembers which other windows are enabled.
class FakeProgressWindow : public ProgressWindow {
 public:
  bool visible = false;
  WindowHandle active = nullptr;
  // WindowEnabled reads with at(), so asking about a handle that was never registered throws; the
  // fixture registers the main window.
  std::map<WindowHandle, bool> enabled;
  std::string message;
  int shows = 0;

  bool Visible() const override { return visible; }
  // The fake always reports itself inactive, as a desktop where showing does not activate.
  bool Active() const override { return false; }
  WindowHandle ActiveWindow() const override { return active; }
  bool WindowEnabled(WindowHandle w) const override { return enabled.at(w); }
  void SetWindowEnabled(WindowHandle w, bool on) override { enabled[w] = on; }
  void Show() override {
    visible = true;
    ++shows;
  }
  void Hide() override { visible = false; }
  void ShowBar(int, bool) override {}
  void ShowMessage(const std::string& text, bool, const std::string&, bool) override {
    message = text;
  }
  void SetMessageText(const std::string& text) override { message = text; }
  void SetBarPosition(int, int) override {}
  void SetCaption(const std::string&) override {}
  void SetCancelCaption(const std::string&) override {}
  void LetMessagesRun() override {}
};

class ProgressDialogTest : public ::testing::Test {
 protected:
  ProgressDialogTest() {
    auto window = std::make_unique<FakeProgressWindow>();
    window_ = window.get();
    // The main window's handle is the address of an int field; only its identity matters. The main
    // window starts out active and enabled, like an owner before a dialog opens.
    window_->active = &mainWindow_;
    window_->enabled[&mainWindow_] = true;
    // The lambda returns now_ on each read, so time stands still until a test adds to now_.
    dialog_ = std::make_unique<ProgressDialog>(std::move(window), [this] { return now_; });
  }
  int mainWindow_ = 0;
  std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
  FakeProgressWindow* window_;
  std::unique_ptr<ProgressDialog> dialog_;
};

TEST_F(ProgressDialogTest, ShowDisablesTheOwnerAndTheLastFinishEnablesIt) {
  dialog_->StartProgress(10, true);
  EXPECT_TRUE(window_->visible);
  EXPECT_FALSE(window_->enabled[&mainWindow_]);
  EXPECT_EQ(dialog_->ShowCount(), 1);
  dialog_->FinishProgress();
  EXPECT_FALSE(window_->visible);
  EXPECT_TRUE(window_->enabled[&mainWindow_]);
}

TEST_F(ProgressDialogTest, SecondStartWhileVisibleOnlyChangesTheContents) {
  dialog_->StartProgress(10, true);
  dialog_->ShowProgressMessage("Reading", true, "Caption");
  EXPECT_EQ(dialog_->ShowCount(), 1);
  EXPECT_EQ(window_->message, "Reading");
  dialog_->FinishProgress();
  EXPECT_FALSE(window_->visible);
}

// The first start and finish are balanced. The two messages then raise ShowCount to 2, and
// WaitProgressHidden brings the count to 0 and hides the window.
TEST_F(ProgressDialogTest, NestedShowsHideOnlyAtTheOutermostFinishOrByWaiting) {
  dialog_->StartProgress(10, false);
  dialog_->FinishProgress();
  dialog_->ShowProgressMessage("a", false);
  window_->visible = false;  // hidden by the window system meanwhile
  dialog_->ShowProgressMessage("b", false);
  EXPECT_EQ(dialog_->ShowCount(), 2);
  // One finish only lowers the count, and the window stays up while one show is still open.
  dialog_->FinishProgress();
  EXPECT_TRUE(window_->visible);
  dialog_->WaitProgressHidden();
  EXPECT_FALSE(window_->visible);
  EXPECT_EQ(dialog_->ShowCount(), 0);
}

// Hidden mode keeps StartProgress from showing. Position 4 of 10 stays hidden, while position 1
// shows the bar. SetProgressPosition returns true as long as no Cancel is pressed.
TEST_F(ProgressDialogTest, HiddenModeShowsTheBarOnlyEarlyInItsRange) {
  dialog_->SetProgressHidden(true);
  dialog_->StartProgress(10, true);
  EXPECT_FALSE(window_->visible);
  EXPECT_TRUE(dialog_->SetProgressPosition(4));
  EXPECT_FALSE(window_->visible);
  EXPECT_TRUE(dialog_->SetProgressPosition(1));
  EXPECT_TRUE(window_->visible);
}

TEST_F(ProgressDialogTest, PositionShowsTheBarAgainOnlyAfterASecond) {
  dialog_->StartProgress(10, false);
  dialog_->FinishProgress();
  dialog_->SetProgressHidden(true);
  dialog_->StartProgress(10, false);
  dialog_->SetProgressPosition(1);
  EXPECT_FALSE(window_->visible);
  // The same position that stayed hidden before shows the bar once the injected clock has moved
  // one second.
  now_ += std::chrono::seconds(1);
  dialog_->SetProgressPosition(1);
  EXPECT_TRUE(window_->visible);
}

// After Cancel, SetProgressPosition returns false until the next StartProgress clears it.
TEST_F(ProgressDialogTest, CancelIsReportedUntilTheNextStart) {
  dialog_->StartProgress(10, true);
  dialog_->PressCancel();
  EXPECT_FALSE(dialog_->SetProgressPosition(2));
  dialog_->StartProgress(10, true);
  EXPECT_TRUE(dialog_->SetProgressPosition(2));
}

// The owner gets its input back even when it was hidden (in the tray) while the dialog showed.
TEST_F(ProgressDialogTest, OwnerHiddenMeanwhileIsEnabledAgain) {
  // A message shows the window without StartProgress and disables the active main window.
  dialog_->ShowProgressMessage("Scanning", false);
  window_->active = nullptr;  // the main window went to the tray
  // The window that was disabled at show time must be enabled again, even though no window is
  // active now.
  dialog_->FinishProgress();
  EXPECT_TRUE(window_->enabled[&mainWindow_]);
}

// Finishing restores the owner's earlier state rather than enabling it unconditionally.
TEST_F(ProgressDialogTest, OwnerDisabledBeforeStaysDisabled) {
  window_->enabled[&mainWindow_] = false;
  dialog_->StartProgress(3, false);
  dialog_->FinishProgress();
  EXPECT_FALSE(window_->enabled[&mainWindow_]);
}

}  // namespace
}  // namespace zezivov
