#pragma once
// A run of the test host between two folders of a fresh test folder: scripted questions, fixed
// formats, a log kept in the test folder. Shared by the tests of whole copy phases.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RunHost.h"
#include "base/FormatSettings.h"
#include "engine/QuestionRoutines.h"
#include "settings/ProfileClock.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {

class HostedRunTest : public IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    questions = std::make_shared<ScriptedQuestions>();
    InstallQuestionHost(questions);
    SetCurrentFormats(FormatSettings{"dd/MM/yyyy", "hh:nn:ss", '.', ','});
    left = temp() / "left";
    right = temp() / "right";
    std::filesystem::create_directories(left);
    std::filesystem::create_directories(right);
    profile.LeftPath = left;
    profile.RightPath = right;
    profile.IncludeSubfolders = true;
    profile.logFolder = temp() / "logs";
    profile.logMode = 1;
  }
  void TearDown() override {
    SetProfileClock(nullptr);
    SetCurrentFormats(FormatSettings{});
    InstallQuestionHost(nullptr);
  }

  HostedRun Run(bool unattended = true) {
    const HostedRun run = RunCopyPhase(profile, unattended);
    EXPECT_EQ(run.decision, DecisionOutcome::kDecided);
    return run;
  }
  std::string Log() const { return ReadFile(profile.logFolder + "/vede.log"); }

  std::shared_ptr<ScriptedQuestions> questions;
  RecordingOwner owner;
  HostedProfile profile{&owner, "Run"};
  std::string left;
  std::string right;
};

}  // namespace zezivov::test
