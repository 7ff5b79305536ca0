#pragma once
// The program-wide progress dialog of long steps outside the copy phase: a bar or a one-line
// message, a Cancel button whose flag the engine's cancel test reads, and the rules for when it
// shows, hides and which window it disables meanwhile. The rules live here; a front-end provides
// the window through ProgressWindow (Qt dialog, terminal line, test recorder).
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace zezivov {

inline constexpr const char* kProgressCaption = "Progress";
inline constexpr const char* kProgressCancelCaption = "Cancel";
// The Cancel button's caption in steps where it skips the step rather than ending the run.
inline constexpr const char* kProgressSkipCaption = "Skip";
inline constexpr const char* kProgressSkipRestCaption = "Skip Rest";

// An opaque reference to a top-level window of the front-end.
using WindowHandle = const void*;

class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  virtual bool Visible() const = 0;
  // The progress dialog itself is the active window.
  virtual bool Active() const = 0;
  // The active top-level window other than the dialog, or nullptr.
  virtual WindowHandle ActiveWindow() const = 0;
  virtual bool WindowEnabled(WindowHandle window) const = 0;
  virtual void SetWindowEnabled(WindowHandle window, bool enabled) = 0;
  virtual void Show() = 0;  // modeless
  virtual void Hide() = 0;
  // Bar mode, caption "Progress"; the Cancel button shown or hidden.
  virtual void ShowBar(int max, bool showCancel) = 0;
  // Message mode with its caption; grow: the window may widen to the text (never shrink).
  virtual void ShowMessage(const std::string& text, bool showCancel, const std::string& caption,
                           bool grow) = 0;
  virtual void SetMessageText(const std::string& text) = 0;
  virtual void SetBarPosition(int position, int max) = 0;
  // The window's caption, whatever its mode.
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetCancelCaption(const std::string& caption) = 0;
  // One pass of the front-end's event handling.
  virtual void LetMessagesRun() = 0;
};

class ProgressDialog {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit ProgressDialog(std::unique_ptr<ProgressWindow> window, Clock clock = nullptr);

  void StartProgress(int max, bool showCancel);
  void ShowProgressMessage(const std::string& text, bool showCancel, const std::string& caption = "");
  void SetProgressText(const std::string& text, bool showCancel, const std::string& caption = "");
  // Moves the bar; false once Cancel was pressed.
  bool SetProgressPosition(int position);
  void FinishProgress();
  void WaitProgressHidden();

  // The Cancel button: the front-end calls this; the engine reads and clears the flag.
  void PressCancel() { canceled_ = true; }
  bool ProgressCanceled() const { return canceled_; }
  void ClearCanceled() { canceled_ = false; }
  void SetCancelCaption(const std::string& caption) { window_->SetCancelCaption(caption); }
  // Names the step under way ("Selecting Files") without changing the bar or the message.
  void SetProgressCaption(const std::string& caption) { window_->SetCaption(caption); }

  int ShowCount() const { return showCount_; }
  bool ProgressHidden() const { return hidden_; }
  void SetProgressHidden(bool hidden) { hidden_ = hidden; }
  int ProgressMax() const { return max_; }
  ProgressWindow& Window() { return *window_; }

 private:
  void LetMessagesRun(int times = 1);
  void ShowStep();

  std::unique_ptr<ProgressWindow> window_;
  Clock clock_;
  bool canceled_ = false;
  int max_ = 1;
  int showCount_ = 0;
  bool hidden_ = false;
  bool beingShown_ = false;
  WindowHandle owner_ = nullptr;
  bool ownerWasEnabled_ = false;
  std::chrono::steady_clock::time_point shownAt_{};
  bool everShown_ = false;
};

// The program-wide dialog (created by the front-end at start; none: progress is not shown).
void InstallProgressDialog(std::unique_ptr<ProgressDialog> dialog);
// The installed dialog, or nullptr once the program has released it.
ProgressDialog* Progress();

}  // namespace zezivov
