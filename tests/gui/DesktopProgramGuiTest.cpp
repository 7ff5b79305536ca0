// The built desktop program as a process: unattended start-up runs end without any person and
// report on stderr.
#include <filesystem>
#include <string>

#include "gui/IniFileReader.h"
#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

class DesktopProgramTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    test::IsolatedTest::SetUp();
    std::filesystem::create_directories(temp() / "store");
  }

  std::string iniPath() const { return temp() / "store/Zezivov.ini"; }

  test::ProcessResult run(const std::vector<std::string>& args) const {
    return test::RunProcess(test::BuiltProgram("zezivov"), args, "",
                            {"QT_QPA_PLATFORM=offscreen"});
  }
};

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

}  // namespace
}  // namespace zezivov
