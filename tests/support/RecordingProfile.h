/*
 * Provides two recording hosts. RecordingOwner logs owner calls into its own calls and answers
 * CurrentProfileName from current. RecordingProfile overrides the window operations of
 * tSyncProfileRun so that each appends a text such as "ShowCopying(a.txt)" to calls. Questions the
 * engine asks are answered from public fields that a test sets beforehand (cancelFlag,
 * windowShown, reviewResult, keepsRows), so a test can steer a run and then compare calls with the
 * expected order. A few operations keep counts or data instead of log lines: wait ticks, retry
 * pauses and the review rows.
 */
#pragma once
// A host that records every host operation with its arguments, for engine tests that check
// what the engine asked of its windows and in which order.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/SyncProfileRun.h"

namespace zezivov::test {

class RecordingOwner : public ProfileOwner {
 public:
  // Returned by CurrentProfileName; a test sets it to make a profile the current one.
  std::string current;
  std::vector<std::string> calls;
  std::string CurrentProfileName() const override { return current; }
  // Each owner call becomes one text; ShowLastRun and ProfileSaved keep only the name, so tests
  // compare names and not times or contents.
  void SetRunInProgress(bool on) override { calls.push_back(on ? "RunInProgress(on)" : "RunInProgress(off)"); }
  void ShowLastRun(const std::string& name, TDateTime) override { calls.push_back("ShowLastRun(" + name + ")"); }
  void ProfileSaved(const std::string& name, const std::string&) override {
    calls.push_back("ProfileSaved(" + name + ")");
  }
};

class RecordingProfile : public tSyncProfileRun {
 public:
  explicit RecordingProfile(ProfileOwner* owner, const std::string& name = "")
      : tSyncProfileRun(owner, name) {}

  std::vector<std::string> calls;
  // Returned by CancelRequested; it is set by a test or by RequestCancel, so the engine's next
  // check sees the cancel.
  bool cancelFlag = false;
  bool windowShown = true;
  // Returned by ReviewResult, independent of ShowReviewWindow, which here returns 0.
  int reviewResult = 1;
  bool keepsRows = true;
  std::vector<ReviewRowCells> rows;

  void ReadFromForm(TProfileForm&) override { Log("ReadFromForm"); }
  void ShowInForm(TProfileForm&) override { Log("ShowInForm"); }
  void SetListRow(int row, const ReviewRowCells& cells, const TFileListEntry*, int h1,
                  int h2) override {
    Log("SetListRow(" + std::to_string(row) + "," + cells.cells[1] + "," + std::to_string(h1) +
        "," + std::to_string(h2) + ")");
    // Rows are numbered from 1: writing row 3 into an empty rows grows it to three entries and
    // fills rows[2]. This code never shrinks rows, and the log line keeps only cells[1] and the
    // two numbers.
    if (rows.size() < static_cast<size_t>(row)) rows.resize(static_cast<size_t>(row));
    rows[static_cast<size_t>(row) - 1] = cells;
  }
  bool KeepsListRows() const override { return keepsRows; }
  bool CancelRequested() override { return cancelFlag; }
  void ShowCopying(const std::string& name) override { Log("ShowCopying(" + name + ")"); }
  void ShowMoving(const std::string& name) override { Log("ShowMoving(" + name + ")"); }
  void ShowDeleting(bool show, const std::string& name) override {
    Log("ShowDeleting(" + Flag(show) + "," + name + ")");
  }
  void BlinkTrayIcon(bool on) override { Log("BlinkTrayIcon(" + Flag(on) + ")"); }
  void SetTrayIconBusy(bool on) override { Log("SetTrayIconBusy(" + Flag(on) + ")"); }
  void ShowTotalProgress(const tSyncResults&, std::int64_t done) override {
    Log("ShowTotalProgress(" + std::to_string(done) + ")");
  }
  void ShowFileProgress(std::int64_t done, std::int64_t size) override {
    Log("ShowFileProgress(" + std::to_string(done) + "," + std::to_string(size) + ")");
  }
  void ShowElapsedTime(const std::string& text) override { Log("ShowElapsedTime(" + text + ")"); }
  void RequestCancel() override {
    Log("RequestCancel");
    cancelFlag = true;
  }
  void BeginFile(bool show, std::int64_t size) override {
    Log("BeginFile(" + Flag(show) + "," + std::to_string(size) + ")");
  }
  void ShowFolders(const std::string& from, const std::string& to) override {
    Log("ShowFolders(" + from + "," + to + ")");
  }
  std::vector<std::string> BeginAccessList() override {
    Log("BeginAccessList");
    return {};
  }
  void SetFileNumber(int n) override { Log("SetFileNumber(" + std::to_string(n) + ")"); }
  void ShowFileNumber(int n) override { Log("ShowFileNumber(" + std::to_string(n) + ")"); }
  void ShowErrors(const std::string& text) override { Log("ShowErrors(" + text + ")"); }
  void ShowLastMessage(const std::string& text) override { Log("ShowLastMessage(" + text + ")"); }
  int AddResultLine(const std::string& text) override {
    Log("AddResultLine(" + text + ")");
    // Returns the size of calls after logging, so a result line added after five earlier calls
    // gets 6.
    return static_cast<int>(calls.size());
  }
  void ShowAccessList() override { Log("ShowAccessList"); }
  void ShowDatabaseModeButton(bool on) override { Log("ShowDatabaseModeButton(" + Flag(on) + ")"); }
  void SetAccessList(const std::vector<std::string>& lines) override {
    Log("SetAccessList(" + std::to_string(lines.size()) + ")");
  }
  void CloseProgressWindow() override { Log("CloseProgressWindow"); }
  void ShowResults(const tSyncResults&) override { Log("ShowResults"); }
  void WriteLogHeader() override { Log("WriteLogHeader"); }
  void OpenProgressWindow() override { Log("OpenProgressWindow"); }
  void DisableReviewButtons() override { Log("DisableReviewButtons"); }
  void CreateReviewWindow() override { Log("CreateReviewWindow"); }
  int ShowReviewWindow(bool show, bool modal) override {
    Log("ShowReviewWindow(" + Flag(show) + "," + Flag(modal) + ")");
    return 0;
  }
  void FreeReviewWindow() override { Log("FreeReviewWindow"); }
  void SendNotification() override { Log("SendNotification"); }
  void DisableCancel() override { Log("DisableCancel"); }
  // Reports SpeedLimit as it stands without logging, like the queries below, so asking leaves the
  // recorded order unchanged.
  bool SpeedLimitOn() override { return SpeedLimit; }
  // No log is kept: LogEnabled is false, the folder is emptied and the mode is 0.
  bool LogEnabled() override { return false; }
  void GetLogFolder(std::string& folder) override { folder.clear(); }
  int LogMode() override { return 0; }
  bool WindowShown() override { return windowShown; }
  int ReviewResult() override { return reviewResult; }
  void RefreshList() override { Log("RefreshList"); }
  void ShowWaitHeader(const std::string& text, int maxSeconds) override {
    Log("ShowWaitHeader(" + text + "," + std::to_string(maxSeconds) + ")");
  }
  // Counted in waitTicks rather than logged, so a wait of any length leaves calls unchanged.
  void ShowWaitTick(int, const std::string&) override { ++waitTicks; }
  void LetMessagesRun() override {}
  // The scan's automatic-run question and its pauses before a retry (counted, never slept;
  // onRetryPause lets a test change the tree while the scan waits).
  void PauseForRetry(std::chrono::milliseconds) override {
    ++retryPauses;
    // Runs after the count, so onRetryPause already sees retryPauses including this pause.
    if (onRetryPause) onRetryPause();
  }
  void ShowStage(int step, int total, const std::string& text) override {
    Log("ShowStage(" + std::to_string(step) + "," + std::to_string(total) + "," + text + ")");
  }

  int waitTicks = 0;
  int retryPauses = 0;
  std::function<void()> onRetryPause;

 private:
  // Bool arguments appear as true or false in the log texts.
  static std::string Flag(bool on) { return on ? "true" : "false"; }
  void Log(const std::string& call) { calls.push_back(call); }
};

}  // namespace zezivov::test
