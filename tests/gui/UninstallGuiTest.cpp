// "/uninstall": the Yes/No question, what Yes removes, and the exit code 1 either way.
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopProgram.h"
#include "gui/ScriptedMessages.h"
#include "platform/Registry.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

// Key that SetUp fills with two values and that a Yes answer must delete as a whole, while other
// keys stay.
constexpr const char* kKey = "Software\\Zezivov";

// Each test starts from a known state: two values under kKey, one value under an unrelated key,
// and an INI file in the program folder, so that each test can check what the uninstall removed
// and what it left alone.
class UninstallTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    test::IsolatedTest::SetUp();
    // A write returns 0 on success; if the setup fails, the test stops here instead of giving
    // misleading results later.
    ASSERT_EQ(platform::RegistryWriteValue(kKey, "Preferences", "1"), 0u);
    ASSERT_EQ(platform::RegistryWriteValue(kKey, "opt_Docs", "x"), 0u);
    // A neighbouring key that must survive, which shows the deletion reaches only kKey.
    ASSERT_EQ(platform::RegistryWriteValue("Software\\Other", "Keep", "y"), 0u);
    test::WriteFile(iniPath(), iniContent());
  }

  std::string iniPath() const { return programFolder() + "/Zezivov.ini"; }
  static std::string iniContent() { return "[Profiles]\nopt_Docs=x\n"; }

  // Builds argv as a real process start would: the program name first, then the arguments, then a
  // terminating null pointer that argc does not count; the char pointers point into args, which
  // lives until the call returns.
  static int runProgram(std::vector<std::string> args) {
    args.insert(args.begin(), "zezivov");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    return RunDesktopProgram(argc, argv.data());
  }
};

TEST_F(UninstallTest, YesRemovesTheRegistryKeyButNoIniFile) {
  // The scripted box answers the single Yes/No question with Yes.
  test::ScriptedMessages messages({true});
  // The uninstall run ends with exit code 1 whatever the answer; the next test checks the same for
  // No.
  EXPECT_EQ(runProgram({"/uninstall"}), 1);
  ASSERT_EQ(messages.requests().size(), 1u);
  const test::MessageRequest& question = messages.requests()[0];
  EXPECT_TRUE(question.yesNo);
  EXPECT_EQ(question.caption, "Uninstalling Zezivov");
  EXPECT_EQ(question.text,
            "Would you like to also remove all of the saved profiles and settings from the "
            "registry?");
  EXPECT_FALSE(platform::RegistryKeyExists(kKey));
  EXPECT_EQ(platform::RegistryReadValue("Software\\Other", "Keep"), "y");
  // The INI file comes through unchanged, because the uninstall clears only the registry.
  EXPECT_EQ(test::ReadFile(iniPath()), iniContent());
}

TEST_F(UninstallTest, NoKeepsEverything) {
  test::ScriptedMessages messages({false});
  // The question is also asked when /AUTOSTART comes with /uninstall, as the one request checked
  // below shows.
  EXPECT_EQ(runProgram({"/uninstall", "/AUTOSTART"}), 1);
  EXPECT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(platform::RegistryReadValue(kKey, "Preferences"), "1");
  EXPECT_EQ(platform::RegistryReadValue(kKey, "opt_Docs"), "x");
  EXPECT_EQ(test::ReadFile(iniPath()), iniContent());
}

TEST_F(UninstallTest, YesWithoutAStoredKeyStillEndsWithOne) {
  // With the key removed beforehand, a Yes answer has nothing to delete and the exit code must
  // still be 1.
  ASSERT_EQ(platform::RegistryDeleteKey(kKey), 0u);
  test::ScriptedMessages messages({true});
  EXPECT_EQ(runProgram({"/uninstall"}), 1);
  EXPECT_FALSE(platform::RegistryKeyExists(kKey));
}

TEST_F(UninstallTest, OverlongIniPathIsRefusedWithAMessage) {
  test::ScriptedMessages messages;
  // "/" plus 300 letters makes 301 characters, one more than the limit named in the message.
  const std::string longPath = "/" + std::string(300, 'a');
  EXPECT_EQ(runProgram({"/INI=" + longPath}), kRefusedCommandLineExitCode);
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].text,
            "The INI file path given with /INI= is longer than 300 characters.");
  EXPECT_EQ(messages.requests()[0].caption, "Zezivov");
  // Nothing exists under the first 300 characters, so the path was refused rather than cut short
  // and used.
  EXPECT_FALSE(test::FileExists(longPath.substr(0, 300)));
}

}  // namespace
}  // namespace zezivov
