/*
 * Holds one program-wide dialog in a function-local static, installed and released by the
 * front-end. StartProgress and ShowProgressMessage raise showCount_ when they show the window, and
 * FinishProgress hides it only once the count is back to zero, so nested steps share one window.
 * While the window is shown, the window that was active is disabled, and FinishProgress re-enables
 * it only if it was enabled before. beingShown_ keeps calls made during Show from showing or
 * hiding the window again.
 */
#include "engine/ProgressDialog.h"

namespace zezivov {

namespace {

std::unique_ptr<ProgressDialog>& Instance() {
  static std::unique_ptr<ProgressDialog> instance;
  return instance;
}

// The bar appears by itself when a step is still in its first third after a second.
constexpr auto kLateShowDelay = std::chrono::seconds(1);
// Caps WaitProgressHidden at 101 FinishProgress calls, enough to unwind that many nested shows.
constexpr int kWaitHiddenRounds = 101;

}  // namespace

ProgressDialog::ProgressDialog(std::unique_ptr<ProgressWindow> window, Clock clock)
    : window_(std::move(window)), clock_(std::move(clock)) {
  // Uses steady_clock unless a clock is injected, as a test can do to control the late-show delay.
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

void ProgressDialog::LetMessagesRun(int times) {
  for (int i = 0; i < times; ++i) window_->LetMessagesRun();
}

void ProgressDialog::ShowStep() {
  if (window_->Visible()) return;
  // Set only around Show, because the front-end's event handling during Show can call back into
  // StartProgress, ShowProgressMessage or FinishProgress.
  beingShown_ = true;
  if (owner_ != nullptr) {
    ownerWasEnabled_ = window_->WindowEnabled(owner_);
    window_->SetWindowEnabled(owner_, false);
  }
  window_->Show();
  beingShown_ = false;
}

void ProgressDialog::StartProgress(int max, bool showCancel) {
  canceled_ = false;
  max_ = max;
  window_->ShowBar(max, showCancel);
  if (!hidden_ && !window_->Visible() && !beingShown_) {
    LetMessagesRun();
    // When the dialog itself is active, nothing is shown and showCount_ is not raised, so the
    // matching FinishProgress only lowers a count that is still positive.
    if (!window_->Active()) {
      ++showCount_;
      owner_ = window_->ActiveWindow();
      shownAt_ = clock_();
      everShown_ = true;
      ShowStep();
    }
  }
  LetMessagesRun(5);
}

void ProgressDialog::ShowProgressMessage(const std::string& text, bool showCancel,
                                         const std::string& caption) {
  canceled_ = false;
  max_ = 1;
  window_->ShowMessage(text, showCancel, caption, !hidden_);
  if (!window_->Visible() && !beingShown_) {
    LetMessagesRun();
    owner_ = nullptr;
    if (!hidden_) {
      ++showCount_;
      // The owner and the show time are recorded only when another window is active; the count is
      // raised either way.
      if (WindowHandle active = window_->ActiveWindow()) {
        owner_ = active;
        shownAt_ = clock_();
        everShown_ = true;
      }
      ShowStep();
    }
  }
  LetMessagesRun(5);
}

void ProgressDialog::SetProgressText(const std::string& text, bool showCancel,
                                     const std::string& caption) {
  // A hidden or visible dialog gets only the new text; otherwise the message is shown as a new
  // step.
  if (hidden_ || window_->Visible()) {
    window_->SetMessageText(text);
  } else {
    ShowProgressMessage(text, showCancel, caption);
  }
  LetMessagesRun(10);
}

bool ProgressDialog::SetProgressPosition(int position) {
  // A bar moved while neither visible nor active restarts with the current max, which raises
  // showCount_ again.
  if (!window_->Visible() && !window_->Active()) StartProgress(max_, false);
  window_->SetBarPosition(position, max_);
  const bool longEnough = !everShown_ || clock_() - shownAt_ >= kLateShowDelay;
  // Shows the window late only in the bar's first third, for example max 300: position 100 gives
  // 300 <= 300 and shows, 101 gives 303 and does not. 3LL keeps the product from overflowing int.
  if (!window_->Visible() && longEnough && 3LL * position <= max_) ShowStep();
  return !canceled_;
}

void ProgressDialog::FinishProgress() {
  // Lowers the count but never below zero, so an extra call is harmless.
  if (showCount_ > 0) --showCount_;
  if (showCount_ > 0 || !window_->Visible() || beingShown_) return;
  if (owner_ != nullptr) {
    // The owner gets its input back even when it was hidden meanwhile (a window hidden in the
    // tray and shown again must not come back disabled).
    if (ownerWasEnabled_) window_->SetWindowEnabled(owner_, true);
    owner_ = nullptr;
  }
  window_->Hide();
}

void ProgressDialog::WaitProgressHidden() {
  for (int round = 0; round < kWaitHiddenRounds && window_->Visible(); ++round) {
    LetMessagesRun(3);
    FinishProgress();
    LetMessagesRun(3);
  }
}

void InstallProgressDialog(std::unique_ptr<ProgressDialog> dialog) {
  Instance() = std::move(dialog);
}

ProgressDialog* Progress() { return Instance().get(); }

}  // namespace zezivov
