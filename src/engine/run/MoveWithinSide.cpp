// A move detected by the comparison, replicated on one side by renaming the file there. Both
// folders are opened beneath the side's base without following a link, so a folder swapped for
// a link since the scan is never moved into or out of.
#include "base/Path.h"
#include "engine/SyncProfileRun.h"
#include "engine/run/LogLines.h"
#include "platform/FileSystem.h"
#include "platform/FolderHandle.h"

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

// The folder holding path, opened beneath base (path must lie below base).
ErrorCode OpenFolderOf(const std::string& base, const std::string& path,
                       platform::FolderHandle& folder) {
  const std::string folderPath = StripTrailingDelims(ParentPath(path));
  const std::string top = StripTrailingDelims(base);
  if (!IsPathAtOrBelow(folderPath, top)) return platform::Fail(platform::kInvalidParameter);
  return folder.Open(base, folderPath.substr(top.size()));
}

// Renaming never replaces anything: a file at the new place stays.
ErrorCode Rename(const std::string& base, const std::string& from, const std::string& to) {
  platform::FolderHandle fromFolder;
  platform::FolderHandle toFolder;
  if (const ErrorCode code = OpenFolderOf(base, from, fromFolder); code != kOk) return code;
  if (const ErrorCode code = OpenFolderOf(base, to, toFolder); code != kOk) return code;
  return fromFolder.RenameInto(FileNamePart(from), toFolder, FileNamePart(to), false);
}

}  // namespace

std::int32_t tSyncProfileRun::MoveWithinSide(char side, const std::string& name,
                                             const std::string& sourcePath,
                                             const std::string& destPath,
                                             const std::string& destFolder,
                                             std::int32_t& folders, const std::string& base) {
  ShowMoving(name);
  ShowFolders(sourcePath, destPath);
  std::int32_t code = 0;
  const ErrorCode renamed = Rename(base, sourcePath, destPath);
  if (renamed == platform::kCantResolveFilename) {
    code = renamed;  // a link where a folder was: nothing is moved through it
  } else if (renamed != kOk) {
    if (Exists(destPath)) {
      code = kDestinationExists;
    } else if (!CreateFolder(destFolder, folders)) {
      code = platform::kPathNotFound;
    } else if (const ErrorCode again = Rename(base, sourcePath, destPath); again != kOk) {
      code = again == platform::kCantResolveFilename ? again : platform::kAccessDenied;
      // A marked file gets one more try without its marks (a link's marks are its target's).
      platform::ItemInfo info;
      const ErrorCode read = platform::GetItemInfo(sourcePath, info);
      const bool marked = !info.IsLink() && (info.attributes & kClearedBeforeRetry) != 0;
      if (code == platform::kAccessDenied && read == kOk && marked &&
          platform::SetFileAttributes(sourcePath, info.attributes & ~kClearedBeforeRetry) == kOk) {
        const bool moved = Rename(base, sourcePath, destPath) == kOk;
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
