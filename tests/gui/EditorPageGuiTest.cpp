// The "Edit Profiles" page in a real main window on the offscreen platform, with profiles made
// and read back by zezivov-cli on the same store: loading, saving, renaming, copying, deleting,
// the save offer, the grouped list and the run button.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include "gui/EditorTestSupport.h"
#include "gui/RunWindows.h"
#include "host/SyncStatusForm.h"
#include "settings/ProfileFields.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsStore.h"

namespace zezivov {
namespace {

using test::EditorTest;

// Records the profile it is handed instead of running it.
class RecordingRunner : public EditorRunner {
 public:
  // Keeps a reference to the caller's vector, which must outlive the runner.
  explicit RecordingRunner(std::vector<tSettingsProfile>& runs) : runs_(runs) {}
  // Stores a copy of the profile exactly as the page hands it over and reports that there was
  // nothing to do; the bool is ignored.
  RunOutcome Run(tSettingsProfile& profile, bool) override {
    runs_.push_back(profile);
    return RunOutcome::kNothingToDo;
  }

 private:
  std::vector<tSettingsProfile>& runs_;
};

class EditorPageTest : public EditorTest {
 protected:
  void clickButton(const char* name) { QTest::mouseClick(page().button(name), Qt::LeftButton); }
  // Matches captions, not profile names: grouped children show only the rest of the name, such as
  // "docs". Making the item current loads its profile, and may raise the save offer first.
  void select(const std::string& caption) {
    const QList<QTreeWidgetItem*> found = page().profileList()->findItems(
        QString::fromStdString(caption), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << caption;
    page().profileList()->setCurrentItem(found.first());
  }
  std::string field(const std::string& profile, const std::string& name) {
    // Searches the output of `fields` for a line starting with "name=", such as "\nLeftPath=".
    const std::string all = cli({"fields", profile});
    const size_t at = all.find("\n" + name + "=");
    // Missing fields read as "(none)", which the new-profile test relies on.
    if (at == std::string::npos) return "(none)";
    // Skips the newline, the name and the '=': for "\nLeftPath=" at position p the value starts at
    // p + 10.
    const size_t start = at + name.size() + 2;
    return all.substr(start, all.find('\n', start) - start);
  }
  // One stored profile name per line.
  std::string listed() { return cli({"list"}); }
};

TEST_F(EditorPageTest, FieldsWithoutAControlSurviveLoadingSavingAndRunning) {
  newProfile("Medium");
  std::vector<std::string> set = {"set", "Medium"};
  // Every field without a control is set away from its new-profile value, so a field the page
  // drops or resets would show up in the comparison.
  set.insert(set.end(), test::kFieldsWithoutControl.begin(), test::kFieldsWithoutControl.end());
  cli(set);
  const std::string before = cli({"fields", "Medium"});
  open("Medium");
  ASSERT_EQ(page().currentProfileName(), "Medium");
  EXPECT_FALSE(page().contentChanged());
  std::vector<tSettingsProfile> runs;
  page().setRunner(std::make_unique<RecordingRunner>(runs));
  // Run first, then save, so that both the profile handed to the runner and the stored one go
  // through the page.
  clickButton("btRun");
  clickButton("btSave");
  EXPECT_TRUE(questions().asked.empty());
  close();
  EXPECT_EQ(cli({"fields", "Medium"}), before);
  ASSERT_EQ(runs.size(), 1u);
  tSettingsProfile stored("Medium");
  ASSERT_TRUE(OpenSettingsFile(iniPath()) && LoadProfile(stored));
  // The profile handed to the runner must carry every field just as the store does, including
  // those without a control.
  for (const ProfileField& f : ProfileFields()) {
    EXPECT_EQ(FieldValueText(f, runs[0]), FieldValueText(f, stored)) << f.name;
  }
}

TEST_F(EditorPageTest, ANewNameInTheNameFieldRenamesOnSave) {
  newProfile("A");
  // A field without a control, used to check that renaming keeps it.
  cli({"set", "A", "Weekdays=-----SS"});
  const std::string left = field("A", "LeftPath");
  open("A");
  QTest::keyClicks(page().nameEdit(), "nother");  // "Another"
  EXPECT_TRUE(page().contentChanged());
  clickButton("btSave");
  EXPECT_EQ(page().currentProfileName(), "Another");
  close();
  // Renaming replaces the old name; the list holds "Another" alone.
  EXPECT_EQ(listed(), "Another\n");
  EXPECT_EQ(field("Another", "LeftPath"), left);
  EXPECT_EQ(field("Another", "Weekdays"), "-----SS");
}

TEST_F(EditorPageTest, SaveAsOntoAStoredNameOverwritesItWithoutAQuestion) {
  newProfile("A");
  newProfile("C");
  open("A");
  // Each input is a pair whose first element cancels the prompt when true (see the cancel test);
  // here "C" is given.
  questions().inputs = {{false, "C"}};
  clickButton("btSaveAs");
  // The name prompt is the only question; no overwrite question comes before C is replaced.
  EXPECT_EQ(questions().asked, std::vector<std::string>{"Please enter new name for this profile:"});
  close();
  EXPECT_EQ(field("C", "LeftPath"), field("A", "LeftPath"));
  EXPECT_EQ(listed(), "A\nC\n");
}

TEST_F(EditorPageTest, ACanceledRenameLeavesTheStoredProfile) {
  newProfile("A");
  const std::string before = cli({"fields", "A"});
  open("A");
  questions().inputs = {{true, ""}};
  clickButton("btRename");
  close();
  EXPECT_EQ(listed(), "A\n");
  EXPECT_EQ(cli({"fields", "A"}), before);
}

TEST_F(EditorPageTest, ARenameOntoAnotherStoredProfileIsRefusedAndKeepsBoth) {
  newProfile("A");
  newProfile("C");
  const std::string a = cli({"fields", "A"});
  const std::string c = cli({"fields", "C"});
  open("A");
  questions().inputs = {{false, "C"}};
  clickButton("btRename");
  // The rename is refused with a warning, the page keeps A, and both stored profiles stay
  // unchanged.
  EXPECT_EQ(warnings(), std::vector<std::string>{"a profile \"C\" exists already"});
  EXPECT_EQ(page().currentProfileName(), "A");
  close();
  EXPECT_EQ(cli({"fields", "A"}), a);
  EXPECT_EQ(cli({"fields", "C"}), c);
}

TEST_F(EditorPageTest, ANameWithAnEqualSignIsAskedAgain) {
  newProfile("A");
  open("A");
  // The first name is refused and asked again; the second is trimmed to "Renamed".
  questions().inputs = {{false, "x=y"}, {false, "  Renamed  "}};
  clickButton("btRename");
  EXPECT_EQ(warnings(),
            std::vector<std::string>{"The profile name must not contain any equal signs."});
  EXPECT_EQ(page().currentProfileName(), "Renamed");
  close();
  EXPECT_EQ(listed(), "Renamed\n");
}

TEST_F(EditorPageTest, SwitchingProfilesOffersToSaveChanges) {
  newProfile("A");
  newProfile("B");
  // 0 answers No and 1 answers Yes to the save offer.
  for (const int answer : {0, 1}) {
    SCOPED_TRACE(answer == 1 ? "Yes" : "No");
    open("A");
    // Toggling a checkbox makes the page's content changed, which raises the offer when another
    // profile is selected.
    control<QCheckBox>("cbIgnore2Secs")->click();
    questions().answers = {answer};
    select("B");
    EXPECT_EQ(questions().asked.back(), "Save changes to current profile \"A\" ?");
    EXPECT_EQ(page().currentProfileName(), "B");
    close();
    // Only the Yes answer stores the toggled value.
    EXPECT_EQ(field("A", "Ignore2Secs"), answer == 1 ? "J" : "N");
    questions().asked.clear();
  }
}

TEST_F(EditorPageTest, DeleteAsksAndLoadsTheSecondEntry) {
  newProfile("A");
  newProfile("B");
  newProfile("C");
  open("A");
  questions().answers = {1};
  clickButton("btDelete");
  EXPECT_EQ(questions().asked, std::vector<std::string>{"Delete profile \"A\" ?"});
  // After A is deleted the page shows C, the second of the remaining B and C.
  EXPECT_EQ(page().currentProfileName(), "C");
  close();
  EXPECT_EQ(listed(), "B\nC\n");
}

TEST_F(EditorPageTest, ANewEmptyProfileIsSavedUnderTheNameAsked) {
  newProfile("A");
  open("A");
  // For New, answer 1 gives an empty profile; the copy test answers 2 and gets a copy of the shown
  // profile.
  questions().answers = {1};
  clickButton("btNew");
  EXPECT_EQ(page().nameEdit()->text(), "");
  EXPECT_EQ(control<QLineEdit>("edFileMasks")->text(), "(all)");
  EXPECT_TRUE(control<QCheckBox>("cbLeftToRight")->isChecked());
  control<QLineEdit>("edLeftPath")->setText(QString::fromStdString(temp() / "l"));
  control<QLineEdit>("edRightPath")->setText(QString::fromStdString(temp() / "r"));
  // A new profile has no name yet, so saving asks for one.
  questions().inputs = {{false, "Fresh"}};
  clickButton("btSave");
  close();
  // An empty profile stores no ExcludeMasks entry at all, while MediumPathMode is written as 2.
  EXPECT_EQ(field("Fresh", "ExcludeMasks"), "(none)");
  EXPECT_EQ(field("Fresh", "MediumPathMode"), "2");
}

TEST_F(EditorPageTest, ACopyOfTheShownProfileKeepsItsSettingsButNotItsRunState) {
  newProfile("A");
  // Weekdays is a setting; MediumState and LastRun are run state.
  cli({"set", "A", "Weekdays=M------", "MediumState=2", "LastRun=2024-01-02 03:04:05"});
  open("A");
  questions().answers = {2};
  clickButton("btNew");
  questions().inputs = {{false, "Copy"}};
  clickButton("btSaveAs");
  close();
  EXPECT_EQ(field("Copy", "Weekdays"), "M------");
  EXPECT_EQ(field("Copy", "LeftPath"), field("A", "LeftPath"));
  // The copy keeps the settings, but its run state goes back to new-profile values.
  EXPECT_EQ(field("Copy", "MediumState"), "0");
  EXPECT_EQ(field("Copy", "LastRun"), "1899-12-30 00:00:00");
}

TEST_F(EditorPageTest, TheListGroupsByFirstWordAndAGroupLoadsItsFirstProfile) {
  for (const char* name : {"Work docs", "Home", "Work: mail", "Solo (one)"}) newProfile(name);
  open("Home");
  QTreeWidget* list = page().profileList();
  // Profiles sharing a first word form one group: "Work docs" and "Work: mail" go under Work, and
  // a lone "Solo (one)" stays one item with its full name.
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Work");
  EXPECT_EQ(list->topLevelItem(0)->child(0)->text(0), "docs");
  EXPECT_EQ(list->topLevelItem(0)->child(1)->text(0), "mail");
  // The child shows the name without its first word and colon; the full name is in the tooltip.
  EXPECT_EQ(list->topLevelItem(0)->child(1)->toolTip(0), "Work: mail");
  EXPECT_EQ(list->topLevelItem(2)->text(0), "Solo (one)");
  // Selecting a group loads its first child's profile.
  list->setCurrentItem(list->topLevelItem(0));
  EXPECT_EQ(page().currentProfileName(), "Work docs");
}

TEST_F(EditorPageTest, RunGoesThroughTheReviewAfterThePathsAreChecked) {
  newProfile("A");
  open("A");
  {
    // Answers the review and closes the results only while in scope, so the later runs in this
    // test get no automatic answers.
    test::RunWindowsAnswerer answerer;
    clickButton("btRun");
    EXPECT_EQ(answerer.reviewsAnswered, 1);
    EXPECT_EQ(answerer.resultsClosed, 1);
    // The review shows one file to copy from left to right.
    EXPECT_TRUE(answerer.shownLeftToRight.startsWith("1 ("));
  }
  EXPECT_EQ(test::ReadFile(temp() / "trees/A/right/a.txt"), "a");
  EXPECT_EQ(test::ReadFile(temp() / "trees/A/left/b.txt"), "b");
  EXPECT_EQ(ReviewWindow(), nullptr);
  // A path of blanks counts as missing; the right path is reported first while the left one is
  // still set.
  control<QLineEdit>("edRightPath")->setText("  ");
  clickButton("btRun");
  EXPECT_EQ(warnings().back(), "Please specify a right hand path");
  control<QLineEdit>("edLeftPath")->setText("");
  clickButton("btRun");
  EXPECT_EQ(warnings().back(), "Please specify a left hand path");
  // No run inside a run.
  const size_t asked = questions().asked.size();
  // While a run is in progress the Run button starts nothing and asks nothing.
  window().SetRunInProgress(true);
  clickButton("btRun");
  EXPECT_EQ(questions().asked.size(), asked);
  window().SetRunInProgress(false);
}

TEST_F(EditorPageTest, CancelInTheReviewCopiesNothing) {
  newProfile("A");
  open("A");
  // false cancels the review, so no results window follows and neither file is copied.
  test::RunWindowsAnswerer answerer(false);
  clickButton("btRun");
  EXPECT_EQ(answerer.reviewsAnswered, 1);
  EXPECT_EQ(answerer.resultsClosed, 0);
  EXPECT_FALSE(test::FileExists(temp() / "trees/A/right/a.txt"));
  EXPECT_FALSE(test::FileExists(temp() / "trees/A/left/b.txt"));
}

TEST_F(EditorPageTest, ExtensionsRemovedInTheReviewAreStoredOnceAndThePreviewStillRuns) {
  newProfile("A");
  // Together with a.txt and b.txt the review lists six rows; ".a;b" is an extension the warning
  // below says cannot be stored.
  for (const char* name : {"w.a;b", "x.tmp", "y.tmp", "z.tmp"}) {
    test::WriteFile(temp() / ("trees/A/left/" + std::string(name)), "t");
  }
  open("A");
  questions().answers = {1};  // store the exclusions
  QTimer review;
  int removed = -1;
  // Polls every 10 ms because clickButton does not return until the modal review closes; it acts
  // once the review is visible and has no result yet.
  QObject::connect(&review, &QTimer::timeout, [&] {
    TFSyncStatus* w = ReviewWindow();
    if (w == nullptr || !w->isVisible() || w->modalResult() != 0) return;
    w->selectRows(3, 6);
    QApplication::setActiveWindow(w);
    QTest::keyClick(w->grid(), Qt::Key_F5, Qt::ControlModifier);
    // Counts removed rows against the six: Ctrl+F5 on the selection is expected to drop four.
    removed = 6 - w->editor().RowCount();
    // Cancel after the removal: no copy happens, yet the exclusions are still offered and stored.
    w->cancelButton()->click();
  });
  review.start(10);
  clickButton("btRun");
  review.stop();
  EXPECT_EQ(removed, 4);
  EXPECT_EQ(warnings(), std::vector<std::string>{
                            "These extensions were removed from the list but cannot be stored as "
                            "exclusions: \".a;b\""});
  // The three .tmp files yield a single *.tmp mask.
  EXPECT_EQ(field("A", "ExcludeMasks"), "*.tmp");
  // A preview run through the CLI reads the stored mask, and x.tmp does not appear on the right.
  cli({"preview", "A"});
  EXPECT_FALSE(test::FileExists(temp() / "trees/A/right/x.tmp"));
}

TEST_F(EditorPageTest, AnUnattendedStartupRunNeverWaitsAtASaveOffer) {
  newProfile("A");
  // Keeps the unattended run's stderr out of the test output.
  testing::internal::CaptureStderr();
  open("A", {"/RUNX=A", "/U"});
  // Leaves a pending change while the startup run goes on; the run still ends without any
  // question.
  control<QCheckBox>("cbIgnore2Secs")->click();
  QSignalSpy finished(&window(), &TFSyncMain::autostartFinished);
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_FALSE(window().isVisible());
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(questions().asked.empty());
  // The run ends with the window hidden, exit code 0 and the file copied.
  EXPECT_EQ(window().exitCode(), 0);
  EXPECT_EQ(test::ReadFile(temp() / "trees/A/right/a.txt"), "a");
}

}  // namespace
}  // namespace zezivov
