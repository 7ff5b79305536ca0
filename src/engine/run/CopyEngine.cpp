// The operation the run driver calls for every copy: a copy, or in move mode a move by the
// system (a rename on one volume), else a copy whose source is deleted only when it is safe.
#include "engine/SyncProfileRun.h"
#include "engine/run/LogLines.h"
#include "engine/run/ResultCodes.h"
#include "platform/FileSystem.h"

namespace zezivov {

using platform::ErrorCode;
using platform::kOk;

std::int32_t tSyncProfileRun::CopyOrMove(const tCopyJob& job) {
  const bool leftToRight = job.Direction == "L->R";
  if (!MoveFiles) {
    const std::int32_t code = CopyFileData(job);
    BeginLogOperation(CopyLogLine(leftToRight, job.SourcePath));
    WriteLogResult(code);
    return code;
  }
  ShowMoving(job.Name);
  tDestinationFacts destination;
  if (const std::int32_t code = PrepareDestination(job, destination); code != kResultDone) {
    return code;  // a refusal stays a refusal (218), so the pass goes on
  }
  bool moved = false;
  if (const std::int32_t code = MoveBySystem(job, destination, moved); code != kResultDone) {
    return code;
  }
  if (moved) {
    if (job.DeletedCounter != nullptr) ++*job.DeletedCounter;
    WriteLogLine(MoveLogLine(leftToRight, job.SourcePath));
    return kResultDone;
  }
  tCopiedSource copied;
  std::int32_t code = CopyToDestination(job, destination, true, true, copied);
  // The folder may be what failed (removed meanwhile): the next copy opens it afresh.
  if (code != kResultDone) {
    CopyPhase.DestFolder = tHeldFolder();
    CopyPhase.SourceFolder = tHeldFolder();
  }
  if (code == kResultDone) code = DeleteMovedSource(job, copied);
  BeginLogOperation(MoveLogLine(leftToRight, job.SourcePath));
  WriteLogResult(code);
  return code;
}

// The system's move, after the old destination was set aside. moved tells whether it happened;
// a code other than 0 ends the move (the old destination could not be set aside, its folder is
// a link, or a file appeared at the destination since it was looked at: 183).
std::int32_t tSyncProfileRun::MoveBySystem(const tCopyJob& job, tDestinationFacts& destination,
                                           bool& moved) {
  moved = false;
  const ErrorCode opened = OpenDestinationFolder(job);
  if (opened != kOk && opened != platform::kFileNotFound && opened != platform::kPathNotFound) {
    return kResultDestReadOnlyOrFull;  // never move through a link below the base
  }
  if (const std::int32_t code = SetAsideOldDestination(job, destination); code != kResultDone) {
    return code;
  }
  // Replacing refuses a read-only file: its mark is cleared for the move and restored when the
  // move fails.
  const bool clearMark = destination.exists && !destination.setAside && !destination.isLink &&
                         destination.attributes != kUnknownAttributes &&
                         (destination.attributes & platform::kAttributeReadOnly) != 0;
  const bool cleared =
      clearMark && platform::SetFileAttributes(job.DestPath, destination.attributes &
                                                                 ~platform::kAttributeReadOnly) ==
                       kOk;
  // Only what was found (and confirmed) is replaced: a file that appeared since is kept.
  const bool replace = destination.exists && !destination.setAside;
  ErrorCode code = platform::MoveItem(
      job.SourcePath, job.DestPath,
      replace ? platform::MoveMode::kReplace : platform::MoveMode::kNoReplace);
  if (code == platform::kAlreadyExists) return platform::kAlreadyExists;
  if (code != kOk && cleared) {
    (void)platform::SetFileAttributes(job.DestPath, destination.attributes);
  }
  if (code == platform::kFileNotFound || code == platform::kPathNotFound) {
    std::int32_t created = 0;
    if (CreateFolder(job.DestFolder, created) && created > 0 &&
        OpenDestinationFolder(job) == kOk) {
      code = platform::MoveItem(job.SourcePath, job.DestPath, platform::MoveMode::kNoReplace);
    }
    if (job.FoldersCounter != nullptr) *job.FoldersCounter += created;
  }
  moved = code == kOk;
  return kResultDone;
}

// The source of a copied move goes only when its copy is in place and durable and the source is
// still the file that was copied. When it cannot be deleted (or trashed) both stay: 5.
std::int32_t tSyncProfileRun::DeleteMovedSource(const tCopyJob& job, const tCopiedSource& copied) {
  platform::FileIdentity now;
  if (!copied.known || platform::IdentityAtPath(job.SourcePath, now) != kOk ||
      !SameUnchangedFile(now, copied.identity)) {
    return platform::kAccessDenied;
  }
  std::int32_t deleted = 0;
  std::int32_t renamed = 0;
  std::int32_t folders = 0;
  const std::int32_t code =
      DeleteOrRecycle(job.SourcePath, "", RecycleDeleted, false, false, deleted, renamed, folders);
  if (code == 5) return platform::kAccessDenied;
  if (job.DeletedCounter != nullptr) *job.DeletedCounter += deleted;
  return kResultDone;
}

}  // namespace zezivov
