#pragma once
// The terminal program as the host of a run: the profile class that stands where the desktop's
// window-bound profile stands, the progress dialog drawn on the error stream, and the owner
// that a terminal run reports to.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "console/TerminalStatus.h"
#include "engine/ProgressDialog.h"
#include "engine/SyncProfileRun.h"

namespace zezivov {

// A terminal has no editor page, no run-in-progress mark and no last-run display.
class TerminalOwner : public ProfileOwner {
 public:
  std::string CurrentProfileName() const override { return ""; }
  void SetRunInProgress(bool) override {}
  void ShowLastRun(const std::string&, TDateTime) override {}
  void ProfileSaved(const std::string&, const std::string&) override {}
  bool KeepsRightListings() const override { return false; }
};

// The progress dialog as one status line.
class TerminalProgressWindow : public ProgressWindow {
 public:
  explicit TerminalProgressWindow(TerminalStatus& status) : status_(status) {}
  bool Visible() const override { return visible_; }
  bool Active() const override { return false; }
  WindowHandle ActiveWindow() const override { return nullptr; }
  bool WindowEnabled(WindowHandle) const override { return true; }
  void SetWindowEnabled(WindowHandle, bool) override {}
  void Show() override;
  void Hide() override;
  void ShowBar(int max, bool showCancel) override;
  void ShowMessage(const std::string& text, bool showCancel, const std::string& caption,
                   bool grow) override;
  void SetMessageText(const std::string& text) override;
  void SetBarPosition(int position, int max) override;
  void SetCaption(const std::string& caption) override;
  void SetCancelCaption(const std::string&) override {}
  void LetMessagesRun() override {}

 private:
  void Redraw(bool force);
  TerminalStatus& status_;
  bool visible_ = false;
  bool barMode_ = true;
  std::string caption_ = kProgressCaption;
  std::string message_;
  int position_ = 0;
  int max_ = 1;
};

class tTerminalProfile : public tSyncProfileRun {
 public:
  // attended: somebody is at the terminal (questions may be asked, a review may be shown).
  tTerminalProfile(ProfileOwner* owner, const std::string& name, TerminalStatus& status,
                   bool attended);

  // There is no editor page in a terminal.
  void ReadFromForm(TProfileForm&) override {}
  void ShowInForm(TProfileForm&) override {}

  // The terminal prints its rows from the entries.
  void SetListRow(int, const ReviewRowCells&, const TFileListEntry*, int, int) override {}
  bool KeepsListRows() const override { return false; }
  bool CancelRequested() override;

  void ShowCopying(const std::string& name) override;
  void ShowMoving(const std::string& name) override;
  void ShowDeleting(bool show, const std::string& name) override;
  void BlinkTrayIcon(bool) override {}
  void SetTrayIconBusy(bool) override {}
  void ShowTotalProgress(const tSyncResults& results, std::int64_t done) override;
  void ShowFileProgress(std::int64_t done, std::int64_t size) override;
  void ShowElapsedTime(const std::string& text) override;
  void RequestCancel() override { cancelFlag_ = true; }
  void BeginFile(bool showBytes, std::int64_t size) override;
  void ShowFolders(const std::string&, const std::string&) override {}
  std::vector<std::string> BeginAccessList() override;
  void SetFileNumber(int n) override { fileNumber_ = n; }
  void ShowFileNumber(int n) override;
  void ShowErrors(const std::string& text) override;
  void ShowLastMessage(const std::string& text) override;
  int AddResultLine(const std::string& text) override;
  void ShowAccessList() override;
  void ShowDatabaseModeButton(bool) override {}
  void SetAccessList(const std::vector<std::string>& lines) override;
  void CloseProgressWindow() override;
  void ShowResults(const tSyncResults& results) override;
  void WriteLogHeader() override { WriteLogLine(LogHeaderText()); }
  void OpenProgressWindow() override;
  void DisableReviewButtons() override {}
  void CreateReviewWindow() override;
  // An attended run prints its review rows and counters; an unattended run shows nothing.
  int ShowReviewWindow(bool show, bool modal) override;
  void FreeReviewWindow() override { reviewCreated_ = false; }
  bool SpeedLimitOn() override { return SpeedLimit; }
  bool LogEnabled() override;
  void GetLogFolder(std::string& folder) override;
  int LogMode() override;
  bool WindowShown() override { return attended_; }
  // 1 when there is no review; else the start question's answer, asked once: 1 yes, 2 anything
  // else (also the end of input and Ctrl+C).
  int ReviewResult() override;
  // The run's messages for the error stream, prefixed as the terminal program's errors.
  void ReportLine(const std::string& text) override;
  void RefreshList() override {}
  void ShowWaitHeader(const std::string& text, int maxSeconds) override;
  void ShowWaitTick(int elapsedSeconds, const std::string& text) override;
  void LetMessagesRun() override {}

  const std::vector<std::string>& ResultLines() const { return resultLines_; }
  // Where an attended review prints its rows, and the question that decides it.
  void SetReview(std::ostream& rows, std::function<bool()> startQuestion) {
    reviewOut_ = &rows;
    startQuestion_ = std::move(startQuestion);
  }
  // What ReportLine puts before every line.
  std::string ReportPrefix = "zezivov-cli: ";

 private:
  TerminalStatus& status_;
  bool attended_;
  bool cancelFlag_ = false;
  bool reviewCreated_ = false;
  int reviewAnswer_ = 0;
  std::ostream* reviewOut_ = nullptr;
  std::function<bool()> startQuestion_;
  int fileNumber_ = 0;
  std::string activity_;
  std::string lastMessage_;
  std::vector<std::string> resultLines_;
  std::vector<std::string> accessList_;
};

}  // namespace zezivov
