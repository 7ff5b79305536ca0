// What a run leaves behind beyond the trees: its changes of the stored profile and the kept
// right-side listings.
#include "engine/SyncProfileRun.h"
#include "engine/decide/Preparation.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"

namespace zezivov {

// The store holds the profile's option string as one value, so saving this object whole would
// undo what another process saved meanwhile (an edit in the desktop program, a "set"). Only the
// run's own changes are applied, to the profile as stored now; a profile deleted or renamed
// meanwhile stays as it is.
void tSyncProfileRun::StoreRunChanges() {
  if (!runChanges_.Pending()) return;
  const tRunChanges changes = runChanges_;
  runChanges_ = tRunChanges();
  tSettingsProfile stored(ProfileName);
  const StoredChange change = UpdateProfile(stored, [&](tSyncProfileBase& profile) {
    if (changes.lastRun) profile.LastRun = LastRun;
    if (changes.lastResult) profile.LastResult = LastResult;
    if (changes.warnMovingCleared) profile.WarnMoving = false;
    return std::string();
  });
  if (change.Done()) {
    if (ProfileOwner* owner = Owner()) owner->ProfileSaved(ProfileName, stored.EncodeOptions());
    return;
  }
  StoreProblem = change.outcome == StoredChange::kWriteFailed
                     ? "the run's result could not be written to the settings store"
                     : "the run's result is not stored: " + change.problem;
}

// A run that wrote to the right side makes the kept listings of it wrong. An owner that keeps
// listings for the next automatic run gets them read again after an automatic run; that reading
// asks nothing, and its failure changes nothing of the run's result.
void tSyncProfileRun::RefreshRightListings() {
  ProfileOwner* owner = Owner();
  if (owner == nullptr || !CopyPhaseStarted || !ReviewRows.HasWork()) return;
  owner->RightListings().DropProfile(ProfileName);
  if (!CacheRightList || !AutomaticRun || !owner->KeepsRightListings()) return;
  const std::string result = LastResult;
  const bool storeResults = StoreScanResults;
  StoreScanResults = false;
  ClearFileList();
  const bool built = BuildFileList(IncludeSubfolders, ItemsApply(*this), true, true, false);
  StoreScanResults = storeResults;
  LastResult = result;
  if (!built) owner->RightListings().DropProfile(ProfileName);
}

}  // namespace zezivov
