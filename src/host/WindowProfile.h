#pragma once
// The window-bound profile: a run whose host operations show the review, copying, result and
// progress windows of the desktop program. It reaches the main window through ProfileOwner and
// DesktopHost, and its windows through program-wide references (one review window and one
// copying window at a time, one result window reused).
#include <string>
#include <vector>

#include "engine/SyncProfileRun.h"

class QWidget;

namespace zezivov {

class DesktopHost;
class TFCopyingResult;
class TFCopyingStatus;
class TFSyncStatus;

class tProfile : public tSyncProfileRun {
 public:
  tProfile(ProfileOwner* owner, DesktopHost* desktop, const std::string& name = "");
  ~tProfile() override;

  void ReadFromForm(TProfileForm& form) override;
  void ShowInForm(TProfileForm& form) override;
  // The model of the review window reads the rows itself.
  void SetListRow(int, const ReviewRowCells&, const TFileListEntry*, int, int) override {}
  bool KeepsListRows() const override { return false; }
  bool CancelRequested() override;

  void ShowCopying(const std::string& name) override;
  void ShowMoving(const std::string& name) override;
  void ShowDeleting(bool show, const std::string& name) override;
  void BlinkTrayIcon(bool on) override;
  void SetTrayIconBusy(bool on) override;
  void ShowTotalProgress(const tSyncResults& results, std::int64_t done) override;
  void ShowFileProgress(std::int64_t done, std::int64_t size) override;
  void ShowElapsedTime(const std::string& text) override;
  void RequestCancel() override;
  void BeginFile(bool showBytes, std::int64_t size) override;
  void ShowFolders(const std::string& fromFolder, const std::string& toFolder) override;
  std::vector<std::string> BeginAccessList() override;
  void SetFileNumber(int n) override;
  void ShowFileNumber(int n) override;
  void ShowErrors(const std::string& text) override;
  void ShowLastMessage(const std::string& text) override;
  int AddResultLine(const std::string& text) override;
  void ShowAccessList() override;
  void ShowDatabaseModeButton(bool on) override;
  void SetAccessList(const std::vector<std::string>& lines) override;
  void CloseProgressWindow() override;
  void ShowResults(const tSyncResults& results) override;
  void WriteLogHeader() override { WriteLogLine(LogHeaderText()); }
  void OpenProgressWindow() override;
  void DisableReviewButtons() override;
  void CreateReviewWindow() override;
  int ShowReviewWindow(bool show, bool modal) override;
  void FreeReviewWindow() override;
  void DisableCancel() override;
  bool SpeedLimitOn() override;
  bool LogEnabled() override;
  void GetLogFolder(std::string& folder) override;
  int LogMode() override;
  bool WindowShown() override;
  int ReviewResult() override;
  void RefreshList() override;
  void ShowWaitHeader(const std::string& text, int maxSeconds) override;
  void ShowWaitTick(int elapsedSeconds, const std::string& text) override;
  void LetMessagesRun() override;
  // While the result window sends the report, its problems show there.
  void ShowEmailProblem(const std::string& text) override;

 private:
  DesktopHost* desktop_;
  std::string lastMessage_;
  bool reviewCreated_ = false;
};

// The program-wide windows of the running profile (none outside their time).
TFSyncStatus* ReviewWindow();
TFCopyingStatus* CopyingWindow();
TFCopyingResult* ResultWindow();
// At program end: the result window, kept between runs, goes.
void ReleaseProgramWindows();

}  // namespace zezivov
