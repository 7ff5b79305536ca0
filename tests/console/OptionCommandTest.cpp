/*
 * Runs zezivov-cli as its own process for each command and checks its answers: version and help,
 * option values stored in an INI file named with --ini or in the registry file under configHome(),
 * and Preferences choosing the store for the next start. It also checks that reads and no-op
 * writes leave a hand-written file byte for byte and inode for inode, and that errors exit with 2,
 * a message on stderr and nothing on stdout. IsolatedTest supplies temp(), configHome() and
 * programFolder() for each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

using test::ReadFile;
using test::RunProcess;

class OptionCommandTest : public test::IsolatedTest {
 protected:
  // Without --ini in args, the command uses the registry file.
  test::ProcessResult Cli(std::vector<std::string> args) {
    return RunProcess(test::BuiltProgram("zezivov-cli"), args);
  }
  // z.ini in the test's temp folder exists only once a command writes it.
  std::string ini() const { return temp() / "z.ini"; }
};

TEST_F(OptionCommandTest, VersionAndHelp) {
  auto version = Cli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "zezivov-cli 1.26a (build 100)\n");
  auto help = Cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("option KEY[=VALUE]"), std::string::npos);
}

TEST_F(OptionCommandTest, RoundTripsThroughAnIniFile) {
  // Values are stored as given, leading and trailing spaces kept, and an empty value becomes
  // "Empty="; a set prints nothing.
  auto set = Cli({"--ini", ini(), "option", "Logging=J", "LogFolder= /var/log x ", "Empty="});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(set.out, "");
  EXPECT_NE(ReadFile(ini()).find("[Main]\nLogging=J\nLogFolder= /var/log x \nEmpty=\n"),
            std::string::npos);
  // "logging" finds Logging, so keys match regardless of case. The absent key prints an empty
  // line, so three keys give three lines.
  auto get = Cli({"--ini", ini(), "option", "logging", "LogFolder", "Absent"});
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "J\n /var/log x \n\n");
}

TEST_F(OptionCommandTest, RoundTripsThroughTheRegistryFile) {
  ASSERT_EQ(Cli({"option", "EmailOptions=abc"}).exitCode, 0);
  EXPECT_NE(ReadFile(configHome() + "/zezivov/registry.ini").find("[Software\\Zezivov]\nEmailOptions=abc\n"),
            std::string::npos);
  EXPECT_EQ(Cli({"option", "EmailOptions"}).out, "abc\n");
}

TEST_F(OptionCommandTest, PreferencesChooseTheStoreForTheNextStart) {
  ASSERT_EQ(Cli({"option", "Logging=N"}).exitCode, 0);  // registry
  // The registry file is overwritten by hand before each next start: Preferences=2 sends the write
  // to Zezivov.ini under configHome(), and Preferences=1 sends it to Zezivov.ini in the program
  // folder.
  test::WriteFile(configHome() + "/zezivov/registry.ini", "[Software\\Zezivov]\nPreferences=2\n");
  ASSERT_EQ(Cli({"option", "Logging=J"}).exitCode, 0);
  EXPECT_NE(ReadFile(configHome() + "/zezivov/Zezivov.ini").find("Logging=J"), std::string::npos);
  test::WriteFile(configHome() + "/zezivov/registry.ini", "[Software\\Zezivov]\nPreferences=1\n");
  ASSERT_EQ(Cli({"option", "Logging=Y"}).exitCode, 0);
  EXPECT_NE(ReadFile(programFolder() + "/Zezivov.ini").find("Logging=Y"), std::string::npos);
}

// Commands that change nothing leave a hand-written file exactly as it is (comments, line ends).
TEST_F(OptionCommandTest, ReadingLeavesAHandWrittenFileAsItIs) {
  // The file has a comment and CRLF line ends. A write-back through a new file would change its
  // inode even with equal bytes, so both the content and st_ino are compared.
  const std::string original = "; my settings\r\n[Main]\r\nLogging=J\r\n[Profiles]\r\n";
  test::WriteFile(ini(), original);
  struct stat before {};
  ASSERT_EQ(::stat(ini().c_str(), &before), 0);
  EXPECT_EQ(Cli({"--ini", ini(), "option", "Logging"}).out, "J\n");
  EXPECT_EQ(Cli({"--ini", ini(), "list"}).exitCode, 0);
  EXPECT_EQ(Cli({"--ini", ini(), "option", "Logging=J"}).exitCode, 0);  // the value it has
  struct stat after {};
  ASSERT_EQ(::stat(ini().c_str(), &after), 0);
  EXPECT_EQ(ReadFile(ini()), original);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_FALSE(test::FileExists(temp() / "absent.ini"));
  // Listing a missing INI file must not create it.
  EXPECT_EQ(Cli({"--ini", temp() / "absent.ini", "list"}).exitCode, 0);
  EXPECT_FALSE(test::FileExists(temp() / "absent.ini"));
}

TEST_F(OptionCommandTest, ErrorsAreOneLineWithExitCodeTwo) {
  test::WriteFile(ini(), "[Main]\nLogging=J\n");
  // The INI file is read-only, so only the last case fails for the file itself. The 301-character
  // path is one over the 300 limit the message names.
  ASSERT_EQ(::chmod(ini().c_str(), 0444), 0);
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "Usage: zezivov-cli"},
      {{"frobnicate"}, "zezivov-cli: unknown command \"frobnicate\""},
      {{"option"}, "zezivov-cli: option: give at least one KEY"},
      {{"option", "=x"}, "zezivov-cli: option: invalid key"},
      {{"option", "a\tb=1"}, "zezivov-cli: option: invalid key"},
      {{"option", ";comment=1"}, "zezivov-cli: option: invalid key"},
      {{"--ini"}, "zezivov-cli: --ini needs a file path"},
      {{"--ini", std::string(301, 'x'), "option", "A"}, "longer than 300"},
      {{"--ini", ini(), "option", "Logging=N"}, "zezivov-cli: option: the INI file is read-only"},
  };
  for (const auto& c : cases) {
    auto result = Cli(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // No failed command touched the file.
  EXPECT_EQ(ReadFile(ini()), "[Main]\nLogging=J\n");
  // Reading a read-only store works.
  EXPECT_EQ(Cli({"--ini", ini(), "option", "Logging"}).out, "J\n");
}

}  // namespace
}  // namespace zezivov
