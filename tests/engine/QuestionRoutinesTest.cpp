/*
 * Checks the question routines through a scripted host installed as a global. It covers how Cancel
 * is told apart from No, what each routine returns without a host or during an unattended run, how
 * out-of-range choices become a cancel, and the input history offered for repeated prompts. SetUp
 * and TearDown install the host and clear the history around each test, because both are
 * process-wide and would otherwise carry answers into the next test. The host hands out its queued
 * answers in call order, so each test scripts them in the order its calls use them.
 */
#include <gtest/gtest.h>

#include "engine/QuestionRoutines.h"
#include "support/ScriptedQuestions.h"

namespace zezivov {
namespace {

class QuestionRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_shared<test::ScriptedQuestions>();
    InstallQuestionHost(host_);
    ClearInputHistory();
  }
  void TearDown() override {
    InstallQuestionHost(nullptr);
    ClearInputHistory();
  }
  std::shared_ptr<test::ScriptedQuestions> host_;
};

TEST_F(QuestionRoutinesTest, CancelIsToldApartFromNo) {
  // -1 makes AskYesNo return false with LastAnswerCanceled set, 0 returns false without it, and 1
  // returns true.
  host_->answers = {-1, 0, 1};
  EXPECT_FALSE(AskYesNo("Overwrite?", false, true));
  EXPECT_TRUE(LastAnswerCanceled());
  EXPECT_FALSE(AskYesNo("Overwrite?", false, true));
  EXPECT_FALSE(LastAnswerCanceled());
  EXPECT_TRUE(AskYesNo("Overwrite?", false, true));
  EXPECT_FALSE(LastAnswerCanceled());
  // Without a caption argument, the dialog is titled "Question".
  EXPECT_EQ(host_->captions[0], "Question");
}

TEST_F(QuestionRoutinesTest, HiddenCancelButtonCannotAnswerCancel) {
  // With the third argument false no Cancel is offered, so a -1 from the host comes back as 0 and
  // marks no cancel.
  host_->answers = {-1};
  EXPECT_EQ(Decide("Sure?", false, false, "Title"), 0);
  EXPECT_FALSE(LastAnswerCanceled());
  EXPECT_EQ(host_->captions[0], "Title");
}

TEST_F(QuestionRoutinesTest, WithoutAHostNothingIsAgreedTo) {
  // Without a host, every call refuses: Decide gives -1 when Cancel is offered and 0 otherwise,
  // ChooseOption gives 0, and AskInput reports a cancel.
  InstallQuestionHost(nullptr);
  EXPECT_EQ(Decide("Delete?", true, true), -1);
  EXPECT_EQ(Decide("Delete?", true, false), 0);
  EXPECT_EQ(ChooseOption("Which?", {"a", "b"}, 1), 0);
  EXPECT_TRUE(AskInput("Name:", 10, "x").canceled);
}

TEST_F(QuestionRoutinesTest, ChoiceAnswersOutsideTheItemsMeanCancel) {
  // 2 lies within the three items and is returned. 7 lies outside them and becomes 0.
  host_->answers = {2, 7, 3, 4};
  EXPECT_EQ(ChooseOption("Which?", {"a", "b", "c"}, 1, MessageEmphasis::kBoldDarkRed), 2);
  EXPECT_EQ(ChooseOption("Which?", {"a", "b", "c"}, 1), 0);
  EXPECT_EQ(host_->emphases[0], MessageEmphasis::kBoldDarkRed);
  // One more than the items: the "disable this warning" box was ticked.
  EXPECT_EQ(ChooseWithInfo("Overwrite?", {"Yes", "No"}, 1, {}, {}), 3);
  // 4 is two past the two items, so it counts as a cancel and gives 0.
  EXPECT_EQ(ChooseWithInfo("Overwrite?", {"Yes", "No"}, 1, {}, {}), 0);
}

TEST_F(QuestionRoutinesTest, InputHistoryOffersEarlierAnswersToTheSamePromptOnce) {
  // The third "Label:" is offered the first two answers. The fifth is offered them again, so the
  // repeated "one" was stored once. The sixth call, with its own prompt, sees only "x". The
  // history ends with three entries.
  host_->inputs = {{false, "one"}, {false, "two"}, {false, "one"}, {false, "x"}, {true, ""}, {}};
  AskInput("Label:", 50, "");
  AskInput("Label:", 50, "");
  AskInput("Label:", 50, "");
  AskInput("label:", 50, "");  // another prompt: the comparison is exact
  InputAnswer canceled = AskInput("Label:", 50, "");
  AskInput("label:", 50, "");
  EXPECT_TRUE(canceled.canceled);
  // A canceled input returns empty text rather than the scripted or default text.
  EXPECT_EQ(canceled.text, "");
  ASSERT_EQ(host_->offered.size(), 6u);
  EXPECT_EQ(host_->offered[2], (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(host_->offered[4], (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(host_->offered[5], (std::vector<std::string>{"x"}));
  EXPECT_EQ(InputHistory().size(), 3u);
}

TEST_F(QuestionRoutinesTest, InputIsCutToItsLongestLength) {
  host_->inputs = {{false, "abcdef"}};
  // The length limit of 3 cuts "abcdef" to "abc".
  EXPECT_EQ(AskInput("Name:", 3, "").text, "abc");
}

TEST_F(QuestionRoutinesTest, OverfullHistoryWarnsOnCancelAndAtTheEnd) {
  // Enough distinct answers are given to overfill the history before the checked question.
  host_->inputs.assign(100001, {false, ""});
  for (int i = 0; i < 100001; ++i) {
    host_->inputs[static_cast<size_t>(i)].text = std::to_string(i);
  }
  // Distinct prompts keep the offered lists empty; only the total number of answers counts.
  for (int i = 0; i < 100001; ++i) AskInput("p" + std::to_string(i), 10, "");
  host_->offered.clear();
  host_->asked.clear();
  host_->inputs = {{true, ""}};
  AskInput("p", 10, "");
  // Once the history is overfull, one canceled input shows its prompt and then the warning twice:
  // once on the cancel and once at the end.
  EXPECT_EQ(host_->asked, (std::vector<std::string>{"p", "WARNING: Fehler im Puffer",
                                                    "WARNING: Fehler im Puffer"}));
}

TEST_F(QuestionRoutinesTest, NobodyIsAskedDuringAnUnattendedRun) {
  host_->answers = {1, 1, 1};
  host_->inputs = {{false, "typed"}};
  {
    // While the guard lives, each routine returns its refusing answer without reaching the host,
    // and ShowWarning stays silent too.
    UnattendedQuestions unattended;
    EXPECT_TRUE(QuestionsSuppressed());
    EXPECT_FALSE(AskYesNo("Delete 5 files?", true, false));
    EXPECT_EQ(Decide("Overwrite?", true, true), -1);
    EXPECT_EQ(ChooseOption("Move?", {"a", "b"}, 2), 0);
    EXPECT_TRUE(AskInput("Name:", 10, "x").canceled);
    ShowWarning("Careful");
  }
  EXPECT_TRUE(host_->asked.empty());
  // Leaving the scope restores asking, and the next AskYesNo uses the first scripted 1.
  EXPECT_FALSE(QuestionsSuppressed());
  EXPECT_TRUE(AskYesNo("Now?", false, false));
}

// Records every switch, so a test can see that a stopped timer is never touched.
class FakeScheduler : public SchedulerPause {
 public:
  bool enabled = true;
  std::vector<bool> changes;
  bool TimerEnabled() const override { return enabled; }
  void SetTimerEnabled(bool on) override {
    enabled = on;
    changes.push_back(on);
  }
};

TEST_F(QuestionRoutinesTest, PausingWrappersStopTheTimerOnlyWhileAsking) {
  FakeScheduler scheduler;
  bool enabledWhileAsking = true;
  // The probe records the timer state at the moment Decide reaches the host.
  struct Probe : test::ScriptedQuestions {
    FakeScheduler* scheduler;
    bool* seen;
    int Decide(const std::string& m, bool d, bool c, const std::string& t) override {
      *seen = scheduler->enabled;
      return ScriptedQuestions::Decide(m, d, c, t);
    }
  };
  auto probe = std::make_shared<Probe>();
  probe->scheduler = &scheduler;
  probe->seen = &enabledWhileAsking;
  probe->answers = {1};
  InstallQuestionHost(probe);
  // The timer is off while the question is asked and on again afterwards, because it was on
  // before.
  EXPECT_EQ(DecidePausingScheduler(&scheduler, "Run?", true, false), 1);
  EXPECT_FALSE(enabledWhileAsking);
  EXPECT_TRUE(scheduler.enabled);

  scheduler.enabled = false;
  scheduler.changes.clear();
  WarnPausingScheduler(&scheduler, "Careful");
  EXPECT_TRUE(scheduler.changes.empty());  // a stopped scheduler stays stopped
  // A null scheduler must be accepted by the wrapper.
  WarnPausingScheduler(nullptr, "No scheduler");
}

}  // namespace
}  // namespace zezivov
