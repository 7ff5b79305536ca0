// The HTML help opened at a help context's anchor, and the message when there is no help file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/HelpContexts.h"
#include "platform/Shell.h"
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
  EXPECT_FALSE(ShowHelpContext(kReviewWindowHelp));
  ASSERT_EQ(questions->asked.size(), 1u);
  EXPECT_EQ(questions->asked[0],
            "WARNING: The help file was not found: " + programFolder() +
                "/../share/zezivov/help/index.html");
  EXPECT_TRUE(opened.empty());
  test::WriteFile(programFolder() + "/help/index.html", "<html></html>");
  EXPECT_TRUE(ShowHelpContext(kReviewMenuHelp));
  EXPECT_EQ(opened, std::vector<std::string>{"file://" + programFolder() + "/help/index.html#210"});
}

}  // namespace
}  // namespace zezivov
