// One file entry of the copy phase: a copy either way, a detected move replicated on one side,
// a deletion, or a failure reported again; and the entry's state once its action is done.
#include "engine/SyncProfileRun.h"
#include "base/Text.h"
#include "engine/run/EntryPaths.h"
#include "engine/run/LogLines.h"
#include "engine/run/ResultCodes.h"

namespace zezivov {

// Stores the entry's mode in Driver.EffectiveMode before acting, because CountDoneEntry and
// ReportNoAccessFile later read that field, not entry.CopyMode. The outcome goes to
// Driver.EntryResult, which CarryOutEntry sets to -1 beforehand, so a mode with no case here
// leaves -1 as the result.
void tSyncProfileRun::ProcessEntry(TFileListEntry& entry) {
  Driver.EffectiveMode = entry.CopyMode;
  // Removable-medium passes (PassState 1 to 3) are not supported yet: every pass does all.
  switch (Driver.EffectiveMode) {
    case cmLeftToRight:
      Driver.EntryResult = CopyEntry(entry, true);
      break;
    case cmRightToLeft:
      Driver.EntryResult = CopyEntry(entry, false);
      break;
    case cmMove:
      Driver.EntryResult = MoveEntry(entry);
      break;
    // The stored code becomes the result unchanged, so HandleEntryResult counts and lists the
    // failure again without touching any file.
    case cmUnsuccessful:
      Driver.EntryResult = entry.ErrorCode;
      break;
    case cmDelete:
      Driver.EntryResult = DeleteEntry(entry);
      break;
    default:
      break;
  }
}

// Mirrors source and destination by direction, asks for confirmation only when the scan listed a
// destination file, checks free space, then fills a tCopyJob for CopyOrMove and returns its code
// unchanged.
std::int32_t tSyncProfileRun::CopyEntry(TFileListEntry& entry, bool leftToRight) {
  const std::string& sourceBase = leftToRight ? *entry.LeftBase() : *entry.RightBase();
  const std::string& destBase = leftToRight ? *entry.RightBase() : *entry.LeftBase();
  const std::string sourceFolder = JoinPath(sourceBase, *entry.SubPath());
  const std::string destFolder = JoinPath(destBase, *entry.SubPath());
  ShowFolders(sourceFolder, destFolder);
  const ConfirmFile source{JoinPath(sourceFolder, entry.Name),
                           leftToRight ? entry.LeftTime : entry.RightTime,
                           leftToRight ? entry.LeftSize : entry.RightSize};
  const bool destFound = leftToRight ? entry.RightExists : entry.LeftExists;
  const ConfirmFile dest{JoinPath(destFolder, entry.Name),
                         leftToRight ? entry.RightTime : entry.LeftTime,
                         leftToRight ? entry.RightSize : entry.LeftSize};
  if (destFound) {
    std::string refusalLogLine;
    // A nonzero code ends the entry before the space check or any copy, and the refusal line that
    // ConfirmOverwrite filled in is written as a complete log line.
    if (const std::int32_t code = ConfirmOverwrite(source, dest, refusalLogLine); code != 0) {
      WriteLogLine(refusalLogLine);
      return code;
    }
  }
  // The new file is written beside the old one, so the whole source size must fit.
  if (!HasFreeSpace(destBase, source.size, 0)) {
    // LowDiskSpace makes FinishLog word a cancel as caused by lack of space; EntryLacksSpace stops
    // HandleEntryResult from adding a result line, so the log line below is the only record.
    LowDiskSpace = true;
    Driver.EntryLacksSpace = true;
    WriteLogLine(LowDiskSpaceLogLine(entry.Name));
    return kResultDestReadOnlyOrFull;
  }
  tCopyJob job;
  job.Direction = leftToRight ? "L->R" : "L<-R";
  job.Name = entry.Name;
  job.SourcePath = source.path;
  job.SourceBase = sourceBase;
  job.SourceSubFolder = *entry.SubPath();
  job.SourceTime = source.time;
  job.SourceSize = source.size;
  // A value the scan did not read is looked for on the open source.
  job.SourceDosAttributeUnread = leftToRight ? entry.LeftDosUnread : entry.RightDosUnread;
  // True when the scan found the attribute or could not read it; only a read that found none gives
  // false.
  job.SourceHasDosAttribute =
      (leftToRight ? entry.LeftDosAttribute : entry.RightDosAttribute) ||
      job.SourceDosAttributeUnread;
  job.DestTime = dest.time;
  job.DestSize = dest.size;
  // The deleted counter is the source side's, while the renamed and folder-created counters are
  // the destination side's.
  job.DeletedCounter = leftToRight ? &Results.DeletedLeft : &Results.DeletedRight;
  job.RenamedCounter = leftToRight ? &Results.RenamedRight : &Results.RenamedLeft;
  job.FoldersCounter = leftToRight ? &Results.FoldersCreatedRight : &Results.FoldersCreatedLeft;
  job.DestBase = destBase;
  job.DestSubFolder = *entry.SubPath();
  job.DestFolder = destFolder;
  job.DestPath = dest.path;
  job.DestListed = destFound;
  const std::int32_t code = CopyOrMove(job);
  // Only a finished copy lowers the destination volume's running figure, by the source size, so
  // later readings start from less room without asking the system.
  if (code == kResultDone) CopyPhase.FreeSpace.Use(destBase, source.size);
  // Reads the profile's direction flag, not the leftToRight argument; the source folder is queued
  // only for a finished copy in move mode with that direction enabled and RemoveEmptiedFolders
  // set.
  const bool sourceMayBeEmptied = leftToRight ? LeftToRight : RightToLeft;
  if (code == kResultDone && MoveFiles && sourceMayBeEmptied && RemoveEmptiedFolders) {
    (leftToRight ? Driver.LeftFoldersToRemove : Driver.RightFoldersToRemove).insert(sourceFolder);
  }
  return code;
}

// The file is taken to be on the left whenever LeftExists is set. It is renamed there from SubPath
// into PartnerPath under the same name, and that side's created-folder counter is passed by
// reference.
std::int32_t tSyncProfileRun::MoveEntry(TFileListEntry& entry) {
  const bool onLeft = entry.LeftExists;
  const std::string& base = onLeft ? *entry.LeftBase() : *entry.RightBase();
  const std::string& otherBase = onLeft ? *entry.RightBase() : *entry.LeftBase();
  const std::string destFolder = JoinPath(base, entry.PartnerPath);
  const std::int32_t code = MoveWithinSide(
      onLeft ? 'L' : 'R', entry.Name, JoinPath(base, *entry.SubPath(), entry.Name),
      JoinPath(destFolder, entry.Name), destFolder,
      onLeft ? Results.FoldersCreatedLeft : Results.FoldersCreatedRight, base);
  // Runs whatever the move's code was; the old folder is queued on the moving side only when the
  // same subfolder no longer exists under the other base.
  if (RemoveEmptiedFolders && !FolderExists(JoinPath(otherBase, *entry.SubPath()))) {
    (onLeft ? Driver.LeftFoldersToRemove : Driver.RightFoldersToRemove)
        .insert(JoinPath(base, *entry.SubPath()));
  }
  return code;
}

// Deletes the right file first, then the left. A cancel on the right returns before the left is
// touched. Otherwise the right's code is returned unless the left fails: right fails with code 5
// and left is done gives 5; right done and left refused gives 218.
std::int32_t tSyncProfileRun::DeleteEntry(TFileListEntry& entry) {
  // Nothing left to delete counts as deleted: the file is gone either way.
  const auto deleted = [](std::int32_t code) { return code == -1 ? kResultDone : code; };
  // With no right file, code stays done, so the left side alone decides the result.
  std::int32_t code = kResultDone;
  if (entry.RightExists) {
    const ConfirmFile file{JoinPath(*entry.RightBase(), *entry.SubPath(), entry.Name),
                           entry.RightTime, entry.RightSize};
    code = ConfirmDeletion(file, false);
    if (code == kResultDone) {
      code = deleted(DeleteOrRecycle(file.path, *entry.RightBase(), RecycleDeleted, true, true,
                                     Results.DeletedRight, Results.RenamedRight,
                                     Results.FoldersCreatedRight));
      // Deleted bytes are counted only when the deletion, or its -1, came out as done.
      if (code == kResultDone) Results.BytesDeletedRight += entry.RightSize;
    }
  }
  if (code == kResultCanceled || !entry.LeftExists) return code;
  // A failure on the right is not hidden by a success on the left.
  const std::int32_t rightCode = code;
  const ConfirmFile file{JoinPath(*entry.LeftBase(), *entry.SubPath(), entry.Name), entry.LeftTime,
                         entry.LeftSize};
  code = ConfirmDeletion(file, false);
  if (code == kResultDone) {
    code = deleted(DeleteOrRecycle(file.path, *entry.LeftBase(), RecycleDeleted, true, true,
                                   Results.DeletedLeft, Results.RenamedLeft,
                                   Results.FoldersCreatedLeft));
    if (code == kResultDone) Results.BytesDeletedLeft += entry.LeftSize;
  }
  return code == kResultDone ? rightCode : code;
}

// Brings the entry's listed facts in line with what DoneMode says was done. After a copy the
// destination side takes every fact of the source side; in move mode the source side is then
// marked absent. A move rewrites the entry's folder to PartnerPath with a case-folded key.
// cmUnsuccessful, set by MarkEntryFailed, falls to default and changes nothing.
void tSyncProfileRun::UpdateEntryAfterAction(TFileListEntry& entry) {
  switch (entry.DoneMode) {
    case cmLeftToRight:
      entry.RightExists = entry.LeftExists;
      entry.RightIsFolder = entry.LeftIsFolder;
      entry.RightTime = entry.LeftTime;
      entry.RightSize = entry.LeftSize;
      entry.RightDosAttribute = entry.LeftDosAttribute;
      entry.RightDosUnread = entry.LeftDosUnread;
      // In move mode the copied file's source is gone, so the left side is marked absent.
      if (MoveFiles) entry.LeftExists = false;
      break;
    case cmRightToLeft:
      entry.LeftExists = entry.RightExists;
      entry.LeftIsFolder = entry.RightIsFolder;
      entry.LeftTime = entry.RightTime;
      entry.LeftSize = entry.RightSize;
      entry.LeftDosAttribute = entry.RightDosAttribute;
      entry.LeftDosUnread = entry.RightDosUnread;
      if (MoveFiles) entry.RightExists = false;
      break;
    case cmMove:
      entry.MoveToFolder(entry.PartnerPath, SharedText(FoldCase(*entry.PartnerPath)));
      break;
    default:
      break;
  }
}

}  // namespace zezivov
