#include "engine/decide/MoveDetection.h"

#include "engine/decide/MovePartnerIndex.h"
#include "engine/ProgressDialog.h"
#include "engine/SyncProfilePrep.h"
#include "platform/MessagePump.h"

namespace zezivov {

namespace {

constexpr int kProgressStep = 100;

std::string PartnerFolder(const TFileListEntry& e) {
  return e.SubPath()->empty() ? std::string(1, '/') : e.SubPath().str();
}

// The host's answer for an entry of this side; entries that may not pair never ask.
bool HostMatches(tSyncProfilePrep& profile, const TFileListEntry& e) {
  return e.RightExists ? profile.MatchMovesForRightOnly() : profile.MatchMovesForLeftOnly();
}

}  // namespace

bool MoveDetectionWanted(const tSyncProfilePrep& profile) {
  return profile.DetectMoved && profile.MovedFilesMode != 3;
}

void PairAsMove(TFileListEntry& a, TFileListEntry& b) {
  a.CopyMode = a.DefaultMode = cmMove;
  b.CopyMode = b.DefaultMode = cmMove;
  a.PartnerPath = PartnerFolder(b);
  b.PartnerPath = PartnerFolder(a);
}

std::int32_t DetectMoves(tSyncProfilePrep& profile) {
  if (!MoveDetectionWanted(profile)) return 0;
  if (profile.LeftItemCount == 0 || profile.RightItemCount == 0) return 0;
  const tFileList& list = profile.FileList;
  ProgressDialog* progress = Progress();
  if (progress != nullptr) {
    progress->StartProgress(static_cast<int>(list.size()), true);
    progress->SetProgressCaption(kLookingForMovedFiles);
    progress->SetCancelCaption(kProgressSkipCaption);
  }
  platform::PumpMessages();
  platform::PumpMessages();
  MovePartnerIndex index(list, profile.Ignore2Secs, profile.Ignore1Hour);
  std::int32_t pairs = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    platform::PumpMessages();
    if (profile.IsCanceled()) break;
    if (progress != nullptr && i % kProgressStep == 0) {
      progress->SetProgressPosition(static_cast<int>(i));
    }
    TFileListEntry& e = *list[i];
    // A right-only entry searches first, then a left-only one; an entry is only ever one of
    // the two, and one already paired may not search.
    if (!MayPairAsMove(e) || !HostMatches(profile, e)) continue;
    const std::int32_t partner = index.TakePartner(static_cast<std::int32_t>(i));
    if (partner < 0) continue;
    PairAsMove(e, *list[static_cast<size_t>(partner)]);
    ++pairs;
  }
  if (progress != nullptr) {
    progress->FinishProgress();
    progress->SetCancelCaption(kProgressCancelCaption);
  }
  // "Skip" ends the search only, not the run; unless nobody sees the progress.
  if (progress == nullptr || !progress->ProgressHidden()) {
    profile.ClearCanceled();
    if (progress != nullptr) progress->ClearCanceled();
  }
  return pairs;
}

}  // namespace zezivov
