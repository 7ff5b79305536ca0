// The HTML help opened at a help context's anchor, and the message when there is no help file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QWidget>

#include "host/HelpContexts.h"
#include "platform/Shell.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

class HelpContextsTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    questions = std::make_shared<test::ScriptedQuestions>();
    InstallQuestionHost(questions);
    platform::SetWebAddressOpener([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
  }
  void TearDown() override {
    platform::SetWebAddressOpener(nullptr);
    InstallQuestionHost(nullptr);
  }
  std::shared_ptr<test::ScriptedQuestions> questions;
  std::vector<std::string> opened;
};

TEST_F(HelpContextsTest, MissingHelpIsToldAndFoundHelpOpensAtTheAnchor) {
  EXPECT_FALSE(ShowHelp(kReviewWindowHelp));
  ASSERT_EQ(questions->asked.size(), 1u);
  EXPECT_EQ(questions->asked[0],
            "WARNING: The help file was not found: " + temp() / "share/zezivov/help/index.html");
  EXPECT_TRUE(opened.empty());
  test::WriteFile(programFolder() + "/help/index.html", "<html></html>");
  EXPECT_TRUE(ShowHelp(kReviewMenuHelp));
  EXPECT_EQ(opened, std::vector<std::string>{"file://" + programFolder() + "/help/index.html#210"});
}

// The program in the build tree finds the help beside its bin/ folder; the help has a section
// for every context the pages and windows open, and every link inside it leads to a section.
TEST_F(HelpContextsTest, BuildTreeHelpHasASectionForEveryContext) {
  const std::string bin = std::filesystem::path(test::BuiltProgram("zezivov")).parent_path();
  ::setenv("ZEZIVOV_PROGRAM_DIR", bin.c_str(), 1);
  const std::string path = HelpFilePath();
  EXPECT_EQ(path, std::filesystem::path(bin).parent_path().string() + "/help/index.html");
  ASSERT_TRUE(test::FileExists(path));
  const std::string html = test::ReadFile(path);
  std::set<std::string> ids;
  const std::regex id(R"re(\bid="([^"]+)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator();
       ++it) {
    EXPECT_TRUE(ids.insert((*it)[1]).second) << "id used twice: " << (*it)[1];
  }
  for (const int context : {kIntroductionHelp, kEditorHelp, kOverviewHelp, kSchedulerHelp,
                            kOptionsHelp, kReviewWindowHelp, kReviewMenuHelp}) {
    EXPECT_TRUE(ids.contains(std::to_string(context))) << context;
  }
  const std::regex link(R"re(href="#([^"]+)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), link);
       it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(ids.contains((*it)[1])) << "link to no section: #" << (*it)[1];
  }
  EXPECT_TRUE(ShowHelp(kReviewWindowHelp));
  EXPECT_EQ(opened, std::vector<std::string>{"file://" + path + "#200"});
  EXPECT_TRUE(questions->asked.empty());
}

// F1 asks the focused control for its context: its own, else its nearest parent's, else the
// introduction's.
TEST_F(HelpContextsTest, AControlTakesTheContextOfItsNearestParentThatHasOne) {
  QWidget window;
  auto* page = new QWidget(&window);
  auto* group = new QWidget(page);
  auto* edit = new QLineEdit(group);
  auto* other = new QWidget(&window);
  SetHelpContext(&window, kReviewWindowHelp);
  SetHelpContext(page, kOptionsHelp);
  EXPECT_EQ(HelpContextOf(edit), kOptionsHelp);
  EXPECT_EQ(HelpContextOf(other), kReviewWindowHelp);
  SetHelpContext(edit, kReviewMenuHelp);
  EXPECT_EQ(HelpContextOf(edit), kReviewMenuHelp);
  QWidget lone;
  EXPECT_EQ(HelpContextOf(&lone), kIntroductionHelp);
  EXPECT_EQ(HelpContextOf(nullptr), kIntroductionHelp);
}

}  // namespace
}  // namespace zezivov
