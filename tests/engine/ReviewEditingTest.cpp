// The review list's changes on real trees: whatever sequence of action items, reverts, removals,
// deletions and renames the user makes, the counters equal a count over the rows that remain;
// files are deleted and renamed only where asked and never over another file; extensions are
// stored once and only when a mask can hold them.
#include "engine/decide/ReviewEditing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/decide/FileTimeTexts.h"
#include "engine/decide/ReviewCounting.h"
#include "engine/QuestionRoutines.h"
#include "platform/FileTime.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"
#include "support/EntryListBuilder.h"
#include "support/ReviewTree.h"
#include "support/RecordingProfile.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

namespace fs = std::filesystem;
using test::Utc;

// The time given to the left file side of the file-facing-folder row.
const platform::FileTime kNew = Utc(2022, 6, 1, 10, 0, 0);

// Compares every counter but LargestCopySize, which ExpectCountersMatchRows checks only as a lower
// bound.
void ExpectSameCounters(const ReviewCounters& a, const ReviewCounters& b) {
  EXPECT_EQ(a.RowCount, b.RowCount);
  EXPECT_EQ(a.FileRows, b.FileRows);
  EXPECT_EQ(a.FolderRows, b.FolderRows);
  EXPECT_EQ(a.ActionCount, b.ActionCount);
  EXPECT_EQ(a.ListedBytes, b.ListedBytes);
  EXPECT_EQ(a.ToRightCount, b.ToRightCount);
  EXPECT_EQ(a.ToRightBytes, b.ToRightBytes);
  EXPECT_EQ(a.ToLeftCount, b.ToLeftCount);
  EXPECT_EQ(a.ToLeftBytes, b.ToLeftBytes);
  EXPECT_EQ(a.RightSpaceDelta, b.RightSpaceDelta);
  EXPECT_EQ(a.LeftSpaceDelta, b.LeftSpaceDelta);
  EXPECT_EQ(a.MoveLeftCount, b.MoveLeftCount);
  EXPECT_EQ(a.MoveLeftBytes, b.MoveLeftBytes);
  EXPECT_EQ(a.MoveRightCount, b.MoveRightCount);
  EXPECT_EQ(a.MoveRightBytes, b.MoveRightBytes);
  EXPECT_EQ(a.DeleteLeftCount, b.DeleteLeftCount);
  EXPECT_EQ(a.DeleteRightCount, b.DeleteRightCount);
  EXPECT_EQ(a.DeleteBytes, b.DeleteBytes);
  EXPECT_EQ(a.DeleteLeftBytes, b.DeleteLeftBytes);
  EXPECT_EQ(a.DeleteRightBytes, b.DeleteRightBytes);
}

// Each SetUp builds a fresh on-disk tree under the isolated temp folder. The tree numbers count
// up, so a test that calls TearDown and SetUp again gets a new folder instead of the previous
// tree's files.
class ReviewEditingTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    questions = std::make_shared<test::ScriptedQuestions>();
    InstallQuestionHost(questions);
    tree = std::make_unique<test::ReviewTree>(temp() / ("tree" + std::to_string(++trees)));
    left = tree->left;
    right = tree->right;
  }
  void TearDown() override { InstallQuestionHost(nullptr); }

  // A size of 0 leaves that side absent. The tests read left contents as "l" repeated size times
  // and right contents as "r" repeated size times.
  void Both(const std::string& path, int leftSize, int rightSize) {
    tree->File(path, leftSize, rightSize);
  }
  void LeftOnly(const std::string& path, int size) { tree->File(path, size, 0); }
  void RightOnly(const std::string& path, int size) { tree->File(path, 0, size); }
  void Folder(const std::string& path) { tree->Folder(path); }

  // Call this only after all files are added. It copies the tree's list into the profile, builds
  // the review rows, and only then creates an editor on them; each call replaces the editor.
  ReviewEditor& Build() {
    tree->list.Into(profile);
    BuildReviewRows(profile);
    editor = std::make_unique<ReviewEditor>(profile);
    return *editor;
  }

  // The counters the editor keeps up must equal a fresh count over the rows that remain.
  // LargestCopySize may stay at or above the recount.
  void ExpectCountersMatchRows() const {
    const ReviewCounters recount = test::RecountRows(profile);
    const ReviewCounters& counters = profile.ReviewRows.Counters;
    ExpectSameCounters(counters, recount);
    EXPECT_EQ(counters.RowCount, profile.RowCount);
    EXPECT_GE(counters.LargestCopySize, recount.LargestCopySize);
  }
  // Rows are numbered from 1. The first row with the name wins, and 0 means no row has it.
  int RowOf(const std::string& name) const {
    for (std::int32_t row = 1; row <= profile.RowCount; ++row) {
      if (editor->EntryOfRow(row).Name == name) return row;
    }
    return 0;
  }
  // A name with no row passes row 0 to Cells.
  std::string Cell(const std::string& name, int column) {
    FileTimeTexts times;
    return editor->Cells(RowOf(name), times).cells[column];
  }
  // Warnings are recognised by their prefix, and its nine characters are cut off so tests compare
  // the bare text.
  std::vector<std::string> Messages() const {
    std::vector<std::string> found;
    for (const std::string& asked : questions->asked) {
      if (asked.starts_with("WARNING: ")) found.push_back(asked.substr(9));
    }
    return found;
  }

  std::shared_ptr<test::ScriptedQuestions> questions;
  std::unique_ptr<test::ReviewTree> tree;
  int trees = 0;
  std::string left, right;
  test::RecordingProfile profile{nullptr, "p"};
  std::unique_ptr<ReviewEditor> editor;
};

// For each of eight seeds this builds four folders of six files, each file on the left, the right
// or both sides, plus a file facing a folder. It then applies up to 60 random edits over row
// ranges and recounts after every edit.
TEST_F(ReviewEditingTest, RandomChangesNeverLetTheCountersDrift) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    // TearDown and SetUp reinstall the question host and give the seed its own tree folder.
    TearDown();
    SetUp();
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int f = 0; f < 4; ++f) {
      const std::string folder = "d" + std::to_string(f);
      Folder(folder);
      for (int i = 0; i < 6; ++i) {
        // Odd-numbered files get ".tmp", so extension removal finds matches in each folder.
        const std::string path = folder + "/f" + std::to_string(i) + (i % 2 ? ".tmp" : ".txt");
        switch (pick(3)) {
          case 0: Both(path, 1 + pick(900), 1 + pick(900)); break;
          case 1: LeftOnly(path, 1 + pick(900)); break;
          default: RightOnly(path, 1 + pick(900)); break;
        }
      }
    }
    // A file facing a folder.
    test::WriteFile(left + "/clash", "x");
    fs::create_directories(right + "/clash");
    // The clash is created on disk directly and listed with a file on the left and a folder on the
    // right.
    tree->list.Add("clash", test::FileSide(kNew, 1), test::FolderSide());
    Build();
    ExpectCountersMatchRows();
    const TCopyMode modes[] = {cmLeftToRight, cmRightToLeft, cmMove, cmDelete, cmUndetermined};
    int renames = 0;
    // The loop ends early once every row has been removed.
    for (int step = 0; step < 60 && editor->RowCount() > 0; ++step) {
      // first lies in 1..RowCount; last lies up to three rows further and is clamped to the last
      // row.
      const int first = 1 + pick(editor->RowCount());
      const int last = std::min(editor->RowCount(), first + pick(4));
      switch (pick(7)) {
        case 0: editor->SetAction(first, last, modes[pick(5)]); break;
        case 1: editor->RevertToDefault(first, last); break;
        case 2: editor->RemoveRows(first, last); break;
        case 3:
          // 3 is the answer the delete-all test uses to confirm every selected row at once.
          questions->answers = {3};
          editor->DeleteNow(first, last, static_cast<ReviewSides>(pick(3)));
          break;
        case 4:
          // Each row in the range gets its own new name, numbered so that no two renames in a seed
          // collide.
          for (int row = first; row <= last; ++row) {
            questions->inputs.push_back({false, "renamed" + std::to_string(++renames)});
          }
          editor->RenameNow(first, last, static_cast<ReviewSides>(pick(3)));
          // Leftover inputs are dropped so they cannot answer a later step.
          questions->inputs.clear();
          break;
        case 5:
          // 0 answers No to storing, so no profile is written during the random run.
          questions->answers = {0};
          editor->RemoveExtensions(first, last);
          break;
        // A single-row SetAction as the default case makes one-row changes come up more often.
        default: editor->SetAction(first, first, modes[pick(5)]); break;
      }
      ExpectCountersMatchRows();
      // Returning at the first failure keeps one drift from being reported again through the
      // remaining steps and seeds.
      if (HasFailure()) return;
    }
  }
}

// The rows are left only, right only and both. One answer of 3 confirms all of them, four files go
// (one, one and two), and RecycleDeleted sends them to the trash under the isolated home.
TEST_F(ReviewEditingTest, DeleteAllRemovesEachFileWhereItExistsIntoTheTrash) {
  LeftOnly("a.txt", 3);
  RightOnly("b.txt", 4);
  Both("c.txt", 5, 6);
  profile.RecycleDeleted = true;
  Build();
  questions->answers = {3};
  EXPECT_EQ(editor->DeleteNow(1, 3, ReviewSides::kBoth), 4);
  // The two entries are the first confirmation, which names a.txt and its side, and the summary
  // warning.
  ASSERT_EQ(questions->asked.size(), 2u);
  EXPECT_EQ(questions->asked[0], "Do you want to delete a.txt from the left side?");
  EXPECT_EQ(Messages(), std::vector<std::string>{"4 files have been deleted."});
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    EXPECT_FALSE(test::FileExists(left + "/" + name)) << name;
    EXPECT_FALSE(test::FileExists(right + "/" + name)) << name;
  }
  const std::string trash = home() + "/.local/share/Trash/files";
  EXPECT_TRUE(test::FileExists(trash + "/a.txt"));
  EXPECT_TRUE(test::FileExists(trash + "/b.txt"));
  // Rows stay listed with kDeletedMark in the deleted side's cell, and no action is left to carry
  // out.
  EXPECT_EQ(Cell("a.txt", 2), kDeletedMark);
  EXPECT_EQ(Cell("a.txt", 3), "");
  EXPECT_EQ(Cell("c.txt", 5), kDeletedMark);
  EXPECT_EQ(Cell("c.txt", 4), "");
  EXPECT_EQ(profile.ReviewRows.Counters.ActionCount, 0);
  ExpectCountersMatchRows();
}

TEST_F(ReviewEditingTest, DeleteNowCountsWhatWasDeleted) {
  // Each case uses a fresh tree holding only a left-side a.txt. With kLeft, answer 1 deletes it
  // and 2 does not; answer 0 under kBoth deletes nothing; kRight finds no file. One deletion is
  // written in words, and other counts, including 0, are written in digits.
  struct Case {
    ReviewSides sides;
    std::deque<int> answers;
    const char* message;
  };
  const Case cases[] = {
      {ReviewSides::kRight, {1}, "0 files have been deleted."},  // a.txt has no right side
      {ReviewSides::kLeft, {1}, "One file has been deleted."},
      {ReviewSides::kLeft, {2}, "0 files have been deleted."},
      {ReviewSides::kBoth, {0}, "0 files have been deleted."},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    LeftOnly("a.txt", 1);
    Build();
    questions->answers = c.answers;
    editor->DeleteNow(1, 1, c.sides);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.message;
  }
}

// Each case asks for a new name for a.txt on both sides, and each must be refused with its warning
// and a zero count. Empty, ".", ".." and "../x" are refused as names. "b.txt" and "c.txt" clash
// with a file on one side, and "d.txt" clashes with D.TXT, which differs only in case.
TEST_F(ReviewEditingTest, RenameNowRefusesNamesThatWouldMoveOrReplaceAFile) {
  Both("a.txt", 1, 2);
  LeftOnly("b.txt", 3);
  RightOnly("c.txt", 4);
  LeftOnly("D.TXT", 5);
  Build();
  const struct {
    const char* name;
    const char* warning;
  } cases[] = {
      {"", "This name is not possible: "},
      {".", "This name is not possible: ."},
      {"..", "This name is not possible: .."},
      {"../x", "This name is not possible: ../x"},
      {"b.txt", "A file with this name exists already: b.txt"},
      {"c.txt", "A file with this name exists already: c.txt"},
      {"d.txt", "A file with this name exists already: d.txt"},
  };
  for (const auto& c : cases) {
    questions->asked.clear();
    questions->inputs = {{false, c.name}};
    EXPECT_EQ(editor->RenameNow(RowOf("a.txt"), RowOf("a.txt"), ReviewSides::kBoth), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{c.warning, "0 files have been renamed."}));
  }
  // Every file still holds its original contents, so no refused rename touched the disk.
  EXPECT_EQ(test::ReadFile(left + "/a.txt"), "l");
  EXPECT_EQ(test::ReadFile(right + "/a.txt"), "rr");
  EXPECT_EQ(test::ReadFile(left + "/b.txt"), "lll");
  EXPECT_EQ(test::ReadFile(right + "/c.txt"), "rrrr");
  EXPECT_FALSE(test::FileExists(left + "/x"));
}

// Renaming only the left side of a.txt leaves its right file under the old name, so the row keeps
// a.txt with kRenamedMark in the left cell. b.txt existed only on the left, so its row takes the
// name b2.txt.
TEST_F(ReviewEditingTest, RenameOnOneSideOfTwoLeavesTheOtherSideInTheRow) {
  Both("a.txt", 1, 2);
  LeftOnly("b.txt", 3);
  Build();
  questions->inputs = {{false, "a2.txt"}, {false, "b2.txt"}};
  EXPECT_EQ(editor->RenameNow(1, 2, ReviewSides::kLeft), 2);
  EXPECT_EQ(test::ReadFile(left + "/a2.txt"), "l");
  EXPECT_EQ(test::ReadFile(left + "/b2.txt"), "lll");
  EXPECT_EQ(Cell("a.txt", 2), kRenamedMark);
  EXPECT_EQ(Cell("b2.txt", 1), "    b2.txt");
  EXPECT_EQ(Messages(), std::vector<std::string>{"2 files have been renamed."});
  ExpectCountersMatchRows();
}

TEST_F(ReviewEditingTest, ExtensionsAreStoredOnceAndOnlyWhenAMaskCanHoldThem) {
  // The profile is saved to a settings file in the temp folder so the stored masks can be read
  // back; UseRegistrySettings at the end switches the store back for later tests.
  const std::string ini = temp() / "store/Zezivov.ini";
  fs::create_directories(temp() / "store");
  ASSERT_TRUE(OpenSettingsFile(ini));
  LeftOnly("a.tmp", 1);
  LeftOnly("b.TMP", 1);
  LeftOnly("c.tmp", 1);
  LeftOnly("d.a;b", 1);
  LeftOnly("e.txt", 1);
  profile.LeftPath = left;
  profile.RightPath = right;
  profile.LeftToRight = true;
  profile.ExcludeMasks = "*.bak";
  ASSERT_TRUE(SaveProfile(profile));
  Build();
  // 1 answers Yes to storing the extensions. Rows 1–4 cover a.tmp, b.TMP, c.tmp and d.a;b. The two
  // spellings of ".tmp" are appended once as "*.tmp" after the existing mask, while ".a;b" holds
  // the mask separator, so it is removed but only reported.
  questions->answers = {1};
  ASSERT_TRUE(editor->RemoveExtensions(1, 4));
  ASSERT_EQ(editor->RowCount(), 1);
  EXPECT_EQ(editor->EntryOfRow(1).Name, "e.txt");
  EXPECT_EQ(questions->asked[0], "Store the exclusion of these file extensions in the profile?");
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "These extensions were removed from the list but cannot be stored as "
                            "exclusions: \".a;b\""});
  EXPECT_EQ(profile.ExcludeMasks, "*.bak;*.tmp");
  // Loading a separate profile of the same name shows the masks were written out, not only changed
  // in memory.
  tSettingsProfile stored("p");
  ASSERT_TRUE(LoadProfile(stored));
  EXPECT_EQ(stored.ExcludeMasks, "*.bak;*.tmp");
  ExpectCountersMatchRows();
  UseRegistrySettings();
}

TEST_F(ReviewEditingTest, ExtensionRemovalAnsweredNoStoresNothingAndCancelRemovesNothing) {
  LeftOnly("a.tmp", 1);
  LeftOnly("b.txt", 1);
  Build();
  // -1 to the store question cancels the whole removal and both rows stay. Then 0 (No) removes the
  // row but leaves ExcludeMasks empty.
  questions->answers = {-1};
  EXPECT_FALSE(editor->RemoveExtensions(1, 1));
  EXPECT_EQ(questions->asked[0], "Store the exclusion of file extension \".tmp\" in the profile?");
  EXPECT_EQ(editor->RowCount(), 2);
  questions->answers = {0};
  EXPECT_TRUE(editor->RemoveExtensions(1, 1));
  EXPECT_EQ(editor->RowCount(), 1);
  EXPECT_EQ(profile.ExcludeMasks, "");
}

TEST_F(ReviewEditingTest, RemovedRowsAreNotCarriedOut) {
  LeftOnly("a.txt", 1);
  LeftOnly("b.txt", 1);
  LeftOnly("c.txt", 1);
  Build();
  // After the first two rows are removed, c.txt becomes row 1, yet column 0 still shows 3. Removed
  // entries get Listed cleared, so they are not carried out.
  editor->RemoveRows(1, 2);
  ASSERT_EQ(editor->RowCount(), 1);
  EXPECT_EQ(editor->EntryOfRow(1).Name, "c.txt");
  EXPECT_EQ(Cell("c.txt", 0), "3");
  for (const TFileListEntry* e : profile.FileList) {
    EXPECT_EQ(e->Listed, e->Name == "c.txt") << e->Name;
  }
  editor->RemoveRows(1, 1);
  EXPECT_EQ(editor->RowCount(), 0);
  EXPECT_EQ(profile.ReviewRows.Counters.ActionCount, 0);
  ExpectCountersMatchRows();
}

TEST_F(ReviewEditingTest, MenuStatesFollowTheSelection) {
  Folder("d");
  LeftOnly("d/l.txt", 1);
  RightOnly("d/r.txt", 1);
  Both("d/b.txt", 1, 2);
  Build();
  // Each single file row enables delete and rename, and only the copy directions its sides allow.
  // The folder row enables both directions but no delete or rename.
  const int folder = RowOf("d"), l = RowOf("l.txt"), r = RowOf("r.txt"), b = RowOf("b.txt");
  struct Case {
    int first, last;
    bool toRight, toLeft, deleteNow, deleteLeft, deleteRight, renameNow;
    const char* deleteCaption;
  };
  const Case cases[] = {
      {l, l, true, false, true, true, false, true, "Delete &Now (l.txt)"},
      {r, r, false, true, true, false, true, true, "Delete &Now (r.txt)"},
      {b, b, true, true, true, true, true, true, "Delete &Now (b.txt)"},
      {folder, folder, true, true, false, false, false, false, "Delete &Now (d)"},
  };
  for (const Case& c : cases) {
    const ReviewMenuState m = editor->MenuState(c.first, c.last, "");
    SCOPED_TRACE(c.deleteCaption);
    EXPECT_TRUE(m.valid);
    EXPECT_EQ(m.toRightEnabled, c.toRight);
    EXPECT_EQ(m.toLeftEnabled, c.toLeft);
    EXPECT_EQ(m.deleteNowEnabled, c.deleteNow);
    EXPECT_EQ(m.deleteLeftEnabled, c.deleteLeft);
    EXPECT_EQ(m.deleteRightEnabled, c.deleteRight);
    EXPECT_EQ(m.renameNowEnabled, c.renameNow);
    EXPECT_EQ(m.deleteNowCaption, c.deleteCaption);
  }
  // The span from the lowest to the highest file row covers the three file rows, as the "3 items"
  // title confirms. Across that mixed selection no copy direction and no one-sided delete is
  // enabled, and adding the folder row disables delete and rename.
  const int lo = std::min({l, r, b}), hi = std::max({l, r, b});
  ReviewMenuState several = editor->MenuState(lo, hi, "");
  EXPECT_EQ(several.title, "3 items");
  EXPECT_EQ(several.deleteNowCaption, "Delete &Now (3 items)");
  EXPECT_EQ(several.renameNowCaption, "Rename Now (3 items)");
  EXPECT_FALSE(several.toRightEnabled);
  EXPECT_FALSE(several.toLeftEnabled);
  EXPECT_TRUE(several.deleteNowEnabled);
  EXPECT_FALSE(several.deleteLeftEnabled);
  EXPECT_TRUE(several.clearSelectionEnabled);
  several = editor->MenuState(folder, hi, "");
  EXPECT_FALSE(several.deleteNowEnabled);
  EXPECT_FALSE(several.renameNowEnabled);
  // A 0..0 range is not a valid selection, so the old title is kept while Select All stays
  // available.
  const ReviewMenuState none = editor->MenuState(0, 0, "old title");
  EXPECT_FALSE(none.valid);
  EXPECT_EQ(none.title, "old title");
  EXPECT_TRUE(none.selectAllEnabled);
}

}  // namespace
}  // namespace zezivov
