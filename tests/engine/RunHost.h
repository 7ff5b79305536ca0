#pragma once
// The test host of the copy phase: a recording profile that keeps a log in a folder of the test,
// collects its result-window lines, waits for access without sleeping (a test lets a locked file
// go when the wait begins), and runs one whole unattended or attended copy phase the way run
// control does. Shared by the run driver tests and the run_host program.
#include <functional>
#include <string>
#include <vector>

#include "engine/decide/Preparation.h"
#include "support/RecordingProfile.h"

namespace zezivov::test {

class HostedProfile : public RecordingProfile {
 public:
  using RecordingProfile::RecordingProfile;

  int logMode = 0;  // 0: no log
  std::string logFolder;
  std::vector<std::string> resultLines;
  std::vector<std::string> elapsedTexts;
  int waits = 0;
  // The error count a pass may reach before the run is canceled.
  int maxErrorCount = 2147483647;
  // Called when a wait for access begins.
  std::function<void()> onWait;
  // Called before each entry's first block of progress (after the copy started).
  std::function<void(std::int64_t done, std::int64_t size)> onFileProgress;

  int MaxErrorCount() override { return maxErrorCount; }
  bool LogEnabled() override { return logMode != 0; }
  void GetLogFolder(std::string& folder) override { folder = logFolder; }
  int LogMode() override { return logMode; }
  void WriteLogHeader() override { WriteLogLine(LogHeaderText()); }
  int AddResultLine(const std::string& text) override {
    resultLines.push_back(text);
    return RecordingProfile::AddResultLine(text);
  }
  void ShowElapsedTime(const std::string& text) override {
    elapsedTexts.push_back(text);
    RecordingProfile::ShowElapsedTime(text);
  }
  void ShowWaitHeader(const std::string& text, int maxSeconds) override {
    ++waits;
    RecordingProfile::ShowWaitHeader(text, maxSeconds);
    if (onWait) onWait();
  }
  void ShowFileProgress(std::int64_t done, std::int64_t size) override {
    RecordingProfile::ShowFileProgress(done, size);
    if (onFileProgress) onFileProgress(done, size);
  }

 private:
  // A wait's rounds pass at once: the test decides when the file is let go.
  void Pause(std::chrono::milliseconds) override {}
};

struct HostedRun {
  DecisionOutcome decision = DecisionOutcome::kDecided;
  ReviewCounters planned;
};

// Builds and decides the lists as an unattended or attended run does (the rows go to the
// profile's ReviewRows).
inline DecisionOutcome DecideForRun(HostedProfile& profile, bool unattended) {
  profile.UnattendedRun = unattended;
  profile.Filters = ReviewFilters::ForProfile(profile);
  DecisionOptions options;
  options.unattended = unattended;
  options.retryAllowed = false;
  return DecideActions(profile, options);
}

// Runs the copy phase of the decided lists between opening and closing the log.
inline void RunDecided(HostedProfile& profile) {
  profile.OpenLog();
  profile.RunEntries();
  profile.FinishLog();
}

// Builds and decides the lists, opens the log, runs the copy phase and closes the log.
inline HostedRun RunCopyPhase(HostedProfile& profile, bool unattended) {
  HostedRun run;
  run.decision = DecideForRun(profile, unattended);
  if (run.decision != DecisionOutcome::kDecided) return run;
  run.planned = profile.ReviewRows.Counters;
  RunDecided(profile);
  return run;
}

inline const char* OutcomeName(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::kRefused: return "refused";
    case RunOutcome::kPrepareFailed: return "prepare failed";
    case RunOutcome::kCanceledBeforeCopy: return "canceled before copy";
    case RunOutcome::kNothingToDo: return "nothing to do";
    case RunOutcome::kDone: return "done";
    case RunOutcome::kDoneWithFailures: return "done with failures";
    case RunOutcome::kCanceledDuringCopy: return "canceled during copy";
    case RunOutcome::kException: return "exception";
    case RunOutcome::kAlreadyRunning: return "already running";
  }
  return "?";
}

}  // namespace zezivov::test
