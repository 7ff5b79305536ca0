// The destination side of a copy: what is there before the copy (and whether the user lets it
// be overwritten), the folder the copy is written in, and putting the finished copy in place:
// only then is the old file made a backup version or moved to the trash.
#include "base/Path.h"
#include "engine/EntryTexts.h"
#include "engine/QuestionRoutines.h"
#include "engine/SyncProfileRun.h"
#include "engine/run/LogLines.h"
#include "engine/run/ResultCodes.h"
#include "platform/FileSystem.h"

namespace zezivov {

using platform::ErrorCode;
using platform::kOk;

namespace {

bool IsMissing(ErrorCode code) {
  return code == platform::kFileNotFound || code == platform::kPathNotFound;
}

bool StillThere(const std::string& path) {
  const ErrorCode error = platform::LastError();
  platform::ItemInfo info;
  const bool there = !IsMissing(platform::GetItemInfo(path, info));
  platform::SetLastError(error);
  return there;
}

std::string LastErrorText() {
  return SystemErrorText(static_cast<std::int32_t>(platform::LastError()));
}

}  // namespace

std::int32_t tSyncProfileRun::PrepareDestination(const tCopyJob& job,
                                                 tDestinationFacts& destination) {
  destination = tDestinationFacts();
  // The scan found no destination: it is copied without replacing anything, and a file that
  // appeared there since is kept (183) when the copy is put in place, so it needs no look now.
  if (!job.DestListed) return kResultDone;
  platform::ItemInfo info;
  // In the folder held open for the copies before, the name is looked up there, not by its path.
  const tHeldFolder& held = CopyPhase.DestFolder;
  const bool inHeld = held.handle.IsOpen() && held.base == job.DestBase &&
                      held.subFolder == job.DestSubFolder;
  const ErrorCode code = inHeld ? held.handle.ItemStatus(FileNamePart(job.DestPath), info)
                                : platform::GetItemInfo(job.DestPath, info);
  if (IsMissing(code)) return kResultDone;
  destination.exists = true;
  destination.isLink = code == kOk && info.IsLink();
  // A link is replaced, never written through: its target's marks do not matter.
  destination.attributes = code != kOk            ? kUnknownAttributes
                           : destination.isLink ? 0
                                                : info.attributes;
  if (KeepsBackupVersions()) return kResultDone;
  tWinFile64 file;
  file.Path = job.DestPath;
  tWinFile64Stat stat;
  stat.Attributes = static_cast<std::uint16_t>(destination.attributes);
  return ConfirmReadOnlyDestination({job.SourcePath, job.SourceTime, job.SourceSize},
                                    {job.DestPath, job.DestTime, job.DestSize}, file, stat);
}

// The destination folder opened beneath its base without following any link, held open for
// the copies that follow into the same folder. Codes as FolderHandle::Open.
ErrorCode tSyncProfileRun::OpenDestinationFolder(const tCopyJob& job) {
  tHeldFolder& held = CopyPhase.DestFolder;
  if (held.handle.IsOpen() && held.base == job.DestBase && held.subFolder == job.DestSubFolder) {
    return kOk;
  }
  held.base = job.DestBase;
  held.subFolder = job.DestSubFolder;
  return held.handle.Open(job.DestBase, job.DestSubFolder);
}

// Asks what must be asked about the destination (unless that was done: prepared), then opens
// the destination folder (CopyPhase.DestFolder): a folder that was swapped for a link since the
// scan is refused, never written through. A missing folder is created (and counted) first.
std::int32_t tSyncProfileRun::ReachDestinationFolder(const tCopyJob& job,
                                                     tDestinationFacts& destination,
                                                     bool prepared) {
  if (!prepared) {
    if (const std::int32_t code = PrepareDestination(job, destination); code != kResultDone) {
      return CopyRefusal(code);
    }
  }
  ErrorCode code = OpenDestinationFolder(job);
  if (IsMissing(code)) {
    std::int32_t created = 0;
    if (CreateFolder(job.DestFolder, created) && created > 0) code = OpenDestinationFolder(job);
    if (job.FoldersCounter != nullptr) *job.FoldersCounter += created;
  }
  return code == kOk ? kResultDone : kResultDestReadOnlyOrFull;
}

// Keeps the old destination as a backup version or in the trash, as the profile asks. When that
// fails the old file stays where it is and nothing replaces it (101).
std::int32_t tSyncProfileRun::SetAsideOldDestination(const tCopyJob& job,
                                                     tDestinationFacts& destination) {
  if (!destination.exists || destination.setAside) return kResultDone;
  std::int32_t unused = 0;
  if (KeepsBackupVersions()) {
    std::int32_t& renamed = job.RenamedCounter != nullptr ? *job.RenamedCounter : unused;
    std::int32_t& folders = job.FoldersCounter != nullptr ? *job.FoldersCounter : unused;
    if (!MakeBackupVersion(job.DestPath, job.DestBase, renamed, folders) &&
        StillThere(job.DestPath)) {
      WriteLogLine(BackupFailedLogLine(job.DestPath, LastErrorText()));
      return kResultDestReadOnlyOrFull;
    }
    destination.setAside = true;
  } else if (RecycleOverwritten) {
    if (!RecycleFile(job.DestPath) && StillThere(job.DestPath)) {
      const std::string reason = LastErrorText();
      if (!UnattendedRun) {
        PrepareForMessage();
        ShowWarning("Recycling " + job.DestPath + " failed.\r\n\r\nWindows error message: " +
                    reason +
                    "\r\nYou may need to turn off the two \"Use Recycle Bin For:\" options in "
                    "this profile.");
      }
      WriteLogLine(RecyclingFailedLogLine(job.DestPath, reason));
      return kResultDestReadOnlyOrFull;
    }
    destination.setAside = true;
  }
  return kResultDone;
}

// The finished temporary file (closed) becomes the destination. A destination that appeared
// since it was looked at is kept (183).
std::int32_t tSyncProfileRun::PutInPlace(const tCopyJob& job, tDestinationFacts& destination,
                                         const platform::FolderHandle& folder,
                                         tTemporaryDestination& temporary, bool forMove) {
  if (const std::int32_t code = SetAsideOldDestination(job, destination); code != kResultDone) {
    return code;
  }
  const bool replace = destination.exists && !destination.setAside;
  if (const ErrorCode code = temporary.Keep(replace); code != kOk) {
    return code == platform::kAlreadyExists ? platform::kAlreadyExists
                                            : kResultDestReadOnlyOrFull;
  }
  // The source of a move is deleted next: the new name must be durable first.
  if (forMove && folder.Sync() != kOk) return kResultDestReadOnlyOrFull;
  return kResultDone;
}

// A link arrives as a link with its own time; its target is never read or written.
std::int32_t tSyncProfileRun::CopyLinkToDestination(const tCopyJob& job,
                                                    tDestinationFacts& destination,
                                                    bool prepared, bool forMove,
                                                    tCopiedSource& copied) {
  platform::FileIdentity before;
  std::string target;
  platform::ItemInfo info;
  if (const ErrorCode code = platform::IdentityAtPath(job.SourcePath, before); code != kOk) {
    return static_cast<std::int32_t>(code);
  }
  if (platform::ReadLinkTarget(job.SourcePath, target) != kOk ||
      platform::GetItemInfo(job.SourcePath, info) != kOk) {
    return kResultFirstReadFailed;
  }
  if (const std::int32_t code = ReachDestinationFolder(job, destination, prepared);
      code != kResultDone) {
    return code;
  }
  const platform::FolderHandle& folder = CopyPhase.DestFolder.handle;
  tTemporaryDestination temporary(folder, FileNamePart(job.DestPath));
  if (temporary.CreateLink(target) != kOk ||
      platform::SetItemTimes(temporary.Path(),
                             {0, info.times.lastAccess, info.times.lastWrite}) != kOk) {
    return kResultDestReadOnlyOrFull;
  }
  if (const std::int32_t code = PutInPlace(job, destination, folder, temporary, forMove);
      code != kResultDone) {
    return code;
  }
  copied.known = true;
  copied.identity = before;
  return kResultDone;
}

}  // namespace zezivov
