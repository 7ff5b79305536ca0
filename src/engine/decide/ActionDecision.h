#pragma once
// The action of every entry after the scan gave its initial one: the resolution of entries found
// on both sides, and the rules of exact mirror, folders and move mode that the review-row
// builder applies while it visits the entries.
#include <vector>

#include "engine/scan/FileListEntry.h"

namespace zezivov {

class tSyncProfilePrep;
struct UnpairedFile;
struct tProfileSettings;

// The two time tolerances of a profile.
struct TimeTolerance {
  bool ignore2Secs = false;
  bool ignore1Hour = false;
  static TimeTolerance Of(const tProfileSettings& profile);
};

// Decides one entry left undetermined by the scan (files on both sides): the later side is
// copied, equal times leave it alone. Within one second, different sizes are decided on the
// exact times (a rewrite right after a sync is still copied; exactly equal times with different
// contents are a conflict). Equal sizes within the tolerances stay undetermined.
void ResolveEntry(TFileListEntry& entry, const TimeTolerance& tolerance);

// ResolveEntry for every undetermined entry that is not a folder on the left, in list order.
void ResolveUndetermined(tSyncProfilePrep& profile);

// The profile settings that the review-time rules read.
struct ReviewRules {
  bool exactMirror = false;
  bool leftToRight = false;
  bool rightToLeft = false;
  bool createEmptyFolders = false;
  bool moveFiles = false;
  // A folder of that side could not be read: it cannot be the model of a mirror's deletions.
  bool leftUnread = false;
  bool rightUnread = false;
  // Files below folders whose partner could not be read, and how their times are compared.
  const std::vector<UnpairedFile>* unpaired = nullptr;
  bool ignore2Secs = false;
  bool ignore1Hour = false;
  static ReviewRules Of(const tProfileSettings& profile);
  static ReviewRules Of(const tSyncProfilePrep& profile);
};

// What the log says when a mirror deletes nothing because its model side was not fully read.
inline constexpr const char* kMirrorDeletionsHeldText =
    "No file is deleted in this run: a folder of the side copied from could not be read, and "
    "what it holds may be a moved file's new place.";
// True when an exact mirror of profile holds back its deletions for that reason.
bool MirrorDeletionsHeld(const tSyncProfilePrep& profile);

// R1, exact mirror: an entry on one side only is deleted where the mirror's direction says the
// other side is the model. True when it marked the entry.
bool MarkMirrorDeletion(TFileListEntry& entry, const ReviewRules& rules);
// R2, exact mirror: every copy goes the mirror's way.
void ApplyMirrorDirection(TFileListEntry& entry, const ReviewRules& rules);
// R3: whether this entry keeps something, so that no folder above it may be deleted.
bool KeepsFoldersAbove(const TFileListEntry& entry);
// R4, a folder entry (a folder on the left): folders are not copied as such unless empty folders
// are created; in move mode a fully read folder is removed from its source. markedByMirror: R1
// marked it in this visit. A folder that was not fully read is never deleted.
void DecideFolder(TFileListEntry& folder, bool markedByMirror, const ReviewRules& rules);
// R5: a folder whose row would be removed; true when move mode keeps it (to remove the source
// folder once its files have moved).
bool KeepMovedFolder(TFileListEntry& folder, const ReviewRules& rules);

// The entry copies to the right, to the left (11 does both).
inline bool CopiesToRight(TCopyMode mode) {
  return mode == cmLeftToRight || mode == cmCreateCopyRight || mode == cmCreateBothCopies;
}
inline bool CopiesToLeft(TCopyMode mode) {
  return mode == cmRightToLeft || mode == cmCreateCopyLeft || mode == cmCreateBothCopies;
}
inline bool ExistsOnOneSideOnly(const TFileListEntry& entry) {
  return entry.LeftExists != entry.RightExists;
}

}  // namespace zezivov
