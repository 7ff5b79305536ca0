// Removing the folders a run emptied, and the folder queries of the copy phase. The current
// folder of the process is never used: every path is absolute, so the process holds no folder.
#include "engine/SyncProfileRun.h"
#include "engine/run/LogLines.h"
#include "platform/FileSystem.h"

namespace zezivov {

using platform::ErrorCode;
using platform::kOk;

bool tSyncProfileRun::FolderExists(const std::string& path) {
  if (path.empty()) return true;
  platform::ItemInfo info;
  return platform::GetItemInfo(path, info) == kOk && info.IsFolder();
}

// A folder refused for lack of access is tried once more with its marks cleared; they come back
// when that fails too. A link is never changed (a link is not removed as a folder anyway).
bool tSyncProfileRun::RemoveFolder(const std::string& path) {
  if (platform::RemoveFolder(path) == kOk) return true;
  const ErrorCode error = platform::LastError();
  platform::ItemInfo info;
  const bool retry = error == platform::kAccessDenied &&
                     platform::GetItemInfo(path, info) == kOk && info.IsFolder() &&
                     platform::SetFileAttributes(path, 0) == kOk;
  if (!retry) {
    platform::SetLastError(error);
    return false;
  }
  if (platform::RemoveFolder(path) == kOk) return true;
  const ErrorCode again = platform::LastError();
  (void)platform::SetFileAttributes(path, info.attributes);
  platform::SetLastError(again);
  return false;
}

std::int32_t tSyncProfileRun::RemoveEmptiedFolderLists(const FolderRemovalList& left,
                                                       const FolderRemovalList& right) {
  std::int32_t busy = 0;
  if (!RemoveEmptiedFolders) return busy;
  RemoveFoldersOfList(left, Results.FoldersRemovedLeft, busy);
  RemoveFoldersOfList(right, Results.FoldersRemovedRight, busy);
  return busy;
}

// A folder that still holds something stays without a word; other failures are logged.
void tSyncProfileRun::RemoveFoldersOfList(const FolderRemovalList& folders,
                                          std::int32_t& removed, std::int32_t& busy) {
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    if (RemoveFolder(*folder)) {
      ++removed;
      WriteLogLine(FolderRemovedLogLine(*folder));
      continue;
    }
    const ErrorCode code = platform::LastError();
    if (code == platform::kSharingViolation) ++busy;
    if (code != platform::kDirNotEmpty) WriteLogLine(FolderNotRemovedLogLine(*folder, code));
  }
}

}  // namespace zezivov
