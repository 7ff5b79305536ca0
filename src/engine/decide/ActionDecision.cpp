/*
 * Settles each entry's copy mode after the scan. ResolveEntry decides files found on both sides
 * from their times and sizes. The review rules then rewrite modes for exact mirrors, folders and
 * move mode. Every change goes through SetAction, so CopyMode and DefaultMode are equal after any
 * of these functions writes. A ReviewRules built from a tSyncProfilePrep points at that profile's
 * UnpairedFiles and must not outlive it. MarkMirrorDeletion's result is what DecideFolder takes as
 * markedByMirror for the same entry.
 */
#include "engine/decide/ActionDecision.h"

#include "engine/SyncProfilePrep.h"
#include "engine/decide/TimeComparison.h"

namespace zezivov {

namespace {

// Both fields always receive the same mode; no function here writes CopyMode alone.
void SetAction(TFileListEntry& entry, TCopyMode mode) {
  entry.CopyMode = mode;
  entry.DefaultMode = mode;
}

}  // namespace

TimeTolerance TimeTolerance::Of(const tProfileSettings& profile) {
  return {profile.Ignore2Secs, profile.Ignore1Hour};
}

ReviewRules ReviewRules::Of(const tProfileSettings& profile) {
  return {profile.ExactMirror, profile.LeftToRight, profile.RightToLeft,
          profile.CreateEmptyFolders, profile.MoveFiles};
}

ReviewRules ReviewRules::Of(const tSyncProfilePrep& profile) {
  ReviewRules rules = Of(static_cast<const tProfileSettings&>(profile));
  // Each scan failure marks its side unread; several failures on one side simply leave the flag
  // true.
  for (const ScanFailure& failure : profile.ScanFailures) {
    (failure.right ? rules.rightUnread : rules.leftUnread) = true;
  }
  // Only this overload sets unpaired. Rules built from bare settings keep it null, which turns off
  // the moved-into-unread-folder check.
  rules.unpaired = &profile.UnpairedFiles;
  rules.ignore2Secs = profile.Ignore2Secs;
  rules.ignore1Hour = profile.Ignore1Hour;
  return rules;
}

namespace {

// The entry's file, missing on the model side, matches a file the model side has below a folder
// whose partner could not be read: it may have moved in there.
bool MayHaveMovedIntoUnreadFolder(const TFileListEntry& entry, bool modelOnLeft,
                                  const ReviewRules& rules) {
  if (rules.unpaired == nullptr || entry.LeftIsFolder || entry.RightIsFolder) return false;
  // modelOnLeft means the file is missing on the left, so its size and time come from the right
  // side, which has it.
  const std::int64_t size = modelOnLeft ? entry.RightSize : entry.LeftSize;
  const platform::FileTime time = modelOnLeft ? entry.RightTime : entry.LeftTime;
  for (const UnpairedFile& file : *rules.unpaired) {
    // Only unpaired files on the model side qualify: file.right equal to modelOnLeft puts the file
    // on the other side. Name and size must match exactly before times are compared.
    if (file.right == modelOnLeft || file.name != entry.Name || file.size != size) continue;
    if (MoveTimesMatch(file.time, time, rules.ignore2Secs, rules.ignore1Hour)) return true;
  }
  return false;
}

}  // namespace

bool MirrorDeletionsHeld(const tSyncProfilePrep& profile) {
  const ReviewRules rules = ReviewRules::Of(profile);
  // These are the same conditions under which MarkMirrorDeletion holds back the deletions whose
  // model side is unread.
  return rules.exactMirror &&
         ((rules.leftToRight && rules.leftUnread) || (rules.rightToLeft && rules.rightUnread));
}

void ResolveEntry(TFileListEntry& entry, const TimeTolerance& tolerance) {
  const int order = CompareFileTimes(entry.LeftTime, entry.RightTime);
  const bool sameSize = entry.LeftSize == entry.RightSize;
  TCopyMode mode = cmUndetermined;
  if (order == 0) {
    if (sameSize) {
      mode = cmNot;
    } else if (entry.LeftTime == entry.RightTime) {
      mode = cmConflict;
    } else {
      mode = entry.LeftTime > entry.RightTime ? cmLeftToRight : cmRightToLeft;
    }
  } else if (!(sameSize && TimesMatch(entry.LeftTime, entry.RightTime, tolerance.ignore2Secs,
                                      tolerance.ignore1Hour))) {
    mode = order > 0 ? cmLeftToRight : cmRightToLeft;
  }
  SetAction(entry, mode);
}

void ResolveUndetermined(tSyncProfilePrep& profile) {
  const TimeTolerance tolerance = TimeTolerance::Of(profile);
  for (TFileListEntry* entry : profile.FileList) {
    if (entry->CopyMode == cmUndetermined && !entry->LeftIsFolder) ResolveEntry(*entry, tolerance);
  }
}

bool MarkMirrorDeletion(TFileListEntry& entry, const ReviewRules& rules) {
  // Entries left alone or already paired as moves never become deletions.
  if (!rules.exactMirror || entry.CopyMode == cmNot || entry.CopyMode == cmMove) return false;
  if (!ExistsOnOneSideOnly(entry)) return false;
  // Example: in a left-to-right mirror, a file found only on the right has modelOnLeft true, and
  // the right copy is marked cmDelete.
  const bool modelOnLeft = !entry.LeftExists && rules.leftToRight;
  const bool modelOnRight = !entry.RightExists && rules.rightToLeft;
  if (!modelOnLeft && !modelOnRight) return false;
  // A model side not fully read may hold the file's new place: its absence there proves
  // nothing, and the entry is left alone (copying it back would undo the move).
  if ((modelOnLeft && rules.leftUnread) || (modelOnRight && rules.rightUnread) ||
      MayHaveMovedIntoUnreadFolder(entry, modelOnLeft, rules)) {
    SetAction(entry, cmNot);
    // False here means "not marked", although the mode was just changed to cmNot.
    return false;
  }
  SetAction(entry, cmDelete);
  return true;
}

void ApplyMirrorDirection(TFileListEntry& entry, const ReviewRules& rules) {
  if (!rules.exactMirror) return;
  const TCopyMode mode = entry.CopyMode;
  const bool copies = mode == cmLeftToRight || mode == cmRightToLeft ||
                      mode == cmCreateCopyRight || mode == cmCreateCopyLeft ||
                      mode == cmCreateBothCopies;
  // Modes such as cmConflict, cmDelete and cmMove pass through unchanged.
  if (!copies) return;
  // When both directions are set, left-to-right wins; for example, cmCreateBothCopies becomes
  // cmLeftToRight.
  SetAction(entry, rules.leftToRight ? cmLeftToRight : cmRightToLeft);
}

bool KeepsFoldersAbove(const TFileListEntry& entry) {
  // Every mode except these two, including cmUndetermined and cmConflict, counts as keeping the
  // folders above.
  return entry.CopyMode != cmDelete && entry.CopyMode != cmMove;
}

void DecideFolder(TFileListEntry& folder, bool markedByMirror, const ReviewRules& rules) {
  if (markedByMirror && folder.ScanIncomplete) {
    // What was not fully read is never deleted, not even where empty folders are kept.
    SetAction(folder, cmNot);
    return;
  }
  // A mirror-marked folder keeps its cmDelete; with createEmptyFolders a folder keeps whatever
  // mode it has.
  if (markedByMirror || rules.createEmptyFolders) return;
  SetAction(folder, rules.moveFiles && !folder.ScanIncomplete ? cmDeleteFromSource : cmNot);
}

bool KeepMovedFolder(TFileListEntry& folder, const ReviewRules& rules) {
  // Outside move mode, or for a folder not fully read, the mode is left untouched.
  if (!rules.moveFiles || folder.ScanIncomplete) return false;
  // Other modes, such as cmDelete or a copy, are kept; the folder is kept in every case that
  // reaches here.
  if (folder.CopyMode == cmNot || folder.CopyMode == cmUndetermined) {
    SetAction(folder, cmDeleteFromSource);
  }
  return true;
}

}  // namespace zezivov
