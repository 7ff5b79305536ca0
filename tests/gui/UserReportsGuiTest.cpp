// Write failures of the settings store reach a person as a warning box, and an unattended start
// as a line on stderr without any box.
#include <filesystem>

#include "app/UserReports.h"
#include "gui/ScriptedMessages.h"
#include "settings/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

namespace fs = std::filesystem;

class UserReportsTest : public test::IsolatedTest {
 protected:
  // Opens a writable INI file, changes a value and makes the file read-only behind the store's
  // back, so that the next flush fails.
  void prepareFailingFlush() {
    const std::string path = temp() / "Zezivov.ini";
    ASSERT_TRUE(OpenSettingsFile(path));
    WriteSetting("Logging", "1", kMainSection);
    fs::permissions(path, fs::perms::owner_read);
  }

  void TearDown() override {
    SetSettingsFailureReporter(nullptr);
    UseRegistrySettings();
  }
};

TEST_F(UserReportsTest, FailedFlushShowsTheWarningBox) {
  test::ScriptedMessages messages;
  InstallSettingsFailureReporter(false);
  prepareFailingFlush();
  EXPECT_FALSE(FlushSettings());
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].text, "Could not write to INI file. Access is denied.");
  EXPECT_EQ(messages.requests()[0].caption, "Zezivov");
  EXPECT_EQ(messages.requests()[0].icon, MessageIcon::kWarning);
  EXPECT_FALSE(messages.requests()[0].yesNo);
}

TEST_F(UserReportsTest, UnattendedStartShowsNoBox) {
  test::ScriptedMessages messages;
  InstallSettingsFailureReporter(true);
  prepareFailingFlush();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(FlushSettings());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zezivov: Could not write to INI file. Access is denied.\n");
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(UserReportsTest, ReportsGoToABoxOrToStderr) {
  test::ScriptedMessages messages;
  ReportToUser("Something is wrong.", false);
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].caption, "Zezivov");
  testing::internal::CaptureStderr();
  ReportToUser("Something else.", true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "zezivov: Something else.\n");
  EXPECT_EQ(messages.requests().size(), 1u);
}

}  // namespace
}  // namespace zezivov
