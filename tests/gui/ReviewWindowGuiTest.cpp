// The review window on the offscreen platform: its first filters by direction, the keys of its
// menu on a real tree, the counters its labels show, and the buttons' results.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/decide/ActionDecision.h"
#include "engine/decide/ReviewCounting.h"
#include "host/ReviewModel.h"
#include "host/SyncStatusForm.h"
#include "support/ReviewTree.h"
#include "support/RecordingProfile.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {



// Fixture for the review window: each test builds a file tree under temp()/tree, and the profile
// syncs its two sides in both directions unless a test changes the flags.
class ReviewWindowTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    // The scripted question host answers any question the window asks; TearDown removes it again.
    questions = std::make_shared<test::ScriptedQuestions>();
    InstallQuestionHost(questions);
    profile.ProfileName = "Docs";
    profile.LeftPath = tree.left;
    profile.RightPath = tree.right;
    profile.LeftToRight = profile.RightToLeft = true;
  }
  void TearDown() override {
    // The window is destroyed before the host is removed, so anything it asks while closing still
    // reaches the scripted host.
    window.reset();
    InstallQuestionHost(nullptr);
  }

  // A size of 0 leaves the file missing on that side; File("a.txt", 5, 0), for example, exists
  // only on the left.
  void File(const std::string& path, int leftSize, int rightSize) {
    tree.File(path, leftSize, rightSize);
  }

  // Open loads the tree's list into the profile, settles undetermined entries, then builds, fills
  // and shows the window; activating it and focusing the grid lets the later key clicks reach the
  // grid. Calling it again replaces the previous window.
  TFSyncStatus& Open() {
    tree.list.Into(profile);
    ResolveUndetermined(profile);
    window = std::make_unique<TFSyncStatus>(profile);
    window->refreshList();
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->grid()->setFocus();
    return *window;
  }

  QString Label(const char* name) const { return window->counterLabel(name)->text(); }

  // The labels show what a count over the remaining rows gives.
  void ExpectLabelsShowARecount() const {
    // The recount is computed from the profile's remaining rows, independent of the window's
    // running counters, and is turned into the same label texts the window would show.
    const ReviewCounters recount = test::RecountRows(profile);
    const ReviewCounterTexts texts = CounterTexts(recount);
    EXPECT_EQ(Label("lbLeftToRight").toStdString(), texts.toRight);
    EXPECT_EQ(Label("lbRightToLeft").toStdString(), texts.toLeft);
    EXPECT_EQ(Label("lbMove").toStdString(), texts.move);
    EXPECT_EQ(Label("lbDelete").toStdString(), texts.toDelete);
    EXPECT_EQ(Label("lbTotalFilesShown").toStdString(), texts.shown);
    EXPECT_EQ(profile.ReviewRows.Counters.ActionCount, recount.ActionCount);
  }

  std::shared_ptr<test::ScriptedQuestions> questions;
  test::ReviewTree tree{temp() / "tree"};
  test::RecordingProfile profile{nullptr, "Docs"};
  std::unique_ptr<TFSyncStatus> window;
};

// Each case gives the directions and mirror flag, then the expected checked item of each filter
// group, the delete box state, and which rgState item is relabelled "del./mov.".
TEST_F(ReviewWindowTest, FirstFiltersFollowTheDirections) {
  struct Case {
    bool toRight, toLeft, mirror;
    int state, adjust;
    bool adjustEnabled;
    Qt::CheckState deleteBox;
    bool deleteEnabled;
    int renamedItem;  // the " State " item reading "del./mov.", -1 none
  };
  const Case cases[] = {
      {true, true, false, 1, 0, true, Qt::Unchecked, false, -1},
      {true, false, false, 2, 1, true, Qt::Unchecked, false, -1},
      {false, true, false, 3, 0, true, Qt::Unchecked, false, -1},
      {false, false, false, 0, 0, true, Qt::Unchecked, false, -1},
      {true, false, true, 2, 1, false, Qt::PartiallyChecked, true, 3},
      {false, true, true, 3, 0, false, Qt::PartiallyChecked, true, 2},
  };
  // A single file that exists only on the left, so the filters depend on the directions alone.
  File("a.txt", 1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.toRight) + std::to_string(c.toLeft) + std::to_string(c.mirror));
    profile.LeftToRight = c.toRight;
    profile.RightToLeft = c.toLeft;
    profile.ExactMirror = c.mirror;
    // Every case reopens the window, so the first filters are chosen anew from that case's flags.
    Open();
    EXPECT_TRUE(window->filterButton("rgState", c.state)->isChecked());
    EXPECT_TRUE(window->filterButton("rgAdjustMovedFiles", c.adjust)->isChecked());
    EXPECT_EQ(window->findChild<QGroupBox*>("rgAdjustMovedFiles")->isEnabled(), c.adjustEnabled);
    EXPECT_EQ(window->deleteBox()->checkState(), c.deleteBox);
    EXPECT_EQ(window->deleteBox()->isEnabled(), c.deleteEnabled);
    // Only items 2 and 3 can be relabelled; with a mirror to the right, item 3 reads "del./mov."
    // and item 2 does not.
    for (int item = 2; item <= 3; ++item) {
      EXPECT_EQ(window->filterButton("rgState", item)->text() == "del./mov.", item == c.renamedItem);
    }
  }
}

TEST_F(ReviewWindowTest, WindowShowsItsRowsAtTheirFixedHeight) {
  File("a.txt", 3, 0);
  File("b.txt", 0, 4);
  TFSyncStatus& w = Open();
  EXPECT_EQ(w.windowTitle(), "Synchronization Status: Docs");
  EXPECT_GE(w.width(), kReviewMinWidth);
  EXPECT_GE(w.height(), kReviewMinHeight);
  ASSERT_EQ(w.grid()->model()->rowCount(), 2);
  EXPECT_EQ(w.grid()->rowHeight(0), kReviewRowHeight);
  EXPECT_EQ(w.grid()->model()->headerData(1, Qt::Horizontal).toString(), "    Filename");
  // a.txt exists only on the left, so its direction column shows a right arrow; b.txt exists only
  // on the right and shows a left arrow.
  EXPECT_EQ(w.grid()->model()->index(0, 4).data().toString(), QString(QChar(0x2192)));
  EXPECT_EQ(w.grid()->model()->index(1, 4).data().toString(), QString(QChar(0x2190)));
  EXPECT_EQ(Label("lbTotalFilesShown"), "2 (~0.0kB)");
  EXPECT_EQ(w.grid()->toolTip(),
            "Please right-click the file list to see the options you have here.");
}

// Twelve files: every third one (i % 3 == 0) ends in .tmp, i % 4 == 1 has no left file, and i % 4
// == 2 has no right file; for example i = 5 gives f5.txt, right-only with 25 bytes.
TEST_F(ReviewWindowTest, RandomKeysKeepTheLabelsEqualToARecount) {
  for (int i = 0; i < 12; ++i) {
    const std::string name = "f" + std::to_string(i) + (i % 3 ? ".txt" : ".tmp");
    File(name, i % 4 == 1 ? 0 : 10 + i, i % 4 == 2 ? 0 : 20 + i);
  }
  TFSyncStatus& w = Open();
  // A fixed seed makes the same key sequence run every time, so a failure can be repeated.
  std::mt19937 random(7);
  const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
  // The loop stops once no rows remain, because the row choice below takes a modulo by the row
  // count.
  for (int step = 0; step < 40 && w.editor().RowCount() > 0; ++step) {
    // Rows are 1-based: first falls in 1..RowCount and last lies up to two rows after it, clamped;
    // with 12 rows and a draw of 11, first is 12 and last stays 12.
    const int first = 1 + static_cast<int>(random() % static_cast<unsigned>(w.editor().RowCount()));
    const int last = std::min(w.editor().RowCount(), first + static_cast<int>(random() % 3));
    w.selectRows(first, last);
    const Qt::Key key = keys[random() % 5];
    // Removal is rare, so that the other keys get rows to act on.
    if (key == Qt::Key_F5 && random() % 3 != 0) continue;
    QTest::keyClick(w.grid(), key);
    ExpectLabelsShowARecount();
    // Stop at the first mismatch so one bad step does not repeat its failure in every later step.
    if (HasFailure()) return;
  }
}

TEST_F(ReviewWindowTest, KeysActOnlyWhereTheItemIsEnabledAndNotChecked) {
  File("a.txt", 5, 0);
  TFSyncStatus& w = Open();
  w.selectRows(1, 1);
  // F8 asks to copy right to left, but a.txt has no right file, so the mode stays left-to-right.
  QTest::keyClick(w.grid(), Qt::Key_F8);  // no right file to copy to the left
  EXPECT_EQ(w.editor().EntryOfRow(1).CopyMode, cmLeftToRight);
  // F7 clears the action: the row becomes undetermined, its arrow disappears, and the
  // left-to-right count drops to zero.
  QTest::keyClick(w.grid(), Qt::Key_F7);
  EXPECT_EQ(w.editor().EntryOfRow(1).CopyMode, cmUndetermined);
  EXPECT_EQ(w.grid()->model()->index(0, 4).data().toString(), "");
  EXPECT_EQ(Label("lbLeftToRight"), "0 (0.000 kB)");
  // F9 restores the copy; the label counts the one 5-byte file as 0.005 kB.
  QTest::keyClick(w.grid(), Qt::Key_F9);
  EXPECT_EQ(w.editor().EntryOfRow(1).CopyMode, cmLeftToRight);
  EXPECT_EQ(Label("lbLeftToRight"), "1 (0.005 kB)");
}

TEST_F(ReviewWindowTest, RemovingTheLastRowsLeavesAnEmptyList) {
  File("a.txt", 1, 0);
  File("b.txt", 1, 0);
  TFSyncStatus& w = Open();
  w.selectRows(1, 2);
  // F5 removes both selected rows, leaving the total without a size part and the action count at
  // zero.
  QTest::keyClick(w.grid(), Qt::Key_F5);
  EXPECT_EQ(w.grid()->model()->rowCount(), 0);
  EXPECT_EQ(Label("lbTotalFilesShown"), "0");
  EXPECT_EQ(profile.ReviewRows.Counters.ActionCount, 0);
}

TEST_F(ReviewWindowTest, MenuShowsTheSelectionsStates) {
  File("a.txt", 1, 2);
  File("b.txt", 1, 0);
  TFSyncStatus& w = Open();
  w.selectRows(1, 2);
  // Menu states are refreshed explicitly, since the test does not pop the menu up.
  w.updateMenuStates();
  EXPECT_EQ(w.action("miTitle")->text(), "2 items");
  EXPECT_EQ(w.action("miDeleteNow")->text(), "Delete &Now (2 items)");
  // With b.txt in the selection, right-to-left is disabled because b.txt has no right file; a.txt
  // alone exists on both sides and enables it.
  EXPECT_FALSE(w.action("miRightToLeft")->isEnabled());
  EXPECT_TRUE(w.action("miLeftToRight")->isEnabled());
  EXPECT_TRUE(w.action("miClearSelection")->isEnabled());
  w.selectRows(1, 1);
  w.updateMenuStates();
  EXPECT_EQ(w.action("miTitle")->text(), "a.txt");
  EXPECT_TRUE(w.action("miRightToLeft")->isEnabled());
  EXPECT_FALSE(w.action("miClearSelection")->isEnabled());
}

TEST_F(ReviewWindowTest, FiltersBuildTheListAgain) {
  File("a.txt", 1, 0);
  File("b.txt", 0, 1);
  TFSyncStatus& w = Open();
  ASSERT_EQ(w.grid()->model()->rowCount(), 2);
  // Item 2 of rgState sets the state filter to left-to-right, which drops the right-only b.txt.
  QTest::mouseClick(w.filterButton("rgState", 2), Qt::LeftButton);
  EXPECT_EQ(profile.Filters.state, StateFilter::kLeftToRight);
  EXPECT_EQ(w.grid()->model()->rowCount(), 1);
  // "Duplicates" and "Show Only" moved files exclude each other.
  QTest::mouseClick(w.filterButton("rgMovedFiles", 1), Qt::LeftButton);
  // Picking existence item 2 resets the moved-files group to item 0; the next click then resets
  // existence back to item 0.
  QTest::mouseClick(w.filterButton("rgExistence", 2), Qt::LeftButton);
  EXPECT_TRUE(w.filterButton("rgMovedFiles", 0)->isChecked());
  QTest::mouseClick(w.filterButton("rgMovedFiles", 1), Qt::LeftButton);
  EXPECT_TRUE(w.filterButton("rgExistence", 0)->isChecked());
  QTest::mouseClick(w.filterButton("rgMovedFiles", 2), Qt::LeftButton);
  EXPECT_FALSE(w.findChild<QGroupBox*>("rgAdjustMovedFiles")->isEnabled());
}

// Start gives modal result 1, and Escape or closing gives 2; the result is reset to 0 before each
// step so each outcome is read fresh, and after disableButtons Escape leaves it at 0.
TEST_F(ReviewWindowTest, StartCancelEscapeAndClosingGiveTheirResults) {
  File("a.txt", 1, 0);
  TFSyncStatus& w = Open();
  bool shown = false;
  // The callback records each show and hide, so closing is seen to report the window as hidden.
  w.onShownChanged = [&shown](bool on) { shown = on; };
  w.hide();
  w.show();
  EXPECT_TRUE(shown);
  QTest::mouseClick(w.startButton(), Qt::LeftButton);
  EXPECT_EQ(w.modalResult(), 1);
  w.setModalResult(0);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(w.modalResult(), 2);
  w.setModalResult(0);
  w.close();
  EXPECT_EQ(w.modalResult(), 2);
  EXPECT_FALSE(shown);
  w.show();
  w.setModalResult(0);
  w.disableButtons();
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(w.modalResult(), 0);
}

}  // namespace
}  // namespace zezivov
