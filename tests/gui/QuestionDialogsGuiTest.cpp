// The desktop's question dialogs on the offscreen platform, answered by clicking their buttons:
// what each answer returns, how the dialogs size and place themselves, and the message boxes
// that reach a person through them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "gui/ModalDialogs.h"
#include "host/ChoiceDialog.h"
#include "host/ChoiceGroup.h"
#include "host/DecisionDialog.h"
#include "host/DesktopQuestions.h"
#include "host/DialogPlacement.h"
#include "host/InfoChoiceDialog.h"
#include "host/InputDialog.h"
#include "host/MessageBoxes.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

using test::WhenShown;

// Routes every question through the desktop dialogs, so each ask opens a real window that a
// WhenShown handler answers. The input history is cleared at both ends so remembered answers do
// not leak from one test to the next.
class QuestionDialogsTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    test::IsolatedTest::SetUp();
    InstallQuestionHost(std::make_shared<TDesktopQuestions>());
    ClearInputHistory();
  }
  void TearDown() override {
    InstallQuestionHost(nullptr);
    // Also drops any progress-dialog position a test installed, so later dialogs are placed
    // centred again.
    SetProgressDialogBottomQuery(nullptr);
    ClearInputHistory();
  }
};

// Decide returns 1 for Yes, 0 for No and −1 for Cancel, and LastAnswerCanceled reports whether the
// answer was Cancel. The close box counts as No. Escape acts as Cancel only when Cancel is shown;
// otherwise it gives 0.
TEST_F(QuestionDialogsTest, YesNoCancelAndTheCloseBox) {
  const struct {
    const char* name;
    bool showCancel;
    std::function<void(TFDecision&)> act;
    int answer;
    bool canceled;
  } cases[] = {
      {"Yes", true, [](TFDecision& d) { d.yesButton()->click(); }, 1, false},
      {"No", true, [](TFDecision& d) { d.noButton()->click(); }, 0, false},
      {"Cancel", true, [](TFDecision& d) { d.cancelButton()->click(); }, -1, true},
      {"close box", true, [](TFDecision& d) { d.close(); }, 0, false},
      {"Escape with Cancel", true,
       [](TFDecision& d) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&d, &escape);
       },
       -1, true},
      {"Escape without Cancel", false,
       [](TFDecision& d) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&d, &escape);
       },
       0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler runs while the dialog is open, before Decide returns its answer.
    WhenShown<TFDecision>([&c](TFDecision& d) {
      EXPECT_EQ(d.windowTitle(), "Question");
      EXPECT_EQ(d.cancelButton()->isVisible(), c.showCancel);
      c.act(d);
    });
    EXPECT_EQ(Decide("Overwrite?", false, c.showCancel), c.answer);
    EXPECT_EQ(LastAnswerCanceled(), c.canceled);
  }
}

// The message spans four lines, one of them long, so the dialog grows. Buttons sit 15 px below the
// label and 35 px above the dialog's bottom edge, and the width covers the label plus 5 px. The
// default answer false makes No the default button and gives it the focus.
TEST_F(QuestionDialogsTest, ALongMessageGrowsTheDialogAndTheDefaultAnswerHasTheFocus) {
  WhenShown<TFDecision>([](TFDecision& d) {
    const QRect label = d.messageLabel()->geometry();
    EXPECT_EQ(d.yesButton()->y(), label.bottom() + 1 + 15);
    EXPECT_GT(d.height(), 74);
    EXPECT_GE(d.width(), label.right() + 1 + 5);
    EXPECT_EQ(d.yesButton()->y(), d.height() - 35);
    EXPECT_TRUE(d.noButton()->isDefault());
    EXPECT_EQ(d.focusWidget(), d.noButton());
    d.noButton()->click();
  });
  EXPECT_FALSE(AskYesNo("First line\nsecond line\nthird line\nand a rather longer fourth line "
                        "that makes it wider than the dialog was designed",
                        false, false));
}

TEST_F(QuestionDialogsTest, DecisionDialogAppearsBelowAVisibleProgressDialog) {
  // A first ask with no progress query records the centred top, which serves as a reference for
  // the second placement.
  int centredTop = 0;
  WhenShown<TFDecision>([&](TFDecision& d) {
    centredTop = d.frameGeometry().top();
    d.yesButton()->click();
  });
  ASSERT_TRUE(AskYesNo("Go on?", true, false));
  const int progressBottom = centredTop + 40;
  // Reports a progress dialog whose bottom edge is 40 px below that centred top. The next dialog
  // must open 10 px under it.
  SetProgressDialogBottomQuery([progressBottom]() -> std::optional<int> { return progressBottom; });
  WhenShown<TFDecision>([&](TFDecision& d) {
    EXPECT_EQ(d.frameGeometry().top(), progressBottom + 10);
    d.yesButton()->click();
  });
  EXPECT_TRUE(AskYesNo("Go on?", true, false));
}

// Up to five items appear as radio buttons and six or more as a list. Both the default and the
// answer are 1-based: default 2 selects button(1), clicking button(3) returns 4, and a rejected
// dialog returns 0.
TEST_F(QuestionDialogsTest, FiveChoicesAreRadioButtonsSixAList) {
  WhenShown<TFChoice>([](TFChoice& d) {
    EXPECT_EQ(d.windowTitle(), "Synchronizer");
    EXPECT_TRUE(d.choiceGroup()->isVisible());
    EXPECT_FALSE(d.choiceList()->isVisible());
    EXPECT_EQ(d.choiceGroup()->title(), " Choices ");
    ASSERT_EQ(d.choiceGroup()->count(), 5);
    EXPECT_TRUE(d.choiceGroup()->button(1)->isChecked());  // the default, item 2
    d.choiceGroup()->button(3)->click();
    d.okButton()->click();
  });
  EXPECT_EQ(ChooseOption("Which?", {"a", "b", "c", "d", "e"}, 2), 4);
  WhenShown<TFChoice>([](TFChoice& d) {
    EXPECT_FALSE(d.choiceGroup()->isVisible());
    EXPECT_TRUE(d.choiceList()->isVisible());
    EXPECT_EQ(d.choiceList()->count(), 6);
    d.choiceList()->setCurrentRow(5);
    d.okButton()->click();
  });
  EXPECT_EQ(ChooseOption("Which?", {"a", "b", "c", "d", "e", "f"}, 1), 6);
  WhenShown<TFChoice>([](TFChoice& d) { d.reject(); });
  EXPECT_EQ(ChooseOption("Which?", {"a", "b"}, 1), 0);
}

// The group widens to fit a 120-character item plus 40 px. The next dialog, with short items,
// keeps that width instead of shrinking.
TEST_F(QuestionDialogsTest, TheChoiceDialogWidensToItsItemsAndNeverNarrows) {
  int wide = 0;
  WhenShown<TFChoice>([&](TFChoice& d) {
    wide = d.width();
    EXPECT_GE(d.choiceGroup()->width(),
              d.fontMetrics().horizontalAdvance(QString(120, 'W')) + 40);
    d.okButton()->click();
  });
  ChooseOption("Which?", {std::string(120, 'W'), "b"}, 1);
  WhenShown<TFChoice>([&](TFChoice& d) {
    EXPECT_EQ(d.width(), wide);
    d.okButton()->click();
  });
  EXPECT_EQ(ChooseOption("Which?", {"a", "b"}, 1), 1);
}

// Ticking the disable box selects the last item, and the answer is then one more than the item
// count: 4 for three items. Picking another item unticks the box. An empty source list blanks the
// source heading and names the other side "Target File". The second and third info entries are
// shown in swapped order.
TEST_F(QuestionDialogsTest, InfoChoiceWithTheDisableBoxAnswersOneMoreThanItsItems) {
  WhenShown<TFInfoChoice>([](TFInfoChoice& d) {
    EXPECT_FALSE(d.disableBox()->isChecked());
    EXPECT_EQ(d.sourceHeading()->text(), "");
    EXPECT_EQ(d.destHeading()->text(), "Target File");
    EXPECT_EQ(d.destLines()->text(), "/data/a.txt\n12 KB\n2024-03-15");
    d.disableBox()->click();
    EXPECT_TRUE(d.choiceGroup()->button(2)->isChecked());  // ticking selects the last item
    d.okButton()->click();
  });
  EXPECT_EQ(ChooseWithInfo("Delete?", {"Yes", "No", "No, never"}, 1, {},
                           {"/data/a.txt", "2024-03-15", "12 KB"}),
            4);
  WhenShown<TFInfoChoice>([](TFInfoChoice& d) {
    EXPECT_FALSE(d.disableBox()->isChecked());  // unticked whenever shown
    EXPECT_EQ(d.sourceHeading()->text(), "Source File");
    EXPECT_EQ(d.destHeading()->text(), "Destination File");
    d.disableBox()->click();
    d.choiceGroup()->button(0)->click();  // another item unticks the box
    EXPECT_FALSE(d.disableBox()->isChecked());
    d.okButton()->click();
  });
  // With both file infos given, the headings read "Source File" and "Destination File".
  EXPECT_EQ(ChooseWithInfo("Overwrite?", {"Yes", "No"}, 2, {"/s", "d", "1"}, {"/t", "d", "2"}), 1);
}

// Each prompt keeps its own history. A repeated answer is listed once, in the order first given,
// and answers to other prompts are not offered.
TEST_F(QuestionDialogsTest, InputOffersTheAnswersToTheSamePromptOnce) {
  auto answer = [](const char* prompt, const char* text) {
    WhenShown<TfGetInput>([text](TfGetInput& d) {
      d.inputBox()->setEditText(text);
      d.okButton()->click();
    });
    return AskInput(prompt, 60, "");
  };
  answer("Name:", "first");
  answer("Other:", "elsewhere");
  answer("Name:", "first");
  answer("Name:", "second");
  WhenShown<TfGetInput>([](TfGetInput& d) {
    EXPECT_EQ(d.windowTitle(), "Please specify:");
    ASSERT_EQ(d.inputBox()->count(), 2);
    EXPECT_EQ(d.inputBox()->itemText(0), "first");
    EXPECT_EQ(d.inputBox()->itemText(1), "second");
    // The proposal fills the edit text without being added to the list.
    EXPECT_EQ(d.inputBox()->currentText(), "proposal");
    // Up with no entry selected goes to the last one, Down from the last to the first.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(d.inputBox()->lineEdit(), &up);
    EXPECT_EQ(d.inputBox()->currentText(), "second");
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(d.inputBox()->lineEdit(), &down);
    EXPECT_EQ(d.inputBox()->currentText(), "first");
    d.reject();
  });
  // Canceling returns an empty text, not the proposal, with canceled set.
  const InputAnswer canceled = AskInput("Name:", 60, "proposal");
  EXPECT_TRUE(canceled.canceled);
  EXPECT_EQ(canceled.text, "");
}

// Each MessageIcon maps to a QMessageBox icon and the caption becomes the window title.
// AskYesNoBox uses the decision dialog titled with its caption, and Yes returns true.
TEST_F(QuestionDialogsTest, MessageBoxesShowTheirTitleAndIcon) {
  const struct {
    const char* caption;
    MessageIcon icon;
    QMessageBox::Icon shown;
  } cases[] = {
      {"Zezivov", MessageIcon::kWarning, QMessageBox::Warning},
      {"Warning", MessageIcon::kError, QMessageBox::Critical},
  };
  for (const auto& c : cases) {
    WhenShown<QMessageBox>([&c](QMessageBox& box) {
      EXPECT_EQ(box.windowTitle(), c.caption);
      EXPECT_EQ(box.icon(), c.shown);
      EXPECT_EQ(box.text(), "Could not write to INI file.");
      box.accept();
    });
    ShowMessageBox("Could not write to INI file.", c.caption, c.icon);
  }
  WhenShown<TFDecision>([](TFDecision& d) {
    EXPECT_EQ(d.windowTitle(), "Uninstalling Zezivov");
    d.yesButton()->click();
  });
  EXPECT_TRUE(AskYesNoBox("Remove?", "Uninstalling Zezivov"));
}

}  // namespace
}  // namespace zezivov
