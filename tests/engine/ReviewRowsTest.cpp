// The review rows on lists made as the scan makes them: the final actions of exact mirror and
// move mode, the folder rules, the prune, the filters and every counter.
#include "engine/decide/ReviewRows.h"

#include <gtest/gtest.h>

#include "engine/decide/ActionDecision.h"
#include "engine/decide/FileTimeTexts.h"
#include "engine/decide/MoveDetection.h"
#include "support/EntryListBuilder.h"
#include "support/RecordingProfile.h"
#include "support/UtcTexts.h"

namespace zezivov {
namespace {

using test::Utc;

// Two different times, kT2 the later one, so each row shows which side's time landed in which
// cell; where no direction is set, the newer side wins, as a.txt and b.txt show in
// CountersOnMixedRows.
const platform::FileTime kT1 = Utc(2021, 6, 1, 10, 0, 0);
const platform::FileTime kT2 = Utc(2021, 6, 2, 11, 30, 15);

// Each test fills the recording profile from an EntryListBuilder and reads back two things: the
// rows as the profile now computes them through RowCells, and the rows as they were sent to the
// host in profile.rows. The two can differ when a decision changes after a row was already sent.
class ReviewRowsTest : public ::testing::Test {
 protected:
  // Decides the list as a preparation does (without the scan) with the profile's own filters.
  void Decide(test::EntryListBuilder& list) {
    list.Into(profile);
    // Filters follow the profile's options here; tests that set Filters by hand call Into with
    // Rebuild or BuildReviewRows instead, so their filters are not overwritten.
    profile.Filters = ReviewFilters::ForProfile(profile);
    Rebuild();
  }
  void Rebuild() {
    // Undetermined modes are resolved first so move detection works on decided directions, and
    // rows are built last so they show the moves and resolved actions.
    ResolveUndetermined(profile);
    DetectMoves(profile);
    BuildReviewRows(profile);
  }
  // Every row as its final cells, "|" between them.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    FileTimeTexts times;
    // Row numbers are 1-based and run up to RowCount inclusive; one FileTimeTexts formats every
    // time cell.
    for (std::int32_t row = 1; row <= profile.RowCount; ++row) {
      lines.push_back(Join(RowCells(profile, row, times)));
    }
    return lines;
  }
  static std::string Join(const ReviewRowCells& cells) {
    // Seven cells: number, name (files indented four spaces, folders as their subpath), left time,
    // left size, action, right time, right size. A missing side leaves its cells empty, a folder
    // side shows <DIR> in its size cell, and sizes are bytes/1024 to three places, e.g. 300 gives
    // 0.293 kB.
    std::string line = cells.cells[0];
    for (int i = 1; i < 7; ++i) line += "|" + cells.cells[i];
    return line;
  }
  // Root entries have an empty subpath and nested ones a leading slash ("/r"); throwing makes a
  // missing entry fail the test.
  const TFileListEntry& Entry(const std::string& subPath, const std::string& name) {
    for (const TFileListEntry* e : profile.FileList) {
      if (e->SubPath().str() == subPath && e->Name == name) return *e;
    }
    throw std::runtime_error("no entry " + subPath + "/" + name);
  }

  test::UtcTexts texts;
  // No owner is passed; "p" is the profile name.
  test::RecordingProfile profile{nullptr, "p"};
  // A reference into the profile, so Counters read after any rebuild are the current ones.
  tReviewRows& rows = profile.ReviewRows;
};

TEST_F(ReviewRowsTest, ExactMirrorLeftToRight) {
  // In a mirror from left to right, every right-only item is deleted and two-sided files go left
  // to right even when the right copy is newer (c.txt).
  profile.ExactMirror = profile.LeftToRight = true;
  test::EntryListBuilder list;
  // inc is right-only and not fully read, r holds a version copy beside a plain file, and s is
  // right-only and complete.
  list.LeftOnly("a.txt", kT1, 2048)
      .RightOnly("b.txt", kT1, 1024)
      .Both("c.txt", kT1, 1024, kT2, 3072)
      .Folder("inc", false, true).Incomplete()
      .RightOnly("inc/z.txt", kT1, 512)
      .Folder("r", false, true)
      .RightOnly("r/v.$1$.txt", kT1, 64).VersionCopy()
      .RightOnly("r/x.txt", kT1, 256)
      .Folder("s", false, true)
      .RightOnly("s/y.txt", kT1, 128);
  Decide(list);
  const std::vector<std::string> expected = {
      "1|    a.txt|2021-06-01 10:00:00|2.000 kB|->||",
      "2|    b.txt|||DELETE|2021-06-01 10:00:00|1.000 kB",
      "3|    c.txt|2021-06-01 10:00:00|1.000 kB|->|2021-06-02 11:30:15|3.000 kB",
      "|inc|||||<DIR>",
      "4|    z.txt|||DELETE|2021-06-01 10:00:00|0.500 kB",
      "|r|||||<DIR>",
      "5|    x.txt|||DELETE|2021-06-01 10:00:00|0.250 kB",
      "|s|||DELETE||<DIR>",
      "6|    y.txt|||DELETE|2021-06-01 10:00:00|0.125 kB",
  };
  EXPECT_EQ(Lines(), expected);
  // The version copy keeps its folder; the folder's row was sent before that was known.
  EXPECT_EQ(Entry("", "r").CopyMode, cmNot);
  // profile.rows keeps cells as sent: index 5 is the row of r, sent with DELETE, while RowCells
  // now gives r an empty action.
  EXPECT_EQ(profile.rows[5].cells[4], "DELETE");
  EXPECT_EQ(Entry("/r", "v.$1$.txt").CopyMode, cmNot);
  // The version copy gets no row and no number, so file numbering goes from z.txt (4) to x.txt (5)
  // without a gap.
  EXPECT_FALSE(Entry("/r", "v.$1$.txt").Listed);
  EXPECT_EQ(Entry("", "inc").CopyMode, cmNot);
  EXPECT_EQ(Entry("", "s").CopyMode, cmDelete);
  EXPECT_EQ(Entry("", "c.txt").DefaultMode, cmLeftToRight);
  const ReviewCounters& c = rows.Counters;
  // 9 rows = 6 file rows + 3 folder rows; ActionCount is 6, so the DELETE on folder s is not among
  // the counted actions.
  EXPECT_EQ(c.RowCount, 9);
  EXPECT_EQ(c.FileRows, 6);
  EXPECT_EQ(c.FolderRows, 3);
  EXPECT_EQ(c.ActionCount, 6);
  EXPECT_EQ(c.ToRightCount, 2);
  // ToRightBytes 3072 = 2048 (a.txt) + 1024 (c.txt, its left size). RightSpaceDelta 0 = +2048 for
  // a.txt plus 1024 − 3072 for c.txt replacing a larger right copy; the deletions are not part of
  // it.
  EXPECT_EQ(c.ToRightBytes, 3072);
  EXPECT_EQ(c.RightSpaceDelta, 0);
  EXPECT_EQ(c.LargestCopySize, 2048);
  // Four right deletions: b, z, x and y, giving 1024 + 512 + 256 + 128 = 1920 bytes; the kept
  // version copy is not counted.
  EXPECT_EQ(c.DeleteRightCount, 4);
  EXPECT_EQ(c.DeleteLeftCount, 0);
  EXPECT_EQ(c.DeleteRightBytes, 1920);
  EXPECT_EQ(c.DeleteBytes, 1920);
  EXPECT_EQ(c.ListedBytes, 6016);
}

TEST_F(ReviewRowsTest, ExactMirrorRightToLeftDeletesOnTheLeft) {
  profile.ExactMirror = profile.RightToLeft = true;
  test::EntryListBuilder list;
  // c.txt is newer on the left, yet a mirror from right to left still copies right over left.
  list.LeftOnly("a.txt", kT1, 2048).RightOnly("b.txt", kT1, 1024).Both("c.txt", kT2, 1, kT1, 2);
  Decide(list);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "1|    a.txt|2021-06-01 10:00:00|2.000 kB|DELETE||",
                         "2|    b.txt|||<-|2021-06-01 10:00:00|1.000 kB",
                         "3|    c.txt|2021-06-02 11:30:15|0.001 kB|<-|2021-06-01 10:00:00|0.002 kB",
                     }));
  EXPECT_EQ(rows.Counters.DeleteLeftCount, 1);
  EXPECT_EQ(rows.Counters.DeleteLeftBytes, 2048);
  // +1024 for the new b.txt and +1 for c.txt (2 bytes over 1); deleting a.txt does not lower the
  // left delta.
  EXPECT_EQ(rows.Counters.LeftSpaceDelta, 1024 + 1);
}

TEST_F(ReviewRowsTest, MoveModeKeepsFullyReadFolders) {
  // Move mode from left to right, with folders fully read except h.
  profile.MoveFiles = profile.LeftToRight = true;
  test::EntryListBuilder list;
  list.Folder("d", true, true)
      .LeftOnly("d/f.txt", kT1, 1024)
      .Folder("e", true, true)
      .Both("e/g.txt", kT1, 5, kT1, 5)
      .Folder("h", true, true).Incomplete()
      .Both("h/k.txt", kT1, 5, kT1, 5)
      .Folder("m", true, true)
      .Folder("m/n", true, true)
      .Both("m/n/o.txt", kT1, 5, kT1, 5);
  // Unlike in the prune test below, e, m and m/n keep their rows though no file under them is
  // shown; their cmDeleteFromSource leaves the action cell empty. The incomplete h stays cmNot and
  // gets no row.
  Decide(list);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "|d||<DIR>|||<DIR>",
                         "1|    f.txt|2021-06-01 10:00:00|1.000 kB|->||",
                         "|e||<DIR>|||<DIR>",
                         "|m||<DIR>|||<DIR>",
                         "|m/n||<DIR>|||<DIR>",
                     }));
  for (const char* folder : {"d", "e", "m"}) {
    EXPECT_EQ(Entry("", folder).CopyMode, cmDeleteFromSource) << folder;
  }
  EXPECT_EQ(Entry("/m", "n").CopyMode, cmDeleteFromSource);
  EXPECT_EQ(Entry("", "h").CopyMode, cmNot);
  EXPECT_FALSE(Entry("", "h").Listed);
  EXPECT_EQ(rows.Counters.FolderRows, 4);
}

TEST_F(ReviewRowsTest, PruneRemovesNestedFolderRowsWithNothingShown) {
  // Plain copy mode with neither move mode nor empty-folder creation, so folders with nothing
  // shown below them are dropped.
  profile.LeftToRight = true;
  test::EntryListBuilder list;
  list.Folder("d", true, true)
      .LeftOnly("d/f.txt", kT1, 1024)
      .Folder("e", true, true)
      .Both("e/g.txt", kT1, 5, kT1, 5)
      .Folder("m", true, true)
      .Folder("m/n", true, true)
      .Both("m/n/o.txt", kT1, 5, kT1, 5)
      .Folder("m/n/p", true, true)
      .Folder("q", true, true)
      .Folder("q/empty", true, true)
      .Folder("q/full", true, true)
      .LeftOnly("q/full/new.txt", kT1, 1024);
  Decide(list);
  // Without KeepEmptyFolderRows a folder is removed before its next subfolder when nothing
  // was shown below it yet ("q"); its subfolder's row names the whole path.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "|d||<DIR>|||<DIR>",
                         "1|    f.txt|2021-06-01 10:00:00|1.000 kB|->||",
                         "|q/full||<DIR>|||<DIR>",
                         "2|    new.txt|2021-06-01 10:00:00|1.000 kB|->||",
                     }));
  EXPECT_EQ(rows.Counters.FolderRows, 2);
  EXPECT_EQ(rows.Counters.RowCount, 4);
  // Every entry's Listed flag must match: only the four shown names are listed, while equal files
  // (g, o) and pruned folders are not.
  for (const TFileListEntry* e : profile.FileList) {
    const bool shown = e->Name == "d" || e->Name == "f.txt" || e->Name == "full" ||
                       e->Name == "new.txt";
    EXPECT_EQ(e->Listed, shown) << e->SubPath().str() << "/" << e->Name;
  }
}

// A single folder x with nothing below it, and the mode the folder rules must give it as both
// current and default mode.
struct FolderRuleCase {
  const char* what;
  bool onLeft, onRight, incomplete;
  bool exactMirror, moveFiles, createEmptyFolders;
  TCopyMode expected;
};

TEST_F(ReviewRowsTest, FolderRuleTable) {
  // Read across the cases: a two-sided folder becomes undetermined only with empty-folder
  // creation, and a left-only one is copied only then. A mirror deletes a complete right-only
  // folder either way, every incomplete case stays cmNot, and move mode gives a complete two-sided
  // folder cmDeleteFromSource.
  const FolderRuleCase cases[] = {
      {"both sides", true, true, false, false, false, false, cmNot},
      {"both sides, empty folders", true, true, false, false, false, true, cmUndetermined},
      {"left only", true, false, false, false, false, false, cmNot},
      {"left only, empty folders", true, false, false, false, false, true, cmLeftToRight},
      {"mirror, right only", false, true, false, true, false, false, cmDelete},
      {"mirror, right only, empty folders", false, true, false, true, false, true, cmDelete},
      {"mirror, right only, incomplete", false, true, true, true, false, false, cmNot},
      {"mirror, incomplete, empty folders", false, true, true, true, false, true, cmNot},
      {"mirror, left only, empty folders", true, false, false, true, false, true, cmLeftToRight},
      {"move, complete", true, true, false, false, true, false, cmDeleteFromSource},
      {"move, incomplete", true, true, true, false, true, false, cmNot},
      {"move, empty folders", true, false, false, false, true, true, cmLeftToRight},
  };
  for (const FolderRuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's profile is reused across cases, so every option the rules read is set again
    // each time.
    profile.LeftToRight = true;
    profile.ExactMirror = c.exactMirror;
    profile.MoveFiles = c.moveFiles;
    profile.CreateEmptyFolders = c.createEmptyFolders;
    test::EntryListBuilder list;
    list.Folder("x", c.onLeft, c.onRight);
    if (c.incomplete) list.Incomplete();
    Decide(list);
    EXPECT_EQ(Entry("", "x").CopyMode, c.expected);
    EXPECT_EQ(Entry("", "x").DefaultMode, c.expected);
    // Deciding again changes nothing.
    BuildReviewRows(profile);
    EXPECT_EQ(Entry("", "x").CopyMode, c.expected);
  }
}

TEST_F(ReviewRowsTest, FolderAgainstFile) {
  profile.LeftToRight = true;
  // Decide is not used here, so the filter is set by hand to show every state.
  profile.Filters.state = StateFilter::kShowAll;
  test::EntryListBuilder list;
  // The scan does not read into either of them.
  list.Add("x", test::FolderSide(), test::FileSide(kT1, 2048))
      .Add("y", test::FileSide(kT1, 1024), test::FolderSide());
  // Only Into and BuildReviewRows run: neither the resolve step nor move detection touches these
  // pairs.
  list.Into(profile);
  BuildReviewRows(profile);
  // The file-over-folder y gets a numbered CONFLICT row, while the folder-over-file x gets an
  // unnumbered folder row with cmNot; only y counts as an action.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "1|    y|2021-06-01 10:00:00|1.000 kB|CONFLICT||<DIR>",
                         "|x||<DIR>||2021-06-01 10:00:00|2.000 kB",
                     }));
  EXPECT_EQ(Entry("", "x").CopyMode, cmNot);
  EXPECT_EQ(Entry("", "y").CopyMode, cmConflict);
  EXPECT_EQ(rows.Counters.ActionCount, 1);
}

TEST_F(ReviewRowsTest, CountersOnMixedRows) {
  // No direction is set, so undetermined pairs resolve by the newer time. new/m.txt and old/m.txt,
  // on opposite sides, are paired into one move.
  profile.DetectMoved = true;
  test::EntryListBuilder list;
  list.Both("a.txt", kT2, 300, kT1, 100)
      .Both("b.txt", kT1, 100, kT2, 500)
      .LeftOnly("c.txt", kT1, 700)
      .Both("d.txt", kT1, 50, kT1, 50)
      .Both("e.txt", kT1, 60, kT1, 40).Action(cmDelete)
      .RightOnly("f.txt", kT1, 900).Action(cmDelete)
      .LeftOnly("g.txt", kT1, 30).Action(cmCreateBothCopies)
      .Folder("new", true, true)
      .LeftOnly("new/m.txt", kT1, 800)
      .Folder("old", true, true)
      .RightOnly("old/m.txt", kT1, 800);
  list.Into(profile);
  // Set after Into, because Rebuild, unlike Decide, does not derive filters from the profile:
  // every state is shown, grayed deletions are listed, and moves appear under their left partner.
  profile.Filters.state = StateFilter::kShowAll;
  profile.Filters.toDelete = DeleteBoxState::kGrayed;
  profile.Filters.adjustMoves = AdjustMovesSide::kLeft;
  Rebuild();
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "1|    a.txt|2021-06-02 11:30:15|0.293 kB|->|2021-06-01 10:00:00|0.098 kB",
                         "2|    b.txt|2021-06-01 10:00:00|0.098 kB|<-|2021-06-02 11:30:15|0.488 kB",
                         "3|    c.txt|2021-06-01 10:00:00|0.684 kB|->||",
                         "4|    d.txt|2021-06-01 10:00:00|0.049 kB||2021-06-01 10:00:00|0.049 kB",
                         "5|    e.txt|2021-06-01 10:00:00|0.059 kB|DELETE|2021-06-01 10:00:00|0.039 kB",
                         "6|    f.txt|||DELETE|2021-06-01 10:00:00|0.879 kB",
                         "7|    g.txt|2021-06-01 10:00:00|0.029 kB|<=>||",
                         "|new||<DIR>|||<DIR>",
                         "8|    m.txt|2021-06-01 10:00:00|0.781 kB|MOVE|->/old|",
                         "|old||<DIR>|||<DIR>",
                     }));
  const ReviewCounters& c = rows.Counters;
  // 10 rows = 8 file rows + 2 folder rows; ActionCount is 7 because the equal d.txt is listed
  // without an action.
  EXPECT_EQ(c.RowCount, 10);
  EXPECT_EQ(c.FileRows, 8);
  EXPECT_EQ(c.FolderRows, 2);
  EXPECT_EQ(c.ActionCount, 7);
  EXPECT_EQ(c.ListedBytes, 3030);
  EXPECT_EQ(c.ToRightCount, 3);
  // To the right go a 300, c 700 and g 30, for 1030 bytes; RightSpaceDelta 930 = (300 − 100) + 700
  // + 30.
  EXPECT_EQ(c.ToRightBytes, 1030);
  EXPECT_EQ(c.RightSpaceDelta, 930);
  EXPECT_EQ(c.ToLeftCount, 2);
  EXPECT_EQ(c.ToLeftBytes, 500);
  EXPECT_EQ(c.LeftSpaceDelta, 370);
  EXPECT_EQ(c.MoveLeftCount, 1);
  // The move counts its 800 bytes on the left and is no copy: LargestCopySize stays 700 (c.txt)
  // though m.txt is larger.
  EXPECT_EQ(c.MoveLeftBytes, 800);
  EXPECT_EQ(c.MoveRightCount, 0);
  EXPECT_EQ(c.MoveRightBytes, 0);
  EXPECT_EQ(c.DeleteLeftCount, 1);
  EXPECT_EQ(c.DeleteRightCount, 2);
  EXPECT_EQ(c.DeleteBytes, 950);
  // e.txt is deleted on both sides, 60 bytes left and 40 right; f.txt's 900 brings the right total
  // to 940.
  EXPECT_EQ(c.DeleteLeftBytes, 60);
  EXPECT_EQ(c.DeleteRightBytes, 940);
  EXPECT_EQ(c.LargestCopySize, 700);

  // The other partner of the move is the row when moves are adjusted on the right.
  profile.Filters.adjustMoves = AdjustMovesSide::kRight;
  // Only the rows are rebuilt; the modes decided in the first pass stay.
  BuildReviewRows(profile);
  EXPECT_EQ(Lines()[7], "|new||<DIR>|||<DIR>");
  // Row number 8 stays with the move, now carried by the right partner under old, whose left time
  // cell names the other folder.
  EXPECT_EQ(Lines()[9], "8|    m.txt|->/new||MOVE|2021-06-01 10:00:00|0.781 kB");
  EXPECT_EQ(rows.Counters.MoveLeftCount, 0);
  EXPECT_EQ(rows.Counters.MoveRightCount, 1);
  EXPECT_EQ(rows.Counters.MoveRightBytes, 800);
}

// One file with a forced mode, plus the five filter values in the order the loop passes them to
// ReviewFilters, and whether it must be listed.
struct FilterCase {
  const char* what;
  bool onLeft, onRight;
  TCopyMode mode;
  StateFilter state;
  ExistenceFilter existence;
  MovedFilesFilter moved;
  AdjustMovesSide adjust;
  DeleteBoxState toDelete;
  bool listed;
};

TEST_F(ReviewRowsTest, FileRowFilterTable) {
  using S = StateFilter;
  using E = ExistenceFilter;
  using M = MovedFilesFilter;
  using A = AdjustMovesSide;
  using D = DeleteBoxState;
  // Duplicates-only hides one-sided files and orphans-only two-sided ones. An unchecked delete box
  // hides deletions, while a checked one hides copies and deletions that other filters exclude. A
  // move shows only under the side moves are adjusted to, kDontShow hides it, and kShowOnly hides
  // non-moves.
  const FilterCase cases[] = {
      {"orphan, duplicates only", true, false, cmLeftToRight, S::kShowAll, E::kDuplicates,
       M::kShow, A::kLeft, D::kUnchecked, false},
      {"duplicate, orphans only", true, true, cmLeftToRight, S::kShowAll, E::kOrphans, M::kShow,
       A::kLeft, D::kUnchecked, false},
      {"duplicate, duplicates only", true, true, cmLeftToRight, S::kShowAll, E::kDuplicates,
       M::kShow, A::kLeft, D::kUnchecked, true},
      {"deletion, box unchecked", true, true, cmDelete, S::kShowAll, E::kShowAll, M::kShow,
       A::kLeft, D::kUnchecked, false},
      {"deletion, box grayed", true, true, cmDelete, S::kRightToLeft, E::kShowAll, M::kShow,
       A::kLeft, D::kGrayed, true},
      {"deletion, unaffected only", true, true, cmDelete, S::kUnaffected, E::kShowAll, M::kShow,
       A::kLeft, D::kChecked, false},
      {"deletion, moved files only", true, true, cmDelete, S::kShowAll, E::kShowAll,
       M::kShowOnly, A::kLeft, D::kChecked, false},
      {"copy, deletions only", true, false, cmLeftToRight, S::kShowAll, E::kShowAll, M::kShow,
       A::kLeft, D::kChecked, false},
      {"copy, moved files only", true, false, cmLeftToRight, S::kShowAll, E::kShowAll,
       M::kShowOnly, A::kLeft, D::kUnchecked, false},
      {"move on the left, adjusted left", true, false, cmMove, S::kShowAll, E::kShowAll,
       M::kShowOnly, A::kLeft, D::kUnchecked, true},
      {"move on the left, adjusted right", true, false, cmMove, S::kShowAll, E::kShowAll,
       M::kShow, A::kRight, D::kUnchecked, false},
      {"move on the right, adjusted right", false, true, cmMove, S::kShowAll, E::kShowAll,
       M::kShow, A::kRight, D::kUnchecked, true},
      {"move, not shown", false, true, cmMove, S::kShowAll, E::kShowAll, M::kDontShow,
       A::kRight, D::kUnchecked, false},
      {"to the right, L to R", true, false, cmLeftToRight, S::kLeftToRight, E::kShowAll,
       M::kShow, A::kLeft, D::kUnchecked, true},
      {"to the right, R to L", true, false, cmLeftToRight, S::kRightToLeft, E::kShowAll,
       M::kShow, A::kLeft, D::kUnchecked, false},
      {"to the left, L to R", false, true, cmRightToLeft, S::kLeftToRight, E::kShowAll,
       M::kShow, A::kLeft, D::kUnchecked, false},
      {"to the left, affected", false, true, cmRightToLeft, S::kAffected, E::kShowAll,
       M::kShow, A::kLeft, D::kUnchecked, true},
      {"nothing to do, affected", true, true, cmNot, S::kAffected, E::kShowAll, M::kShow,
       A::kLeft, D::kUnchecked, false},
      {"equal within tolerance, unaffected", true, true, cmUndetermined, S::kUnaffected,
       E::kShowAll, M::kShow, A::kLeft, D::kUnchecked, true},
      {"failed, show all", true, true, cmUnsuccessful, S::kShowAll, E::kShowAll, M::kShow,
       A::kLeft, D::kUnchecked, true},
      {"conflict, unaffected", true, true, cmConflict, S::kUnaffected, E::kShowAll, M::kShow,
       A::kLeft, D::kUnchecked, true},
      {"both copies, unaffected", true, false, cmCreateBothCopies, S::kUnaffected, E::kShowAll,
       M::kShow, A::kLeft, D::kUnchecked, false},
      {"both copies, R to L", true, false, cmCreateBothCopies, S::kRightToLeft, E::kShowAll,
       M::kShow, A::kLeft, D::kUnchecked, true},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::EntryListBuilder list;
    // Each present side is a 1-byte file at kT1; Action forces the mode, and no resolve step runs
    // before the rows are built.
    list.Add("f.txt", c.onLeft ? test::FileSide(kT1, 1) : test::Nothing(),
             c.onRight ? test::FileSide(kT1, 1) : test::Nothing())
        .Action(c.mode);
    list.Into(profile);
    profile.Filters = ReviewFilters{c.state, c.existence, c.moved, c.adjust, c.toDelete};
    // BuildReviewRows returns the number of rows built: 1 when the single file passes the filters,
    // else 0.
    EXPECT_EQ(BuildReviewRows(profile), c.listed ? 1 : 0);
    EXPECT_EQ(profile.FileList[0]->Listed, c.listed);
  }
}

TEST_F(ReviewRowsTest, NoEntriesNoRows) {
  test::EntryListBuilder list;
  list.Into(profile);
  // An empty list builds nothing, leaving RowMap, RowCount and the sent rows all empty.
  EXPECT_EQ(BuildReviewRows(profile), 0);
  EXPECT_TRUE(profile.RowMap.empty());
  EXPECT_EQ(profile.RowCount, 0);
  EXPECT_TRUE(profile.rows.empty());
}

TEST_F(ReviewRowsTest, RowsAreSentInOrderAndRebuildsAgree) {
  profile.LeftToRight = true;
  test::EntryListBuilder list;
  // Gives rows 1 a.txt, the folder d and 2 b.txt.
  list.LeftOnly("a.txt", kT1, 1).Folder("d", true, false).LeftOnly("d/b.txt", kT1, 2);
  Decide(list);
  const std::vector<std::string> first = Lines();
  const ReviewCounters counters = rows.Counters;
  // Three rows were sent, and the sent file rows match what RowCells gives afterwards.
  ASSERT_EQ(profile.rows.size(), 3u);
  EXPECT_EQ(Join(profile.rows[0]), first[0]);
  EXPECT_EQ(Join(profile.rows[2]), first[2]);
  EXPECT_EQ(profile.RowMap[1], 0);
  EXPECT_EQ(profile.RowMap[2], 1);
  // A rebuild without deciding again must reproduce the same lines and counters.
  BuildReviewRows(profile);
  EXPECT_EQ(Lines(), first);
  EXPECT_EQ(rows.Counters.ActionCount, counters.ActionCount);
  EXPECT_EQ(rows.Counters.ToRightBytes, counters.ToRightBytes);
}

// A host that asks for folder rows to be sent again; the fixture's plain recording profile gets no
// such resend.
class FolderRowsAgain : public test::RecordingProfile {
 public:
  using RecordingProfile::RecordingProfile;
  bool RefreshFolderRows() override { return true; }
};

TEST_F(ReviewRowsTest, ResendFolderRowsOnlyWhenAsked) {
  test::EntryListBuilder list;
  list.Folder("a", true, true).Folder("a/b", true, true).Folder("c", true, false);
  FolderRowsAgain again(nullptr, "p");
  list.Into(again);
  BuildReviewRows(again);
  ASSERT_EQ(again.RowCount, 3);
  again.calls.clear();
  // Only folder rows 1 (a) and 3 (c) are sent again through SetListRow, not row 2 (a/b).
  ResendFolderRows(again);
  EXPECT_EQ(again.calls, (std::vector<std::string>{"SetListRow(1,a,1,1)", "SetListRow(3,c,1,1)"}));
  EXPECT_EQ(Join(again.rows[2]), "|c|||||");

  // The plain profile, given the same list, receives no calls from ResendFolderRows.
  list.Into(profile);
  BuildReviewRows(profile);
  profile.calls.clear();
  ResendFolderRows(profile);
  EXPECT_TRUE(profile.calls.empty());
}

// A host that reads its rows from the entries is sent none, and the rows are the same.
TEST_F(ReviewRowsTest, AHostThatKeepsNoRowsIsSentNone) {
  test::EntryListBuilder list;
  list.Folder("a", true, true)
      .Add("a/new.txt", test::FileSide(test::Utc(2024, 1, 2), 5), test::Nothing())
      .Folder("c", true, false);
  list.Into(profile);
  const std::int32_t kept = BuildReviewRows(profile);
  const std::vector<std::int32_t> keptMap = profile.RowMap;
  FolderRowsAgain silent(nullptr, "p");
  // This host does not keep rows and reads them from the entries instead.
  silent.keepsRows = false;
  list.Into(silent);
  // The row count, RowMap and file numbers equal those of the keeping host, yet no rows are stored
  // and the resend sends nothing, although this host's RefreshFolderRows returns true.
  EXPECT_EQ(BuildReviewRows(silent), kept);
  EXPECT_EQ(silent.RowMap, keptMap);
  EXPECT_EQ(silent.ReviewRows.FileNumbers, profile.ReviewRows.FileNumbers);
  ResendFolderRows(silent);
  EXPECT_TRUE(silent.calls.empty());
  EXPECT_TRUE(silent.rows.empty());
}

}  // namespace
}  // namespace zezivov
