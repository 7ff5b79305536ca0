// A move detected by the comparison, replicated on one side by renaming the file there.
#include "engine/SyncProfileRun.h"
#include "engine/run/LogLines.h"
#include "platform/FileSystem.h"

namespace zezivov {

using platform::ErrorCode;
using platform::kOk;

namespace {

constexpr std::uint32_t kClearedBeforeRetry =
    platform::kAttributeReadOnly | platform::kAttributeHidden;
constexpr std::int32_t kDestinationExists = 9;

bool Exists(const std::string& path) {
  platform::ItemInfo info;
  return platform::GetItemInfo(path, info) == kOk;
}

// Renaming never replaces anything: a file at the new place stays.
ErrorCode Rename(const std::string& from, const std::string& to) {
  return platform::MoveItem(from, to, platform::MoveMode::kNoReplace);
}

}  // namespace

std::int32_t tSyncProfileRun::MoveWithinSide(char side, const std::string& name,
                                             const std::string& sourcePath,
                                             const std::string& destPath,
                                             const std::string& destFolder,
                                             std::int32_t& folders) {
  ShowMoving(name);
  ShowFolders(sourcePath, destPath);
  std::int32_t code = 0;
  if (Rename(sourcePath, destPath) != kOk) {
    if (Exists(destPath)) {
      code = kDestinationExists;
    } else if (!CreateFolder(destFolder, folders)) {
      code = platform::kPathNotFound;
    } else if (Rename(sourcePath, destPath) != kOk) {
      code = platform::kAccessDenied;
      // A marked file gets one more try without its marks (a link's marks are its target's).
      platform::ItemInfo info;
      const ErrorCode read = platform::GetItemInfo(sourcePath, info);
      const bool marked = !info.IsLink() && (info.attributes & kClearedBeforeRetry) != 0;
      if (read == kOk && marked &&
          platform::SetFileAttributes(sourcePath, info.attributes & ~kClearedBeforeRetry) == kOk) {
        const bool moved = Rename(sourcePath, destPath) == kOk;
        if (moved) code = 0;
        (void)platform::SetFileAttributes(moved ? destPath : sourcePath, info.attributes);
      }
    }
  }
  BeginLogOperation(MoveOnSideLogLine(side == 'L', name, destFolder));
  WriteLogResult(code);
  return code;
}

}  // namespace zezivov
