#include "engine/decide/FolderMarks.h"

#include <vector>

#include "engine/SyncProfilePrep.h"

namespace zezivov {

namespace {

std::int32_t ExistingSides(const TFileListEntry& e) {
  return (e.LeftExists ? kSideLeft : 0) | (e.RightExists ? kSideRight : 0);
}

constexpr std::int32_t kBothSides = kSideLeft | kSideRight;

// A folder whose contents are being visited, with what they added so far.
struct OpenFolder {
  TFileListEntry* folder;
  std::int32_t sides;
};

}  // namespace

std::int32_t OwnSides(const TFileListEntry& e, bool moveFiles) {
  if (!e.Listed) return 0;
  switch (e.CopyMode) {
    case cmLeftToRight: return kSideRight;
    case cmRightToLeft: return moveFiles ? kBothSides : kSideLeft;
    default: return 0;
  }
}

std::int32_t AddedSides(const TFileListEntry& e, bool moveFiles) {
  if (!e.Listed) return 0;
  switch (e.CopyMode) {
    case cmLeftToRight: return moveFiles ? kBothSides : kSideRight;
    case cmRightToLeft: return moveFiles ? kBothSides : kSideLeft;
    case cmConflict:
    case cmMove:
    case cmDelete:
    case cmDeleteFromSource: return ExistingSides(e);
    case cmCreateCopyRight: return kSideRight;
    case cmCreateCopyLeft: return kSideLeft;
    case cmCreateBothCopies: return kBothSides;
    default: return 0;
  }
}

// The recursive visit by levels, kept on an explicit stack: before each entry the folders whose
// contents it no longer belongs to are closed and pass their marks to the folder above.
void MarkFolders(tSyncProfilePrep& profile) {
  const bool moveFiles = profile.MoveFiles;
  std::vector<OpenFolder> open;
  auto closeDeeperThan = [&open](std::int32_t level) {
    while (!open.empty() && level < open.back().folder->Level + 1) {
      OpenFolder done = open.back();
      open.pop_back();
      done.folder->SideFlags = done.sides;
      if (!open.empty()) open.back().sides |= done.sides;
    }
  };
  for (TFileListEntry* e : profile.FileList) {
    closeDeeperThan(e->Level);
    if (!open.empty()) open.back().sides |= AddedSides(*e, moveFiles);
    if (e->LeftIsFolder) open.push_back({e, OwnSides(*e, moveFiles)});
  }
  closeDeeperThan(-1);
}

}  // namespace zezivov
