// The deciding half of a preparation on lists already built: every stage in its order, the
// gates of the moved-file search, and what a cancel (or "Skip") leaves.
#include "engine/decide/Preparation.h"

#include <gtest/gtest.h>

#include "engine/ProgressDialog.h"
#include "platform/MessagePump.h"
#include "support/EntryListBuilder.h"
#include "support/RecordingProfile.h"
#include "support/QuietProgressWindow.h"

namespace zezivov {
namespace {

const platform::FileTime kT = test::Utc(2022, 1, 2, 3, 4, 5);

test::EntryListBuilder MovedAndChanged() {
  test::EntryListBuilder list;
  list.Folder("a", true, true).RightOnly("a/f", kT, 5).Folder("b", true, true)
      .LeftOnly("b/f", kT, 5).Both("c", kT + 100000000, 1, kT, 2);
  return list;
}

std::string Modes(const tSyncProfilePrep& profile) {
  std::string modes;
  for (const TFileListEntry* e : profile.FileList) modes += std::to_string(e->CopyMode) + " ";
  return modes;
}

TEST(Preparation, DecidesResolvesPairsListsAndMarks) {
  test::RecordingProfile profile(nullptr, "p");
  profile.DetectMoved = true;
  profile.LeftToRight = profile.RightToLeft = true;
  MovedAndChanged().Into(profile);
  EXPECT_EQ(DecideOnLists(profile, false), DecisionOutcome::kDecided);
  // c (left newer), a, a/f (move), b, b/f (move).
  EXPECT_EQ(Modes(profile), "1 0 5 0 5 ");
  EXPECT_EQ(profile.RowCount, 4);  // a/f is listed through its partner only
  EXPECT_EQ(profile.ReviewRows.Counters.MoveLeftCount, 1);
  EXPECT_EQ(profile.FileList[3]->SideFlags, 1);  // b: the left file moves
}

TEST(Preparation, MovesOnlyWhenWanted) {
  for (const bool detect : {false, true}) {
    for (const int mode : {0, 2, 3}) {
      test::RecordingProfile profile(nullptr, "p");
      profile.DetectMoved = detect;
      profile.MovedFilesMode = mode;
      MovedAndChanged().Into(profile);
      DecideOnLists(profile, false);
      const bool paired = profile.FileList[2]->CopyMode == cmMove;
      EXPECT_EQ(paired, detect && mode != 3) << detect << " " << mode;
    }
  }
}

TEST(Preparation, ACancelStopsBeforeTheRows) {
  test::RecordingProfile profile(nullptr, "p");
  profile.DetectMoved = true;
  MovedAndChanged().Into(profile);
  profile.cancelFlag = true;
  EXPECT_EQ(DecideOnLists(profile, true), DecisionOutcome::kCanceled);
  EXPECT_EQ(Modes(profile), "3 3 2 3 1 ");
  EXPECT_EQ(profile.RowCount, 0);
  EXPECT_TRUE(profile.rows.empty());
}


// "Skip" in the moved-file search with the progress hidden: the search ends; with a window the
// rows are still built, without one the preparation ends canceled.
TEST(Preparation, SkipInTheMoveSearchWithAWindow) {
  for (const bool hasWindow : {true, false}) {
    InstallProgressDialog(std::make_unique<ProgressDialog>(std::make_unique<test::QuietProgressWindow>()));
    Progress()->SetProgressHidden(true);
    test::RecordingProfile profile(nullptr, "p");
    profile.DetectMoved = true;
    MovedAndChanged().Into(profile);
    int pumps = 0;
    platform::SetMessagePumpHook([&pumps] {
      if (++pumps == 3) Progress()->PressCancel();
    });
    const DecisionOutcome outcome = DecideOnLists(profile, hasWindow);
    platform::SetMessagePumpHook(nullptr);
    EXPECT_EQ(outcome, hasWindow ? DecisionOutcome::kDecided : DecisionOutcome::kCanceled);
    EXPECT_EQ(profile.FileList[2]->CopyMode, cmRightToLeft);  // no pair was found before Skip
    EXPECT_EQ(profile.RowCount > 0, hasWindow);
    InstallProgressDialog(nullptr);
  }
}

}  // namespace
}  // namespace zezivov
