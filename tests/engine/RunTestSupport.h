#pragma once
// What the tests of the copy phase's pieces share: a recording profile whose host keeps a log in
// a folder of the test, scripted questions, fixed formats and a fixed clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/FormatSettings.h"
#include "engine/QuestionRoutines.h"
#include "platform/FileSystem.h"
#include "settings/ProfileClock.h"
#include "support/RecordingProfile.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"
#include "support/TreeFixture.h"

namespace zezivov::test {

// A host with the log options of the options page: mode 0 means no log.
class LoggingProfile : public RecordingProfile {
 public:
  using RecordingProfile::RecordingProfile;
  int logMode = 0;
  std::string logFolder;
  bool LogEnabled() override { return logMode != 0; }
  void GetLogFolder(std::string& folder) override { folder = logFolder; }
  int LogMode() override { return logMode; }
  void WriteLogHeader() override { WriteLogLine(LogHeaderText()); }
  // Called after each recorded file progress: lets a test act in the middle of a copy.
  std::function<void(std::int64_t done, std::int64_t size)> onFileProgress;
  void ShowFileProgress(std::int64_t done, std::int64_t size) override {
    RecordingProfile::ShowFileProgress(done, size);
    if (onFileProgress) onFileProgress(done, size);
  }
};

// 17 May 2004, 14:05:09.
// The indent of a result line in the log.
inline const std::string kTwenty(20, ' ');

inline TDateTime SampleMoment() { return EncodeDate(2004, 5, 17) + EncodeTime(14, 5, 9); }

class RunTest : public IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    questions = std::make_shared<ScriptedQuestions>();
    InstallQuestionHost(questions);
    SetCurrentFormats(FormatSettings{"dd/MM/yyyy", "hh:nn:ss", '.', ','});
    now = SampleMoment();
    SetProfileClock([this] { return now; });
    left = temp() / "left";
    right = temp() / "right";
    profile.LeftPath = left;
    profile.RightPath = right;
    profile.logFolder = temp() / "logs";
  }
  void TearDown() override {
    SetProfileClock(nullptr);
    SetCurrentFormats(FormatSettings{});
    InstallQuestionHost(nullptr);
  }

  // Opens a common log ("vede.log") and returns how many bytes its header took.
  size_t OpenCommonLog() {
    profile.logMode = 1;
    profile.OpenLog();
    EXPECT_TRUE(profile.LogIsOpen()) << profile.LogOpenFailure;
    return ReadFile(LogFile()).size();
  }
  std::string LogFile() const { return profile.logFolder + "/vede.log"; }
  // What the log holds after its first skip bytes.
  std::string LogAfter(size_t skip) const { return ReadFile(LogFile()).substr(skip); }

  std::shared_ptr<ScriptedQuestions> questions;
  TDateTime now = 0;
  RecordingOwner owner;
  LoggingProfile profile{&owner, "Daily: A/B"};
  std::string left;
  std::string right;
};

// The attribute word of path, or ~0 when it cannot be read.
inline std::uint32_t AttributesOf(const std::string& path) {
  std::uint32_t attributes = 0;
  return platform::GetFileAttributes(path, attributes) == platform::kOk ? attributes : ~0u;
}

}  // namespace zezivov::test
