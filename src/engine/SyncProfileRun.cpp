/*
 * Turns host window facts into a review decision, sets up and clears the run level's per-run
 * state, and gives the run its pauses, access waits, editor refresh and log heading.
 */
#include "engine/SyncProfileRun.h"

#include <thread>

#include "base/Version.h"

namespace zezivov {

// Checks in order: no window means Start, result 1 Start, any other nonzero result Cancel; with
// result 0, a gone or hidden window cancels. Example: created, visible, result 0 gives kUndecided.
ReviewDecision DecideReview(bool windowCreated, bool windowExists, bool visible, int modalResult) {
  if (!windowCreated) return ReviewDecision::kStart;
  if (modalResult == 1) return ReviewDecision::kStart;
  if (modalResult != 0) return ReviewDecision::kCancel;
  // Gone or hidden without a decision: nobody pressed Start.
  if (!windowExists || !visible) return ReviewDecision::kCancel;
  return ReviewDecision::kUndecided;
}

tSyncProfileRun::tSyncProfileRun(ProfileOwner* owner, const std::string& name)
    : tSyncProfilePrep(owner, name) {
  // Calls its own level's reset directly; the prep constructor has already set its level.
  ResetRunState();
}

void tSyncProfileRun::Reset() {
  // The prep level is cleared first, then this level's fields.
  tSyncProfilePrep::Reset();
  ResetRunState();
}

void tSyncProfileRun::ResetRunState() {
  AutomaticRun = false;
  HasWindow = false;
  UnattendedRun = false;
  CopyPhaseStarted = false;
  RunSucceeded = false;
  EmailHandled = false;
  Results.Clear();
  LowDiskSpace = false;
  ZipCreateError = false;
  ZipCopyError = false;
  PackagesCopied = 0;
  Confirmations = ConfirmationState();
  CopyPhase = tCopyPhaseState();
  Driver = tRunState();
  CopyFacts = tCopyPhaseFacts();
  CopyOutcome = RunOutcome::kDone;
}

void tSyncProfileRun::WaitForAccess(AccessWait& wait, int noAccessCount) {
  wait.Round(*this, WaitMinutes, noAccessCount);
}

void tSyncProfileRun::Pause(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
  // Lets the front end handle its events after each sleep, so it stays responsive.
  LetMessagesRun();
}

void tSyncProfileRun::ShowChangesInEditor() {
  ProfileOwner* owner = Owner();
  // Does nothing unless a profile name is set and the owner's editor shows that same profile.
  if (owner == nullptr || ProfileName.empty() || owner->CurrentProfileName() != ProfileName) return;
  if (TProfileForm* form = owner->EditorForm()) ShowInForm(*form);
}

std::string tSyncProfileRun::LogHeaderText() {
  return std::string(kProgramTitle) + " v" + kVersionText + ", build " + kBuildText;
}

}  // namespace zezivov
