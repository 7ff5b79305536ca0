#include "engine/run/BackupVersions.h"

#include "base/Path.h"
#include "engine/SyncProfileRun.h"
#include "platform/FileSystem.h"

namespace zezivov {

using platform::ErrorCode;
using platform::kOk;

namespace {

// The part of folder below base: "" or "/a/b". "" too when folder does not lie below base.
std::string SubFolderOf(const std::string& folder, const std::string& base) {
  const std::string root = StripTrailingDelims(base);
  if (root.empty() || !IsPathAtOrBelow(folder, root)) return "";
  return folder.substr(root.size());
}

bool ItemExists(const std::string& path) {
  platform::ItemInfo info;
  return platform::GetItemInfo(path, info) == kOk;
}

// A failure that left no reason of its own (a path the platform never saw) still gets one.
bool Failed() {
  if (platform::LastError() == kOk) platform::SetLastError(platform::kPathNotFound);
  return false;
}

}  // namespace

VersionNameParts SplitVersionName(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return {fileName, ""};
  return {fileName.substr(0, dot), fileName.substr(dot)};
}

std::string VersionFileName(const std::string& fileName, int number) {
  const VersionNameParts parts = SplitVersionName(fileName);
  return parts.stem + ".$" + std::to_string(number) + "$" + parts.extension;
}

std::string BackupVersionFolder(const tProfileSettings& settings, const std::string& path,
                                const std::string& base) {
  const std::string folder = ParentPath(path);
  if (!settings.UseVersionsFolder) return CleanPath(folder);
  const std::string versions = settings.VersionsFolder;
  if (settings.OlderTree) {
    return CleanPath(base + kPathDelim + versions + SubFolderOf(folder, base));
  }
  if (settings.OlderSubfolder) return CleanPath(folder + kPathDelim + versions);
  return CleanPath(base + kPathDelim + versions);
}

std::string BackupVersionPath(const tProfileSettings& settings, const std::string& path,
                              const std::string& base, int number) {
  return CleanPath(BackupVersionFolder(settings, path, base) + kPathDelim +
                   VersionFileName(FileNamePart(path), number));
}

bool tSyncProfileRun::MakeBackupVersion(const std::string& path, const std::string& base,
                                        std::int32_t& renamed, std::int32_t& folders) {
  platform::SetLastError(kOk);
  // Nothing to keep: the older versions stay as they are.
  if (!ItemExists(path)) return Failed();
  if (UseVersionsFolder && (OlderTree || OlderSubfolder) &&
      !CreateFolder(BackupVersionFolder(*this, path, base), folders)) {
    return Failed();
  }
  if (!ShiftOlderVersions(path, base, renamed)) return Failed();
  if (platform::MoveItem(path, BackupVersionPath(*this, path, base, 1),
                         platform::MoveMode::kNoReplace) != kOk) {
    return Failed();
  }
  ++renamed;
  return true;
}

// Drops the oldest version and renames each older one a number up. Stops at the first step
// that fails, so no version is ever overwritten or lost because a later step went wrong.
bool tSyncProfileRun::ShiftOlderVersions(const std::string& path, const std::string& base,
                                         std::int32_t& renamed) {
  const std::string oldest = BackupVersionPath(*this, path, base, MaxVersions);
  if (ItemExists(oldest)) {
    std::int32_t deleted = 0;
    std::int32_t folders = 0;
    // -1: gone meanwhile, which frees its place just as well.
    if (DeleteOrRecycle(oldest, base, RecycleDeleted, false, false, deleted, renamed, folders) ==
        5) {
      return false;
    }
  }
  for (int number = MaxVersions; number >= 2; --number) {
    const std::string older = BackupVersionPath(*this, path, base, number - 1);
    if (!ItemExists(older)) continue;
    if (platform::MoveItem(older, BackupVersionPath(*this, path, base, number),
                           platform::MoveMode::kNoReplace) != kOk) {
      return false;
    }
  }
  return true;
}

}  // namespace zezivov
