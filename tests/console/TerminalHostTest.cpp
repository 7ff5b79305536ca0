/*
 * Checks the terminal profile host and its progress window against a settings file in the test's
 * own folder: a Ctrl-C that sets a cancel which outlasts the cleared interrupt, log options read
 * from the stored settings, the profile's speed limit, one-line progress drawing only on a
 * terminal, and status and result lines written to the error stream. Execute is overridden to
 * refuse, so no test here runs a profile.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>

#include "console/TerminalHost.h"
#include "platform/TerminalIO.h"
#include "settings/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

// The terminal host with the run sequence left out, which these tests do not need.
class TestTerminalProfile : public tTerminalProfile {
 public:
  using tTerminalProfile::tTerminalProfile;
  // Both flags are ignored and nothing is run.
  RunOutcome Execute(bool, bool) override { return RunOutcome::kRefused; }
};

class TerminalHostTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    // WriteSetting in the tests lands in this file; TearDown switches back to registry settings so
    // the next test does not see it.
    ASSERT_TRUE(OpenSettingsFile(temp() / "z.ini"));
  }
  void TearDown() override { UseRegistrySettings(); }
  std::ostringstream err_;
  TerminalOwner owner_;
};

TEST_F(TerminalHostTest, CtrlCIsACancelThatStays) {
  TerminalStatus status(err_, false, false);
  TestTerminalProfile profile(&owner_, "p", status, true);
  platform::CatchInterrupts();
  EXPECT_FALSE(profile.IsCanceled());
  ::raise(SIGINT);
  // The raised SIGINT is taken by the handler from CatchInterrupts, so the request is visible
  // without any other step.
  EXPECT_TRUE(profile.CancelRequested());
  EXPECT_TRUE(profile.IsCanceled());
  platform::ClearInterrupt();
  EXPECT_FALSE(profile.CancelRequested());
  EXPECT_TRUE(profile.IsCanceled());  // sticky once seen
  ::signal(SIGINT, SIG_DFL);
}

TEST_F(TerminalHostTest, LogSettingsComeFromTheStoredOptions) {
  TerminalStatus status(err_, false, false);
  // The last constructor argument is what WindowShown reports: false here, true in the speed limit
  // test.
  TestTerminalProfile profile(&owner_, "p", status, false);
  EXPECT_FALSE(profile.LogEnabled());
  std::string folder;
  profile.GetLogFolder(folder);
  EXPECT_EQ(folder, programFolder() + "/Logs");  // the default beside the program
  // Written after the profile was built and still seen, so the profile reads the stored options on
  // each call.
  WriteSetting("Logging", "3", kMainSection);
  WriteSetting("LogFolder", "/var/tmp/zz logs", kMainSection);
  EXPECT_TRUE(profile.LogEnabled());
  EXPECT_EQ(profile.LogMode(), 3);
  profile.GetLogFolder(folder);
  EXPECT_EQ(folder, "/var/tmp/zz logs");
  WriteSetting("Logging", "7", kMainSection);
  EXPECT_EQ(profile.LogMode(), 0);
  EXPECT_FALSE(profile.WindowShown());  // unattended: nobody at the terminal
}

TEST_F(TerminalHostTest, SpeedLimitFollowsTheProfile) {
  TerminalStatus status(err_, false, false);
  TestTerminalProfile profile(&owner_, "p", status, true);
  EXPECT_TRUE(profile.WindowShown());
  EXPECT_FALSE(profile.SpeedLimitOn());
  profile.SpeedLimit = true;
  EXPECT_TRUE(profile.SpeedLimitOn());
}

TEST_F(TerminalHostTest, ProgressDialogDrawsOneLineOnATerminal) {
  // With the second flag true, each step redraws one line: a carriage return, the text, then ESC[K
  // to erase the rest; FinishProgress leaves an erased line.
  TerminalStatus status(err_, true, false);
  ProgressDialog dialog(std::make_unique<TerminalProgressWindow>(status));
  dialog.ShowProgressMessage("Reading folders", true, "Building File List");
  dialog.StartProgress(200, true);
  dialog.FinishProgress();
  EXPECT_EQ(err_.str(),
            "\rBuilding File List: Reading folders\x1b[K\rProgress:   0.00%\x1b[K\r\x1b[K");
}

TEST_F(TerminalHostTest, ProgressDialogIsSilentOffATerminal) {
  TerminalStatus status(err_, false, false);
  ProgressDialog dialog(std::make_unique<TerminalProgressWindow>(status));
  dialog.StartProgress(10, true);
  dialog.SetProgressPosition(5);
  dialog.FinishProgress();
  EXPECT_EQ(err_.str(), "");
}

TEST_F(TerminalHostTest, CopyingLinesAreShownAndResultLinesKept) {
  TerminalStatus status(err_, false, true);
  TestTerminalProfile profile(&owner_, "p", status, true);
  profile.OpenProgressWindow();
  profile.ShowCopying("a.txt");
  profile.ShowDeleting(false, "hidden.txt");
  // ShowDeleting wrote nothing here; this message is held and appended to the following errors
  // line.
  profile.ShowLastMessage("Access is denied.");
  profile.ShowErrors("Errors with 1 File(s)");
  // The line is both printed and kept, and the call answers 0.
  EXPECT_EQ(profile.AddResultLine("/r/b.txt: Access is denied."), 0);
  EXPECT_EQ(err_.str(),
            "Copying a.txt\nErrors with 1 File(s). Last message: Access is denied.\n"
            "/r/b.txt: Access is denied.\n");
  EXPECT_EQ(profile.ResultLines().size(), 1u);
  // Starting the access list empties the kept result lines.
  profile.BeginAccessList();
  EXPECT_TRUE(profile.ResultLines().empty());
}

}  // namespace
}  // namespace zezivov
