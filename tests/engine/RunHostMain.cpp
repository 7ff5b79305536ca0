// run_host <settings.ini> <profile> [--unattended] [--answer N]... [--log FOLDER]
// Runs the profile's copy phase from its stored settings and prints "line: " + each result-window
// line, then "result: " + the result line and "outcome: " + the outcome. Answers are given to the
// questions in order; without them every question gets its first answer. Exit code: the terminal
// program's for the outcome; 3 for bad arguments or a profile that cannot be read.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "RunHost.h"
#include "engine/QuestionRoutines.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedQuestions.h"

int main(int argc, char** argv) {
  using namespace zezivov;
  if (argc < 3) return 3;
  auto questions = std::make_shared<test::ScriptedQuestions>();
  bool unattended = false;
  std::string logFolder;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--unattended") {
      unattended = true;
    } else if (arg == "--answer" && i + 1 < argc) {
      questions->answers.push_back(std::atoi(argv[++i]));
    } else if (arg == "--log" && i + 1 < argc) {
      logFolder = argv[++i];
    } else {
      return 3;
    }
  }
  InstallQuestionHost(questions);
  if (!OpenSettingsFile(argv[1], IniStartCheck::kTestOnly)) return 3;
  test::RecordingOwner owner;
  test::HostedProfile profile(&owner, argv[2]);
  if (!LoadProfile(profile)) return 3;
  profile.logFolder = logFolder;
  profile.logMode = logFolder.empty() ? 0 : 1;
  const test::HostedRun run = test::RunCopyPhase(profile, unattended);
  if (run.decision != DecisionOutcome::kDecided) {
    std::printf("result: %s\noutcome: %s\n", profile.LastResult.c_str(),
                run.decision == DecisionOutcome::kCanceled ? "canceled before copy"
                                                           : "prepare failed");
    return 2;
  }
  for (const std::string& line : profile.resultLines) std::printf("line: %s\n", line.c_str());
  std::printf("result: %s\noutcome: %s\n", profile.LastResult.c_str(),
              test::OutcomeName(profile.CopyOutcome));
  InstallQuestionHost(nullptr);
  return RunExitCode(profile.CopyOutcome);
}
