/*
 * Runs the deciding steps of a preparation in order: the file lists, the resolution of files found
 * on both sides, moved files, review rows, folder marks and the resending of folder rows, each
 * step skipped once the profile is canceled.
 */
#include "engine/decide/Preparation.h"

#include "base/Text.h"
#include "engine/decide/ActionDecision.h"
#include "engine/decide/FolderMarks.h"
#include "engine/decide/MoveDetection.h"
#include "engine/ProgressDialog.h"
#include "engine/SyncProfileRun.h"

namespace zezivov {

bool ItemsApply(const tSyncProfileBase& profile) {
  return profile.SelectBaseFolderItems && !TrimBlanks(profile.BaseFolderItems).empty();
}

DecisionOutcome DecideActions(tSyncProfileRun& profile, const DecisionOptions& options) {
  const bool built = profile.BuildFileList(profile.IncludeSubfolders, ItemsApply(profile), true,
                                           options.unattended, options.retryAllowed);
  // A failed build that was canceled reports kCanceled rather than kListsFailed.
  if (!built) return profile.IsCanceled() ? DecisionOutcome::kCanceled : DecisionOutcome::kListsFailed;
  return DecideOnLists(profile, options.hasWindow);
}

DecisionOutcome DecideOnLists(tSyncProfileRun& profile, bool hasWindow) {
  if (ProgressDialog* progress = Progress()) progress->SetProgressCaption("Selecting Files");
  if (!profile.IsCanceled()) ResolveUndetermined(profile);
  if (!profile.IsCanceled()) DetectMoves(profile);
  // With a window, the cancel flags of the profile and of the progress dialog are cleared after
  // the move search, so a skip there does not stop the rows from being built.
  if (hasWindow) {
    profile.ClearCanceled();
    if (ProgressDialog* progress = Progress()) progress->ClearCanceled();
  }
  if (!profile.IsCanceled()) BuildReviewRows(profile);
  if (!profile.IsCanceled()) MarkFolders(profile);
  if (!profile.IsCanceled()) ResendFolderRows(profile);
  return profile.IsCanceled() ? DecisionOutcome::kCanceled : DecisionOutcome::kDecided;
}

}  // namespace zezivov
