/*
 * Checks the profile run chain from the outside, using a recording profile. It covers the owner
 * and name, the cancel test that also consults an installed progress dialog, Reset, and the access
 * wait driven by an injected clock. It also checks the free functions callers rely on: the
 * review-window decision, how each listed run outcome maps to a copy-phase flag, an error flag and
 * an exit code, and the review filters a profile's directions start with. A test that installs a
 * progress dialog removes it again at its end so the global dialog does not reach later tests.
 */
#include <gtest/gtest.h>

#include "engine/ProgressDialog.h"
#include "engine/decide/ReviewFilters.h"
#include "settings/RunOutcome.h"
#include "support/RecordingProfile.h"
#include "support/QuietProgressWindow.h"

namespace zezivov {
namespace {

// The constructor takes the owner and name, so both are readable before any run step;
// LogHeaderText is static and needs no profile.
TEST(ProfileChain, AProfileKnowsItsOwnerAndNameFromTheStart) {
  test::RecordingOwner owner;
  test::RecordingProfile profile(&owner, "p");
  EXPECT_EQ(profile.Owner(), &owner);
  EXPECT_EQ(profile.ProfileName, "p");
  EXPECT_EQ(tSyncProfileRun::LogHeaderText(), "Zezivov v1.26a, build 100");
  // Slot 67 hands the request through: only an unattended request makes the run unattended.
  EXPECT_TRUE(profile.DecideUnattended(true));
  EXPECT_FALSE(profile.DecideUnattended(false));
}

// A cancel seen once stays, even when the window's flag is cleared again (a No to "abort?").
TEST(ProfileChain, CancelTestIsSticky) {
  test::RecordingProfile profile(nullptr);
  EXPECT_FALSE(profile.IsCanceled());
  profile.cancelFlag = true;
  EXPECT_TRUE(profile.IsCanceled());
  // Clearing the flag does not undo a cancel that IsCanceled has already seen; only Reset below
  // does.
  profile.cancelFlag = false;
  EXPECT_TRUE(profile.IsCanceled());
  profile.Reset();
  EXPECT_FALSE(profile.IsCanceled());
}

// Pressing Cancel in the installed dialog is enough for IsCanceled, although the profile's own
// cancelFlag stays false.
TEST(ProfileChain, ProgressDialogCancelCountsAsCancel) {
  InstallProgressDialog(std::make_unique<ProgressDialog>(std::make_unique<test::QuietProgressWindow>()));
  test::RecordingProfile profile(nullptr);
  Progress()->PressCancel();
  EXPECT_TRUE(profile.IsCanceled());
  InstallProgressDialog(nullptr);
}

// Reset clears both the unattended mark and the result counters, so the same profile can run again
// from zero.
TEST(ProfileChain, ResetClearsRunStateAndCounters) {
  test::RecordingProfile profile(nullptr);
  profile.UnattendedRun = true;
  profile.Results.AddedLeft = 4;
  profile.Reset();
  EXPECT_FALSE(profile.UnattendedRun);
  EXPECT_EQ(profile.Results.AddedLeft, 0);
}

TEST(ProfileChain, WaitForAccessUsesTheProfilesWaitingTime) {
  test::RecordingProfile profile(nullptr);
  profile.WaitMinutes = 0;
  std::chrono::steady_clock::time_point now{};
  // Each read of the clock advances it by one millisecond, so time moves only as fast as
  // WaitForAccess asks for it. With WaitMinutes at 0, the header shows the file count 3 and a wait
  // of 0, and the last call recorded after the second wait is RequestCancel.
  AccessWait wait([&] { return now += std::chrono::milliseconds(1); });
  profile.WaitForAccess(wait, 3);
  EXPECT_EQ(profile.calls.front(), "ShowWaitHeader(Waiting For (Exclusive) Access To 3 File(s),0)");
  profile.WaitForAccess(wait, 3);
  EXPECT_EQ(profile.calls.back(), "RequestCancel");
}

// With the first argument false the result is kStart, whatever follows. With three true flags the
// number decides between kUndecided (0) and kStart (1). A false second or third flag gives kCancel
// even with a nonzero number.
TEST(ReviewDecision, NoWindowMeansStartAndAVanishedOneCancel) {
  EXPECT_EQ(DecideReview(false, false, false, 0), ReviewDecision::kStart);
  EXPECT_EQ(DecideReview(true, true, true, 0), ReviewDecision::kUndecided);
  EXPECT_EQ(DecideReview(true, true, true, 1), ReviewDecision::kStart);
  EXPECT_EQ(DecideReview(true, true, false, 2), ReviewDecision::kCancel);
  EXPECT_EQ(DecideReview(true, false, false, 0), ReviewDecision::kCancel);
  EXPECT_EQ(DecideReview(true, true, false, 0), ReviewDecision::kCancel);
}

// Three of the listed outcomes count as a finished copy phase, including a cancel during the copy.
// Only kNothingToDo and kDone count as error-free. Refusal, a failed preparation and an already
// running profile give exit code 2.
TEST(RunOutcome, CallersActOnTheRealOutcome) {
  const struct {
    RunOutcome outcome;
    bool copyPhase;
    bool noError;
    int exitCode;
  } cases[] = {
      {RunOutcome::kRefused, false, false, 2},
      {RunOutcome::kPrepareFailed, false, false, 2},
      {RunOutcome::kCanceledBeforeCopy, false, false, 1},
      {RunOutcome::kNothingToDo, false, true, 0},
      {RunOutcome::kDone, true, true, 0},
      {RunOutcome::kDoneWithFailures, true, false, 1},
      {RunOutcome::kCanceledDuringCopy, true, false, 1},
      {RunOutcome::kException, false, false, 1},
      {RunOutcome::kAlreadyRunning, false, false, 2},
  };
  for (const auto& c : cases) {
    // The outcome is streamed as its integer so that a failing row can be identified.
    EXPECT_EQ(CopyPhaseCompleted(c.outcome), c.copyPhase) << static_cast<int>(c.outcome);
    EXPECT_EQ(RunWithoutError(c.outcome), c.noError) << static_cast<int>(c.outcome);
    EXPECT_EQ(RunExitCode(c.outcome), c.exitCode) << static_cast<int>(c.outcome);
  }
}

// Both directions show both and hide unaffected rows and deletions. A left-to-right exact mirror
// adds deletions. Right-to-left alone shows only that direction and turns on AdjustMovesOnLeft.
TEST(ReviewFilters, StartFromTheProfilesDirections) {
  tProfileSettings both;
  both.LeftToRight = both.RightToLeft = true;
  ReviewFilters f = ReviewFilters::ForProfile(both);
  EXPECT_TRUE(f.ShowLeftToRight());
  EXPECT_TRUE(f.ShowRightToLeft());
  EXPECT_FALSE(f.ShowUnaffected());
  EXPECT_FALSE(f.ShowDeletions());

  tProfileSettings mirror;
  mirror.LeftToRight = mirror.ExactMirror = true;
  f = ReviewFilters::ForProfile(mirror);
  EXPECT_TRUE(f.ShowLeftToRight());
  EXPECT_FALSE(f.ShowRightToLeft());
  EXPECT_FALSE(f.AdjustMovesOnLeft());
  EXPECT_TRUE(f.ShowDeletions());
  EXPECT_FALSE(f.DeletionsOnly());

  tProfileSettings leftward;
  leftward.RightToLeft = true;
  f = ReviewFilters::ForProfile(leftward);
  EXPECT_FALSE(f.ShowLeftToRight());
  EXPECT_TRUE(f.ShowRightToLeft());
  EXPECT_TRUE(f.AdjustMovesOnLeft());
  EXPECT_FALSE(f.DuplicatesOnly());
  EXPECT_TRUE(f.ShowMoves());
}

}  // namespace
}  // namespace zezivov
