// The built desktop program as a process: unattended start-up runs end without any person and
// report on stderr.
#include <filesystem>
#include <string>

#include "gui/IniFileReader.h"
#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

// Each test gets an isolated temporary folder with an empty "store" folder for the INI file.
class DesktopProgramTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    test::IsolatedTest::SetUp();
    std::filesystem::create_directories(temp() / "store");
  }

  std::string iniPath() const { return temp() / "store/Zezivov.ini"; }

  // The program runs as a separate process on the offscreen platform, so no display is needed.
  test::ProcessResult run(const std::vector<std::string>& args) const {
    return test::RunProcess(test::BuiltProgram("zezivov"), args, "",
                            {"QT_QPA_PLATFORM=offscreen"});
  }
};

// An unknown profile in an unattended run exits with 2 and names the profile on stderr. The
// existing Main values stay as they were, and StartupOption reads "1" afterwards.
TEST_F(DesktopProgramTest, UnattendedRunxWithUnknownProfileReportsAndExits) {
  test::WriteFile(iniPath(), "[Main]\nCurrentState=J\nCurrentTabSheet=3\n");
  const test::ProcessResult result = run({"/INI=" + iniPath(), "/RUNX=Missing", "/U"});
  // Nothing ran: a job that started the program learns it.
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find("zezivov: There is no profile named \"Missing\"."), std::string::npos)
      << result.err;
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "CurrentState"), "J");
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "CurrentTabSheet"), "3");
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "StartupOption"), "1");
}

// The overlong name is refused before anything is written, so the INI file is never created.
TEST_F(DesktopProgramTest, UnattendedOverlongRunNameIsRefused) {
  const test::ProcessResult result =
      run({"/INI=" + iniPath(), "/U", "/RUNX=" + std::string(301, 'n')});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("zezivov: The profile name given with /RUN= or /RUNX= is longer than "
                            "300 characters."),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(test::FileExists(iniPath()));
}

// A stored profile "Docs" from left to right, made with zezivov-cli on the test's store.
class DesktopRunTest : public DesktopProgramTest {
 protected:
  void SetUp() override {
    DesktopProgramTest::SetUp();
    left = temp() / "left";
    right = temp() / "right";
    std::filesystem::create_directories(left);
    std::filesystem::create_directories(right);
  }
  // The profile is made and its directions set through zezivov-cli, and then a Main section is
  // appended. An ASSERT failure returns only from this helper.
  void makeProfile() const {
    const test::ProcessResult made = test::RunProcess(
        test::BuiltProgram("zezivov-cli"), {"--ini", iniPath(), "new", "Docs", left, right});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const test::ProcessResult set =
        test::RunProcess(test::BuiltProgram("zezivov-cli"),
                         {"--ini", iniPath(), "set", "Docs", "RightToLeft=N", "LeftToRight=J"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    test::WriteFile(iniPath(), test::ReadFile(iniPath()) +
                                   "[Main]\nCurrentState=J\nCurrentProfileName=Other\n"
                                   "CurrentTabSheet=3\n");
  }
  std::string left, right;
};

// Exit code 0, the file copied, and the Main values a person left are unchanged after the start-up
// run.
TEST_F(DesktopRunTest, RunxUnattendedCopiesAndTellsTheResult) {
  test::WriteFile(left + "/a.txt", "a");
  makeProfile();
  const test::ProcessResult result = run({"/INI=" + iniPath(), "/RUNX=Docs", "/U"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(test::ReadFile(right + "/a.txt"), "a");
  // A start-up run leaves what a person left behind.
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "CurrentState"), "J");
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "CurrentProfileName"), "Other");
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "CurrentTabSheet"), "3");
}

TEST_F(DesktopRunTest, RunxWithAFailingFileExitsWithOne) {
  // The right side is a full file system of its own: the big file cannot be copied.
  test::WriteFile(left + "/big.bin", std::string(256 * 1024, 'x'));
  makeProfile();
  // exec replaces the shell, so the exit code is the program's own. Exit code 77 marks a failed
  // mount so the test can skip.
  const std::string command = "mount -t tmpfs -o size=64k tmpfs '" + right + "' || exit 77; exec '" +
                              test::BuiltProgram("zezivov") + "' '/INI=" + iniPath() +
                              "' /RUNX=Docs /M";
  // unshare -m gives a private mount namespace, so the 64 KiB tmpfs on the right folder is seen
  // only by this command. The 256 KiB file cannot fit there.
  const test::ProcessResult result =
      test::RunProcess("/usr/bin/unshare", {"-m", "sh", "-c", command}, "",
                       {"QT_QPA_PLATFORM=offscreen"});
  if (result.exitCode == 77) GTEST_SKIP() << "this machine refuses private mount namespaces";
  EXPECT_EQ(result.exitCode, 1) << result.err;
}

}  // namespace
}  // namespace zezivov
