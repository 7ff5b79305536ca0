// Deleting one file with the profile's safeguards: a backup version, the trash, or for good with
// one retry for a file marked read-only or hidden.
#include "engine/EntryTexts.h"
#include "engine/QuestionRoutines.h"
#include "engine/SyncProfileRun.h"
#include "engine/run/LogLines.h"
#include "platform/FileSystem.h"
#include "platform/Trash.h"

namespace zezivov {

using platform::ErrorCode;
using platform::kOk;

namespace {

constexpr std::uint32_t kClearedBeforeRetry =
    platform::kAttributeReadOnly | platform::kAttributeHidden;

bool ItemGone(const std::string& path) {
  platform::ItemInfo info;
  const ErrorCode code = platform::GetItemInfo(path, info);
  return code == platform::kFileNotFound || code == platform::kPathNotFound;
}

// The same, keeping the last error of the operation that came before.
bool ItemGoneKeepingError(const std::string& path) {
  const ErrorCode error = platform::LastError();
  const bool gone = ItemGone(path);
  platform::SetLastError(error);
  return gone;
}

std::string ErrorText(ErrorCode code) { return SystemErrorText(static_cast<std::int32_t>(code)); }

}  // namespace

bool tSyncProfileRun::RecycleFile(const std::string& path) {
  return platform::MoveToTrash(path) == kOk;
}

std::int32_t tSyncProfileRun::DeleteOrRecycle(const std::string& path, const std::string& base,
                                              bool useRecycleBin, bool showStatus,
                                              bool withVersionsAndLog, std::int32_t& deleted,
                                              std::int32_t& renamed, std::int32_t& folders) {
  std::int32_t code = -1;
  ShowDeleting(showStatus, path);
  bool handled = false;
  if (withVersionsAndLog && KeepsBackupVersions()) {
    handled = MakeBackupVersion(path, base, renamed, folders);
    if (handled) {
      code = 0;  // renamed, not deleted: the deletion counter stays
    } else if (!ItemGoneKeepingError(path)) {
      // Without its version the file is not deleted: the user relied on the version.
      const ErrorCode error = platform::LastError();
      WriteLogLine(BackupFailedLogLine(path, ErrorText(error)));
      platform::SetLastError(error);
      handled = true;
      code = 5;
    }
  }
  if (!handled && !ItemGone(path)) {
    if (useRecycleBin) {
      code = RecycleFile(path) || ItemGoneKeepingError(path) ? 0 : KeepUnrecycled(path);
      if (code == 0) ++deleted;
    } else if (DeleteForGood(path)) {
      code = 0;
      ++deleted;
    } else {
      code = 5;
    }
  }
  if (withVersionsAndLog) {
    BeginLogOperation(DeleteLogLine(path));
    WriteLogResult(code);
  }
  return code;
}

// A file the trash refused stays where it is: it is never deleted instead.
std::int32_t tSyncProfileRun::KeepUnrecycled(const std::string& path) {
  const ErrorCode error = platform::LastError();
  if (!UnattendedRun) {
    PrepareForMessage();
    ShowWarning("Recycling " + path + " failed.\r\n\r\nWindows error message: " +
                ErrorText(error) +
                "\r\nYou may need to turn off the two \"Use Recycle Bin For:\" options in this "
                "profile.");
  }
  WriteLogLine(RecyclingFailedLogLine(path, ErrorText(error)));
  platform::SetLastError(error);
  return 5;
}

// Deletes path; a file marked read-only or hidden is tried once more without those marks, which
// come back when that fails too. A link is never changed: its marks would be its target's.
bool tSyncProfileRun::DeleteForGood(const std::string& path) {
  if (platform::DeleteFile(path) == kOk || ItemGoneKeepingError(path)) return true;
  const ErrorCode error = platform::LastError();
  platform::ItemInfo info;
  const bool retry = platform::GetItemInfo(path, info) == kOk && !info.IsLink() &&
                     (info.attributes & kClearedBeforeRetry) != 0 &&
                     platform::SetFileAttributes(path, info.attributes & ~kClearedBeforeRetry) ==
                         kOk;
  if (!retry) {
    platform::SetLastError(error);
    return false;
  }
  if (platform::DeleteFile(path) == kOk || ItemGoneKeepingError(path)) return true;
  const ErrorCode again = platform::LastError();
  (void)platform::SetFileAttributes(path, info.attributes);
  platform::SetLastError(again);
  return false;
}

}  // namespace zezivov
