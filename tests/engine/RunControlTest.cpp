// Run control in process, through the test host: a cancel at any point before copying, the
// stored result of every way a run ends, and the right-side listings an owner keeps.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "RunHost.h"
#include "engine/QuestionRoutines.h"
#include "platform/MessagePump.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"
#include "support/TreeFixture.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;

// A host whose copying window can fail, and whose end of the copy phase can change the trees.
class ControlledProfile : public test::HostedProfile {
 public:
  using HostedProfile::HostedProfile;
  std::function<void()> onOpenProgress;
  std::function<void()> onRunFinished;
  void OpenProgressWindow() override {
    HostedProfile::OpenProgressWindow();
    if (onOpenProgress) onOpenProgress();
  }
  void RunFinished() override {
    if (onRunFinished) onRunFinished();
  }
};

class RunControlTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    InstallQuestionHost(std::make_shared<test::ScriptedQuestions>());
    ::setenv("ZEZIVOV_RUN_USER_ROOT", (temp() / "no-run-user").c_str(), 1);
    left = temp() / "left";
    right = temp() / "right";
    BuildTree(left, {File("a.txt", "a"), File("d/b.txt", "b")});
    BuildTree(right, {});
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
    ASSERT_TRUE(OpenSettingsFile(temp() / "store.ini"));
    profile = std::make_unique<ControlledProfile>(&owner, "p");
    profile->LeftPath = left;
    profile->RightPath = right;
    profile->LeftToRight = true;
    profile->IncludeSubfolders = true;
    profile->LastResult = "an older run";
    ASSERT_TRUE(AddProfile(*profile).Done());
  }
  void TearDown() override {
    platform::SetMessagePumpHook(nullptr);
    InstallQuestionHost(nullptr);
    UseRegistrySettings();
    ::unsetenv("ZEZIVOV_RUN_USER_ROOT");
  }
  // The result and last-run time as another process reads them from the file.
  std::string StoredResult() {
    OpenSettingsFile(temp() / "store.ini");
    return ReadSetting("rep_" + ProfileKey("p"), kReportsSection);
  }
  TDateTime StoredLastRun() {
    OpenSettingsFile(temp() / "store.ini");
    tSettingsProfile stored("p");
    LoadProfile(stored);
    return stored.LastRun;
  }

  test::RecordingOwner owner;
  std::unique_ptr<ControlledProfile> profile;
  std::string left, right;
};

// Cancel at every message pump of the preparation (the scan, the sort, the decisions): nothing
// is copied; an unattended run stores "canceled" with its time, an attended one nothing.
TEST_F(RunControlTest, ACancelAtAnyPointBeforeCopyingCopiesNothing) {
  int pumps = 0;
  platform::SetMessagePumpHook([&pumps] { ++pumps; });
  {
    ControlledProfile counting(&owner, "p");
    ASSERT_TRUE(LoadProfile(counting));
    counting.RightPath = temp() / "counting";
    std::filesystem::create_directories(counting.RightPath);
    counting.Prepare();
  }
  const int pumpsInPrepare = pumps;
  ASSERT_GT(pumpsInPrepare, 2);
  for (const bool unattended : {true, false}) {
    for (int at = 1; at <= pumpsInPrepare; ++at) {
      SCOPED_TRACE((unattended ? "unattended, pump " : "attended, pump ") + std::to_string(at));
      ControlledProfile run(&owner, "p");
      ASSERT_TRUE(LoadProfile(run));
      int seen = 0;
      platform::SetMessagePumpHook([&] {
        if (++seen == at) run.cancelFlag = true;
      });
      EXPECT_EQ(run.Execute(unattended, true), RunOutcome::kCanceledBeforeCopy);
      EXPECT_FALSE(run.CopyPhaseStarted);
      EXPECT_TRUE(std::filesystem::is_empty(right));
      EXPECT_EQ(StoredResult(), unattended ? "canceled" : "an older run");
      EXPECT_EQ(StoredLastRun() != 0, unattended);
      // The next case starts from the stored state of the first.
      tSettingsProfile reset("p");
      ASSERT_TRUE(UpdateProfile(reset, [](tSyncProfileBase& p) {
                    p.LastResult = "an older run";
                    p.LastRun = 0;
                    return std::string();
                  }).Done());
    }
  }
}

// Every way a run ends leaves its result in the store, the exceptions included.
TEST_F(RunControlTest, TheStoredResultOfEveryEnd) {
  struct Case {
    const char* name;
    std::function<void(ControlledProfile&)> setUp;
    RunOutcome outcome;
    const char* result;
  };
  const Case cases[] = {
      {"copied", [](ControlledProfile&) {}, RunOutcome::kDone, "2 copied"},
      {"an exception in the copy phase",
       [](ControlledProfile& p) {
         p.onOpenProgress = [] { throw std::runtime_error("the copying window failed"); };
       },
       RunOutcome::kException, "the copying window failed"},
      {"an exception while preparing",
       [](ControlledProfile& p) { p.FileMasks = "[a"; }, RunOutcome::kPrepareFailed,
       "'[a' is an invalid mask at (3)"},
      {"a right base folder that cannot be reached",
       [this](ControlledProfile& p) { p.RightPath = temp() / "missing/right"; },
       RunOutcome::kPrepareFailed, "can't access right path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlledProfile run(&owner, "p");
    ASSERT_TRUE(LoadProfile(run));
    c.setUp(run);
    EXPECT_EQ(run.Execute(true, false), c.outcome);
    EXPECT_EQ(run.LastResult, c.result);
    EXPECT_EQ(StoredResult(), c.result);
    std::filesystem::remove_all(right);
    std::filesystem::create_directories(right);
  }
}

// An automatic run of a profile that keeps its right listings reads the right side again after
// copying, so the kept listings show the new state; a manual run that wrote drops them; a failed
// reading afterwards keeps nothing and leaves the run's result alone.
TEST_F(RunControlTest, TheKeptRightListingsAfterARun) {
  profile->CacheRightList = true;
  ASSERT_TRUE(LoadProfile(*profile));
  profile->CacheRightList = true;
  EXPECT_EQ(profile->Execute(true, false), RunOutcome::kDone);
  EXPECT_GT(owner.RightListings().size(), 0u);
  const CachedListing* kept = owner.RightListings().Find("p", right + "/");
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(kept->listing, nullptr);
  EXPECT_EQ(kept->listing->size(), 2u);  // a.txt and d, copied by the run

  test::WriteFile(left + "/c.txt", "c");
  ControlledProfile manual(&owner, "p");
  ASSERT_TRUE(LoadProfile(manual));
  manual.CacheRightList = true;
  EXPECT_EQ(manual.Execute(false, true), RunOutcome::kDone);
  EXPECT_EQ(owner.RightListings().Find("p", right + "/"), nullptr);

  test::WriteFile(left + "/e.txt", "e");
  ControlledProfile failing(&owner, "p");
  ASSERT_TRUE(LoadProfile(failing));
  failing.CacheRightList = true;
  failing.onRunFinished = [this] { std::filesystem::remove_all(right); };
  EXPECT_EQ(failing.Execute(true, false), RunOutcome::kDone);
  EXPECT_EQ(owner.RightListings().size(), 0u);
  EXPECT_EQ(failing.LastResult, "1 copied");
  EXPECT_EQ(StoredResult(), "1 copied");
}

}  // namespace
}  // namespace zezivov
