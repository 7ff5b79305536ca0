/*
 * Subclasses tSyncProfileRun so the engine can run a profile with a host that answers each call at
 * once: questions get fixed replies and display calls return without effect.
 */
#pragma once
// The copy benchmark's host: an unattended run with no window, no log and no questions; every
// host operation does nothing, so what is timed is the engine's own work.
#include <chrono>
#include <string>
#include <vector>

#include "engine/SyncProfileRun.h"

namespace zezivov::bench {

class BenchHost : public tSyncProfileRun {
 public:
  BenchHost() : tSyncProfileRun(nullptr, "bench") {}

  void ReadFromForm(TProfileForm&) override {}
  void ShowInForm(TProfileForm&) override {}
  void SetListRow(int, const ReviewRowCells&, const TFileListEntry*, int, int) override {}
  // With SetListRow empty and no rows kept, review rows handed to the host are dropped.
  bool KeepsListRows() const override { return false; }
  // Never cancelling, and ignoring RequestCancel below, lets every run go to its end.
  bool CancelRequested() override { return false; }
  void ShowCopying(const std::string&) override {}
  void ShowMoving(const std::string&) override {}
  void ShowDeleting(bool, const std::string&) override {}
  void BlinkTrayIcon(bool) override {}
  void SetTrayIconBusy(bool) override {}
  void ShowTotalProgress(const tSyncResults&, std::int64_t) override {}
  void ShowFileProgress(std::int64_t, std::int64_t) override {}
  void ShowElapsedTime(const std::string&) override {}
  void RequestCancel() override {}
  void BeginFile(bool, std::int64_t) override {}
  void ShowFolders(const std::string&, const std::string&) override {}
  std::vector<std::string> BeginAccessList() override { return {}; }
  void SetFileNumber(int) override {}
  void ShowFileNumber(int) override {}
  void ShowErrors(const std::string&) override {}
  void ShowLastMessage(const std::string&) override {}
  int AddResultLine(const std::string&) override { return 0; }
  void ShowAccessList() override {}
  void ShowDatabaseModeButton(bool) override {}
  void SetAccessList(const std::vector<std::string>&) override {}
  void CloseProgressWindow() override {}
  void ShowResults(const tSyncResults&) override {}
  void WriteLogHeader() override {}
  void OpenProgressWindow() override {}
  void DisableReviewButtons() override {}
  void CreateReviewWindow() override {}
  // This and ReviewResult give the same fixed value, so no review window ever waits for a choice.
  int ShowReviewWindow(bool, bool) override { return 1; }
  void FreeReviewWindow() override {}
  void SendNotification() override {}
  // The speed limit is reported off.
  bool SpeedLimitOn() override { return false; }
  // Logging is reported off, and the log folder given back is empty.
  bool LogEnabled() override { return false; }
  void GetLogFolder(std::string& folder) override { folder.clear(); }
  int LogMode() override { return 0; }
  bool WindowShown() override { return false; }
  int ReviewResult() override { return 1; }
  void RefreshList() override {}
  void ShowWaitHeader(const std::string&, int) override {}
  void ShowWaitTick(int, const std::string&) override {}
  void LetMessagesRun() override {}
  // Returns without waiting, so a retry costs no pause here.
  void PauseForRetry(std::chrono::milliseconds) override {}
  void ShowStage(int, int, const std::string&) override {}
};

}  // namespace zezivov::bench
