// The copy phase: set-up, the passes over the file list, the handling of every entry's result
// code, the end of a pass (waiting for locked files) and the finish (emptied folders, the
// result line and the outcome).
#include <algorithm>

#include "engine/EntryTexts.h"
#include "engine/SyncProfileRun.h"
#include "engine/run/EntryPaths.h"
#include "engine/run/ResultCodes.h"
#include "platform/Errors.h"
#include "settings/ProfileClock.h"

namespace zezivov {

namespace {

// The copy buffer is the largest planned copy clamped between these bounds, 100 KiB and 1 MiB.
constexpr std::int64_t kSmallestCopyBuffer = 102400;
constexpr std::int64_t kLargestCopyBuffer = 1048576;
constexpr const char* kTooManyErrorsText = "Canceling - too many errors";
constexpr const char* kSharingViolationsText =
    "Some folders could not be removed due to a Windows \"sharing violation\" error, which is "
    "probably just a bogus error message. Please run this profile again after exiting and "
    "restarting the program in order to remove the folders remaining to be deleted.";

std::string ErrorsText(std::int32_t count) {
  return "Errors with " + std::to_string(count) + " File(s)";
}

// Codes whose system text tells the user nothing new (the result window says it).
bool HasOwnResultText(std::int32_t code) {
  // For these codes, including 101 and 217 from ResultCodes, CountEntryError shows no system text.
  switch (code) {
    case 100: case 101: case 103: case 107: case 108: case 109: case 217:
      return true;
    default:
      return false;
  }
}

// Codes that HandleEntryResult passes to ReportNoAccessFile instead of giving them a result line
// of their own.
bool IsNoAccess(std::int32_t code) {
  return code == platform::kAccessDenied || code == platform::kSharingViolation ||
         code == kResultLocked || code == kResultFirstReadFailed;
}

// Denied access stays denied: only a busy or locked file is worth another pass.
bool IsWorthWaitingFor(std::int32_t code) {
  return code == platform::kSharingViolation || code == kResultLocked ||
         code == kResultFirstReadFailed;
}

// Unlisted entries are skipped. An undetermined entry, which is what CountDoneEntry leaves behind,
// is looked at only in pass state 2, and SetUpCopyPhase starts at 0. Entries not to be copied and
// conflicts are skipped too.
bool LeftAlone(const TFileListEntry& entry, int passState) {
  if (!entry.Listed) return true;
  if (entry.CopyMode == cmUndetermined) return passState != 2;
  return entry.CopyMode == cmNot || entry.CopyMode == cmConflict;
}

}  // namespace

// One set-up, then passes until AnotherPassNeeded says no, each pass followed by EndPass, which
// may wait for locked files. FinishCopyPhase runs once at the end, whether or not the run was
// canceled.
void tSyncProfileRun::RunEntries() {
  SetUpCopyPhase(ReviewRows.Counters);
  for (;;) {
    RunPass();
    EndPass();
    if (!AnotherPassNeeded()) break;
  }
  FinishCopyPhase();
}

// Driver and CopyPhase are replaced with fresh objects, dropping whatever a previous run left.
// Versions folders are created first, on each side that can receive files.
void tSyncProfileRun::SetUpCopyPhase(const ReviewCounters& planned) {
  Results.Clear();
  Driver = tRunState();
  Driver.Planned = planned;
  if (UseVersionsFolder && !OlderSubfolder) {
    if (RightToLeft) CreateFolder(JoinPath(LeftPath, VersionsFolder), Results.FoldersCreatedLeft);
    if (LeftToRight) {
      CreateFolder(JoinPath(RightPath, VersionsFolder), Results.FoldersCreatedRight);
    }
  }
  SetUpConfirmations();
  CopyPhase = tCopyPhaseState();
  // For example, a largest copy of 50000 bytes gets 102400, and one of 5000000 gets 1048576.
  CopyPhase.CopyBufferSize =
      std::clamp(planned.LargestCopySize, kSmallestCopyBuffer, kLargestCopyBuffer);
  CopyPhase.CopyBuffer.resize(static_cast<std::size_t>(CopyPhase.CopyBufferSize));
  Results.BytesTotal = planned.ToRightBytes + planned.ToLeftBytes;
  // One reading serves as the base of the time estimate and the last update; EndPass later moves
  // StartClock forward by any time spent waiting.
  Driver.StartClock = CopyPhase.LastUpdate = ProfileNow();
  // Removable media are not supported yet: every pass does everything.
  Driver.Removable = false;
  Driver.PassState = 0;
  RemoveStaleTemporaries();
}

// Counts and access lists restart every pass, but FileNumber starts from the whole part of
// Progress, so numbering continues after the files finished in earlier passes. Folder entries are
// not numbered. A false from CarryOutEntry or a cancel ends the pass.
void tSyncProfileRun::RunPass() {
  Driver.SharingSeen = false;
  Results.NoAccessCount = 0;
  Results.ErrorCount = 0;
  Driver.WaitableCount = 0;
  Driver.NoAccessList = BeginAccessList();
  Driver.NoAccessFiles.clear();
  Driver.FileNumber = static_cast<std::int32_t>(Driver.Progress);
  for (TFileListEntry* entry : FileList) {
    if (LeftAlone(*entry, Driver.PassState)) continue;
    if (entry->LeftIsFolder) {
      CarryOutFolderEntry(*entry);
      continue;
    }
    if (!CarryOutEntry(*entry)) break;
    if (IsCanceled()) break;
  }
}

// A file entry; false when the pass ends here.
bool tSyncProfileRun::CarryOutEntry(TFileListEntry& entry) {
  if (MoveFiles && MoveSourceTracking && LeftToRight) {
    Driver.LeftFoldersToRemove.insert(*entry.LeftBase());
  }
  SetFileNumber(Driver.FileNumber);
  ++Driver.FileNumber;
  ShowFileNumber(Driver.FileNumber);
  // When fewer actions remain than the error figure shown, that figure drops to the remainder. For
  // example, with 10 planned, Progress 8 and 5 errors shown, it shows "Errors with 2 File(s)".
  const std::int32_t toDo =
      Driver.Planned.ActionCount - static_cast<std::int32_t>(Driver.Progress);
  if (toDo < Driver.ErrorsShown) {
    Driver.ErrorsShown = toDo;
    ShowErrors(ErrorsText(toDo));
  }
  for (int i = 0; i < 4; ++i) LetMessagesRun();
  // -1 means no result yet; if ProcessEntry leaves it in place, the entry is counted and listed as
  // error -1.
  Driver.EntryResult = -1;
  Driver.EntrySkipped = false;
  Driver.EntryLacksSpace = false;
  ProcessEntry(entry);
  // A skipped entry bypasses counting, result handling and the state update alike.
  if (!Driver.EntrySkipped) {
    if (Driver.EntryResult != kResultDone) CountEntryError();
    // A cancel ends the pass before UpdateEntryAfterAction, so the entry's listed facts stay as
    // they were.
    if (!HandleEntryResult(entry)) return false;
    UpdateEntryAfterAction(entry);
  }
  SetFileNumber(Driver.FileNumber);
  UpdateTimeEstimate(0);
  LetMessagesRun();
  return true;
}

// Folders are created at once but never removed here. Moves and deletions only queue paths in the
// left or right removal sets, which FinishCopyPhase works through. CreateFolder results are
// ignored, and folder entries add nothing to progress or error counts.
void tSyncProfileRun::CarryOutFolderEntry(TFileListEntry& entry) {
  const std::string leftFolder = JoinPath(*entry.LeftBase(), *entry.SubPath(), entry.Name);
  const std::string rightFolder = JoinPath(*entry.RightBase(), *entry.SubPath(), entry.Name);
  switch (entry.CopyMode) {
    case cmLeftToRight:
      if (!FoldersMovedOnly()) CreateFolder(rightFolder, Results.FoldersCreatedRight);
      break;
    case cmRightToLeft:
      if (!FoldersMovedOnly()) CreateFolder(leftFolder, Results.FoldersCreatedLeft);
      break;
    case cmMove: {
      const bool onLeft = entry.LeftExists;
      const std::string& base = onLeft ? *entry.LeftBase() : *entry.RightBase();
      CreateFolder(JoinPath(base, entry.PartnerPath, entry.Name),
                   onLeft ? Results.FoldersCreatedLeft : Results.FoldersCreatedRight);
      if (RemoveEmptiedFolders) {
        (onLeft ? Driver.LeftFoldersToRemove : Driver.RightFoldersToRemove)
            .insert(onLeft ? leftFolder : rightFolder);
      }
      break;
    }
    case cmDelete:
    case cmDeleteFromSource: {
      // A folder deleted from the source queues only the source side's folder.
      const bool fromSource = entry.CopyMode == cmDeleteFromSource;
      // For a deletion from the source, the enabled direction picks the side: right-to-left makes
      // the right the source, so its folder is queued. For cmDelete, each side that exists is
      // queued.
      if (fromSource ? RightToLeft : entry.RightExists) {
        Driver.RightFoldersToRemove.insert(rightFolder);
      }
      if (fromSource ? LeftToRight : entry.LeftExists) {
        Driver.LeftFoldersToRemove.insert(leftFolder);
      }
      break;
    }
    default:
      break;
  }
}

// Once errors pass MaxErrorCount (the 11th error with a limit of 10), a cancel is requested and
// the too-many-errors text joins the access list. TooManyErrors later adds that text to the
// results unless space ran out.
void tSyncProfileRun::CountEntryError() {
  ++Results.ErrorCount;
  const std::int32_t code = Driver.EntryResult;
  if (!HasOwnResultText(code)) {
    Driver.LastErrorText = SystemErrorText(code);
    ShowLastMessage(Driver.LastErrorText);
  }
  ShowErrors(ErrorsText(Results.ErrorCount));
  Driver.ErrorsShown = Results.ErrorCount;
  if (Results.ErrorCount > MaxErrorCount()) {
    RequestCancel();
    if (Driver.NoAccessFiles.empty()) ShowAccessList();
    ReportNoAccessPath(kTooManyErrorsText);
    Driver.TooManyErrors = true;
  }
}

// The result of the current entry; false when the pass ends here.
bool tSyncProfileRun::HandleEntryResult(TFileListEntry& entry) {
  const std::int32_t code = Driver.EntryResult;
  if (code == kResultDone) {
    CountDoneEntry(entry);
    return true;
  }
  if (code == kResultCanceled) return false;
  if (IsNoAccess(code)) {
    ReportNoAccessFile(entry, code);
    return true;
  }
  switch (code) {
    case 19:
      AddResultLineFor(entry, "write-protected");
      break;
    case kResultDestReadOnlyOrFull:
      // A file skipped for lack of space is in the log only.
      if (!Driver.EntryLacksSpace) AddResultLineFor(entry, "dest. R/O or full");
      break;
    case kResultConfirmationDenied:
      AddResultLineFor(entry, "confirmation denied by user");
      LetMessagesRun();
      break;
    default:
      AddResultLineFor(entry, "error " + std::to_string(code));
      LetMessagesRun();
      break;
  }
  MarkEntryFailed(entry, code);
  return true;
}

// Progress rises by a full step when the mode done is the entry's planned mode, and by half
// otherwise. For example, three full steps and one half give 3.5, and the next pass numbers files
// from 3.
void tSyncProfileRun::CountDoneEntry(TFileListEntry& entry) {
  const TCopyMode mode = Driver.EffectiveMode;
  Driver.Progress += mode == entry.CopyMode ? 1.0 : 0.5;
  switch (mode) {
    case cmMove:
      if (entry.LeftExists) {
        ++Results.MovedLeft;
        Results.BytesMovedLeft += entry.LeftSize;
      } else {
        ++Results.MovedRight;
        Results.BytesMovedRight += entry.RightSize;
      }
      break;
    case cmLeftToRight:
      ++Results.AddedRight;
      Results.BytesAddedRight += entry.LeftSize;
      if (MoveFiles) Results.BytesDeletedLeft += entry.LeftSize;
      break;
    case cmRightToLeft:
      ++Results.AddedLeft;
      Results.BytesAddedLeft += entry.RightSize;
      if (MoveFiles) Results.BytesDeletedRight += entry.RightSize;
      break;
    default:
      break;
  }
  entry.DoneMode = mode;
  // An undetermined mode makes LeftAlone skip the entry in later passes, and removing it from
  // FailedEntries withdraws an earlier failure.
  if (entry.CopyMode == mode) entry.CopyMode = cmUndetermined;
  Driver.FailedEntries.erase(&entry);
}

void tSyncProfileRun::MarkEntryFailed(TFileListEntry& entry, std::int32_t code) {
  entry.CopyMode = entry.DoneMode = cmUnsuccessful;
  entry.ErrorCode = code;
  Driver.FailedEntries.insert(&entry);
}

void tSyncProfileRun::AddResultLineFor(const TFileListEntry& entry, const std::string& what) {
  PrepareForMessage();
  AddResultLine(JoinPath(*entry.SubPath(), entry.Name) + " (" + what + ")");
}

// The first access problem of a pass clears and shows the list. The reported path follows the
// effective mode: the source for a copy, the existing side for a move, and each existing side
// otherwise.
void tSyncProfileRun::ReportNoAccessFile(TFileListEntry& entry, std::int32_t code) {
  PrepareForMessage();
  if (Results.NoAccessCount == 0) {
    LetMessagesRun();
    Driver.NoAccessList.clear();
    Driver.NoAccessFiles.clear();
    ShowAccessList();
  }
  if (code == kResultLocked || code == platform::kSharingViolation) {
    Driver.SharingSeen = true;
    if (DatabaseSafe) ShowDatabaseModeButton(true);
  }
  const std::string leftPath = JoinPath(*entry.LeftBase(), *entry.SubPath(), entry.Name);
  const std::string rightPath = JoinPath(*entry.RightBase(), *entry.SubPath(), entry.Name);
  switch (Driver.EffectiveMode) {
    case cmLeftToRight:
      ReportNoAccessPath(leftPath);
      break;
    case cmRightToLeft:
      ReportNoAccessPath(rightPath);
      break;
    case cmMove:
      ReportNoAccessPath(entry.LeftExists ? leftPath : rightPath);
      break;
    default:
      if (entry.RightExists) ReportNoAccessPath(rightPath);
      if (entry.LeftExists) ReportNoAccessPath(leftPath);
      break;
  }
  LetMessagesRun();
  ++Results.NoAccessCount;
  // Both kinds end up in FailedEntries, which FinishCopyPhase counts, but only the waitable codes
  // keep the entry's action for a retry; the others make it cmUnsuccessful.
  if (IsWorthWaitingFor(code)) {
    // The entry keeps its action, so that the next pass tries it again.
    ++Driver.WaitableCount;
    entry.ErrorCode = code;
    Driver.FailedEntries.insert(&entry);
  } else {
    MarkEntryFailed(entry, code);
  }
}

// When the list holds a single empty text, the first path replaces it instead of following it.
// NoAccessFiles takes every path, for the result lines EndPass adds.
void tSyncProfileRun::ReportNoAccessPath(const std::string& path) {
  std::vector<std::string>& list = Driver.NoAccessList;
  if (list.size() == 1 && list.front().empty()) {
    list.front() = path;
  } else {
    list.push_back(path);
  }
  Driver.NoAccessFiles.push_back(path);
}

// Does nothing in a pass without access problems. Otherwise it settles the display on whole files,
// shows the list, adds an "access problem" result line per path, hides the database-mode button
// when no locked file was seen, and may then wait.
void tSyncProfileRun::EndPass() {
  if (Results.NoAccessCount < 1) return;
  const std::int32_t whole = static_cast<std::int32_t>(Driver.Progress);
  SetFileNumber(whole);
  ShowFileNumber(whole);
  LetMessagesRun();
  SetAccessList(Driver.NoAccessList);
  if (!Driver.SharingSeen) ShowDatabaseModeButton(false);
  for (const std::string& path : Driver.NoAccessFiles) AddResultLine(path + " (access problem)");
  // Only a busy or locked file is waited for, and only when another pass will follow.
  if (!WaitForFileAccess || Driver.WaitableCount == 0 || IsCanceled()) return;
  const TDateTime waitStart = ProfileNow();
  WaitForAccess(Driver.Wait, Driver.WaitableCount);
  // The waiting time is taken out of the estimate.
  if (!IsCanceled()) Driver.StartClock += ProfileNow() - waitStart;
}

// True only when waiting is enabled and the pass kept a waitable file. In that case EndPass has
// already waited, so the next pass begins at once.
bool tSyncProfileRun::AnotherPassNeeded() {
  if (IsCanceled()) return false;
  return WaitForFileAccess && Driver.WaitableCount > 0;
}

// Releases the copy buffer and held folders, removes the queued emptied folders, and builds the
// result line and outcome from the counts. An unattended run returns before the extra result
// lines, FinishLog and the results window.
void tSyncProfileRun::FinishCopyPhase() {
  DisableCancel();
  // Assigning a new empty vector gives back its memory, which clear() alone would keep.
  CopyPhase.CopyBuffer = std::vector<char>();
  CopyPhase.DestFolder = tHeldFolder();
  CopyPhase.SourceFolder = tHeldFolder();
  CloseProgressWindow();
  // Linux removes a folder that is some process's current folder, so the current folder stays.
  Driver.SharingViolations += RemoveEmptiedFolderLists(Driver.LeftFoldersToRemove,
                                                       Driver.RightFoldersToRemove);
  CopyFacts = tCopyPhaseFacts();
  CopyFacts.PlannedCopies = Driver.Planned.ToLeftCount + Driver.Planned.ToRightCount;
  CopyFacts.ResultNote = CopyPhase.ResultNote;
  // Holds entries whose failure was not withdrawn by a later success, including those still
  // waiting for access.
  CopyFacts.FailedEntries = static_cast<std::int32_t>(Driver.FailedEntries.size());
  CopyFacts.UnreadFolders = static_cast<std::int32_t>(ScanFailures.size());
  CopyFacts.Canceled = IsCanceled();
  LastResult = CopyPhaseResultLine(Results, CopyFacts);
  CopyOutcome = CopyPhaseOutcome(CopyFacts);
  RunFinished();
  if (UnattendedRun) return;
  if (Driver.SharingViolations >= 1) AddResultLine(kSharingViolationsText);
  if (Driver.TooManyErrors && !LowDiskSpace) AddResultLine(kTooManyErrorsText);
  FinishLog();
  ShowResults(Results);
}

}  // namespace zezivov
