#pragma once
// Shared by the editor tests: a store in the test's folder that zezivov-cli and the window both
// use, a fixed clock, scripted answers to every question, and a window on the offscreen platform.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EditorPage.h"
#include "app/SyncMain.h"
#include "gui/ModalDialogs.h"
#include "host/ProfileForm.h"
#include "settings/ProfileClock.h"
#include "settings/SettingsStore.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {

// 2024-03-15 (a Friday) 10:30:00.
inline const TDateTime kEditorNow = EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0);

class EditorTest : public IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    std::filesystem::create_directories(temp() / "store");
    SetProfileClock([] { return kEditorNow; });
    questions_ = std::make_shared<ScriptedQuestions>();
    InstallQuestionHost(questions_);
  }
  void TearDown() override {
    window_.reset();
    InstallQuestionHost(nullptr);
    SetProfileClock(nullptr);
    UseRegistrySettings();
  }

  std::string iniPath() const { return temp() / "store/Zezivov.ini"; }

  // zezivov-cli on the test's store; a failing command fails the test.
  std::string cli(std::vector<std::string> args, bool mustSucceed = true) const {
    args.insert(args.begin(), {"--ini", iniPath()});
    const ProcessResult result = RunProcess(BuiltProgram("zezivov-cli"), args);
    if (mustSucceed) {
      EXPECT_EQ(result.exitCode, 0) << result.err;
    }
    return result.out;
  }
  // "new" with two folders made in the test's folder.
  void newProfile(const std::string& name) const {
    const std::string left = temp() / ("trees/" + name + "/left");
    const std::string right = temp() / ("trees/" + name + "/right");
    WriteFile(left + "/a.txt", "a");
    WriteFile(right + "/b.txt", "b");
    cli({"new", name, left, right});
  }

  // The window, showing the profile called name (none: the first in the list).
  TFSyncMain& open(const std::string& name = "", std::vector<std::string> args = {}) {
    if (!name.empty()) cli({"option", "CurrentProfileName=" + name});
    args.insert(args.begin(), "/INI=" + iniPath());
    window_ = std::make_unique<TFSyncMain>(ParseCommandLine(args));
    window_->show();
    return *window_;
  }
  void close() {
    window_->close();
    window_.reset();
  }
  TFSyncMain& window() const { return *window_; }
  EditorPage& page() const { return *window_->editorPage(); }
  TProfileForm& form() const { return *window_->editorPage()->form(); }
  template <class T>
  T* control(const char* name) const {
    return form().control<T>(name);
  }

  ScriptedQuestions& questions() { return *questions_; }
  // Warnings shown so far, without their "WARNING: " mark.
  std::vector<std::string> warnings() const {
    std::vector<std::string> found;
    for (const std::string& asked : questions_->asked) {
      if (asked.starts_with("WARNING: ")) found.push_back(asked.substr(9));
    }
    return found;
  }

 private:
  std::shared_ptr<ScriptedQuestions> questions_;
  std::unique_ptr<TFSyncMain> window_;
};

// The fields without a control, each away from what a new profile has.
inline const std::vector<std::string> kFieldsWithoutControl = {
    "Weekdays=M-W-F--",     "MediumPathMode=0",      "DeletionRule=3",
    "BothChangedCheck=J",   "BothChangedRule=1",     "MovedFilesMode=0",
    "FilterAttributes=J",   "AttrNormal=J",          "AttrHidden=J",
    "AttrArchive=J",        "AttrSystem=J",          "AttrReadOnly=J",
    "CopyNewFiles=J",       "MoveSourceTracking=J",  "RunOnShutdown=J",
    "FavoritesProfile=J",   "MediumState=1",         "MediumSerial=4660",
    "MediumIsRight=J",      "MediumIsLeft=J",        "ReservedNumber1340=7",
    "ReservedFlag1359=J",   "ReservedDigit1370=4",   "ReservedText1378=kept",
    "ReservedSecret1634=s", "ReservedNumber1655=12", "ReservedFlag1735=J",
};

}  // namespace zezivov::test
