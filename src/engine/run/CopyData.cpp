// Copying one file's data into a temporary file beside its destination, block by block with
// progress, Cancel and the speed limit, then its mode, times and DOS attributes. The old
// destination is left alone until the copy is complete (PutInPlace).
#include <algorithm>

#include "base/Path.h"
#include "engine/QuestionRoutines.h"
#include "engine/SyncProfileRun.h"
#include "engine/decide/TimeComparison.h"
#include "engine/run/LogLines.h"
#include "engine/run/ResultCodes.h"
#include "platform/FileSystem.h"

namespace zezivov {

using platform::ErrorCode;
using platform::FileHandle;
using platform::kOk;

namespace {

constexpr const char* kWriteProtectedQuestion =
    "The media is write-protected. Please remove write-protection. Try again?";

// The platform's error 9 (a handle the system refused) means a locked file; Linux never gives
// it, but the code keeps the rule in one place.
std::int32_t SourceOpenFailure(ErrorCode code) {
  return code == 9 ? kResultLocked : static_cast<std::int32_t>(code);
}

}  // namespace

std::int32_t tSyncProfileRun::CopyFileData(const tCopyJob& job) {
  tDestinationFacts destination;
  tCopiedSource copied;
  const std::int32_t code = CopyToDestination(job, destination, false, false, copied);
  // The folder may be what failed (removed meanwhile): the next copy opens it afresh.
  if (code != kResultDone) {
    CopyPhase.DestFolder = tHeldFolder();
    CopyPhase.SourceFolder = tHeldFolder();
  }
  return code;
}

// Opens the source for reading inside its folder, held open for the copies that follow from the
// same folder, so that a copy does not walk the whole path twice (the kind check and the open).
// Where the folder cannot be opened beneath its base (a link on the way, an old kernel), the
// source is opened by its path as before.
ErrorCode tSyncProfileRun::OpenSource(const tCopyJob& job, platform::ShareMode share,
                                      FileHandle& source) {
  tHeldFolder& held = CopyPhase.SourceFolder;
  if (!job.SourceBase.empty()) {
    if (!held.handle.IsOpen() || held.base != job.SourceBase ||
        held.subFolder != job.SourceSubFolder) {
      held.base = job.SourceBase;
      held.subFolder = job.SourceSubFolder;
      (void)held.handle.Open(job.SourceBase, job.SourceSubFolder);
    }
    if (held.handle.IsOpen()) {
      const ErrorCode code = held.handle.OpenFile(FileNamePart(job.SourcePath), share, source);
      if (code != platform::kFileNotFound && code != platform::kPathNotFound) return code;
      // The held folder may have gone meanwhile: what the path names now decides.
      held = tHeldFolder();
    }
  }
  return source.OpenRead(job.SourcePath, share);
}

std::int32_t tSyncProfileRun::CopyToDestination(const tCopyJob& job,
                                                tDestinationFacts& destination, bool prepared,
                                                bool forMove, tCopiedSource& copied) {
  if (MoveFiles) {
    ShowMoving(job.Name);
  } else {
    ShowCopying(job.Name);
  }
  if (UseZipPackages && !ZipCreateError && job.Direction == "L->R") {
    // No package can be opened yet: the run copies normally from here on.
    ZipCreateError = true;
    WriteLogLine(kZipPackageFailedLogLine);
  }
  FileHandle source;
  const platform::ShareMode share =
      DatabaseSafe ? platform::ShareMode::kExclusive : platform::ShareMode::kShared;
  if (const ErrorCode code = OpenSource(job, share, source); code != kOk) {
    // The open refuses a link (it follows none): a link is copied as a link.
    platform::ItemInfo sourceInfo;
    if (code == platform::kCantResolveFilename &&
        platform::GetItemInfo(job.SourcePath, sourceInfo) == kOk && sourceInfo.IsLink()) {
      return CopyLinkToDestination(job, destination, prepared, forMove, copied);
    }
    return SourceOpenFailure(code);
  }
  // The identity and times the open checked the file with: the copy starts from that file.
  const platform::FileIdentity before = source.OpenedIdentity();
  const platform::FileTimes times = source.OpenedTimes();
  const std::int64_t size = before.size;

  const std::int64_t blockSize = CopyBlockSize();
  std::vector<char>& buffer = CopyPhase.CopyBuffer;
  if (static_cast<std::int64_t>(buffer.size()) < blockSize) buffer.resize(blockSize);
  std::size_t firstLength = 0;
  // The first block is read before anything is asked or created: an unreadable file fails early.
  if (source.Read(buffer.data(), static_cast<std::size_t>(blockSize), firstLength) != kOk) {
    return kResultFirstReadFailed;
  }

  if (const std::int32_t code = ReachDestinationFolder(job, destination, prepared);
      code != kResultDone) {
    return code;
  }
  const platform::FolderHandle& folder = CopyPhase.DestFolder.handle;
  tTemporaryDestination temporary(folder, FileNamePart(job.DestPath));
  // A destination that is not there is only ever added, never replaced: its temporary file
  // needs no name (none to create, rename or leave behind).
  if (const std::int32_t code = CreateTemporaryFile(temporary, !destination.exists);
      code != kResultDone) {
    return code;
  }
  FileHandle& file = temporary.File();

  BeginFile(size > blockSize, size);
  std::int64_t done = 0;
  if (const std::int32_t code = CopyBlocks(job, source, file, size, firstLength, done);
      code != kResultDone) {
    return code;
  }
  // A file that changed while it was copied would arrive as a mix of old and new data.
  platform::FileIdentity after;
  unsigned permissions = 0;
  if (source.Identity(after, permissions) != kOk || !SameUnchangedFile(before, after) ||
      done != size) {
    return platform::kSharingViolation;
  }
  // A replaced file or a deleted source must not come back as an empty file after a crash.
  if (const std::int32_t code =
          FinishTemporaryFile(job, source, temporary, times, permissions,
                              destination.exists || forMove);
      code != kResultDone) {
    return code;
  }
  if (const std::int32_t code = PutInPlace(job, destination, folder, temporary, forMove);
      code != kResultDone) {
    return code;
  }
  copied.known = true;
  copied.identity = before;
  return kResultDone;
}

// The file's blocks (the first one already read into the buffer), each with progress, Cancel
// and the speed limit; done counts the bytes written. Codes: 0; 32 the file shrank; 101; 19; 217.
std::int32_t tSyncProfileRun::CopyBlocks(const tCopyJob& job, FileHandle& source,
                                         FileHandle& file, std::int64_t size,
                                         std::size_t firstLength, std::int64_t& done) {
  std::vector<char>& buffer = CopyPhase.CopyBuffer;
  bool firstPending = true;
  while (firstPending || done < size) {
    LetMessagesRun();
    if (IsCanceled()) return kResultCanceled;
    ShowFileProgress(done, size);
    UpdateTimeEstimate(done);
    LetMessagesRun();
    const std::int64_t blockSize = CopyBlockSize();
    if (static_cast<std::int64_t>(buffer.size()) < blockSize) buffer.resize(blockSize);

    std::size_t length = 0;
    ErrorCode written = kOk;
    if (firstPending) {
      firstPending = false;
      length = firstLength;
      ShowFileProgress(done + static_cast<std::int64_t>(length / 2), size);
      std::size_t count = 0;
      if (length > 0) written = file.Write(buffer.data(), length, count);
    } else {
      ShowFileProgress(done + std::min(blockSize, size - done) / 2, size);
      if (file.CopyFrom(source, static_cast<std::size_t>(blockSize), length) != kOk) {
        // Tell a read failure from a write failure: the block again through the buffer.
        length = 0;
        if (source.Seek(done) != kOk || file.Seek(done) != kOk || file.SetSize(done) != kOk ||
            source.Read(buffer.data(), static_cast<std::size_t>(blockSize), length) != kOk) {
          PrepareForMessage();
          if (!UnattendedRun) ShowWarning("Read error");
          return kResultDestReadOnlyOrFull;
        }
        std::size_t count = 0;
        if (length > 0) written = file.Write(buffer.data(), length, count);
      }
    }
    // An empty read before the size was reached: the file shrank while it was copied.
    if (length == 0 && done < size) return platform::kSharingViolation;
    if (written != kOk) {
      bool canceled = false;
      if (!RetryWrite(job, file, done, length, canceled)) {
        return GiveUpWriting(job, written, canceled);
      }
    }
    CopyPhase.WriteErrorsInRow = 0;
    done += static_cast<std::int64_t>(length);
    ShowFileProgress(done, size);
  }
  return kResultDone;
}

// The source's DOS attributes, mode (permissions, as the source had them when it was last checked)
// and times on the complete copy, which is then made durable (flush) and closed. A failed fsync
// or close is a write error given up at once.
std::int32_t tSyncProfileRun::FinishTemporaryFile(const tCopyJob& job, FileHandle& source,
                                                  tTemporaryDestination& temporary,
                                                  const platform::FileTimes& times,
                                                  unsigned permissions, bool flush) {
  FileHandle& file = temporary.File();
  if ((job.SourceHasDosAttribute &&
       file.CopyDosAttributesFrom(source, !job.SourceDosAttributeUnread) != kOk) ||
      file.SetPermissions(permissions) != kOk) {
    return kResultDestReadOnlyOrFull;
  }
  const platform::FileTimes stamp{0, times.lastAccess, times.lastWrite};
  if (file.WriteTimes(stamp) != kOk) return kResultDestReadOnlyOrFull;
  platform::FileTimes stored;
  if (file.ReadTimes(stored) == kOk && CompareFileTimes(stored.lastWrite, times.lastWrite) != 0 &&
      !TimesMatch(stored.lastWrite, times.lastWrite, true, false)) {
    (void)file.WriteTimes(stamp);
  }
  if (flush) {
    if (const ErrorCode code = file.Flush(); code != kOk) return GiveUpWriting(job, code, false);
  }
  if (const ErrorCode code = temporary.Close(); code != kOk) {
    return GiveUpWriting(job, code, false);
  }
  return kResultDone;
}

std::int32_t tSyncProfileRun::CreateTemporaryFile(tTemporaryDestination& temporary,
                                                  bool unnamed) {
  ErrorCode code = temporary.CreateFile(unnamed);
  int answer = 1;
  while (code == platform::kWriteProtect) {
    PrepareForMessage();
    if (UnattendedRun) {
      answer = 0;
      break;
    }
    answer = Decide(kWriteProtectedQuestion, true, true);
    if (answer != 1) break;
    code = temporary.CreateFile(unnamed);
  }
  if (code == platform::kWriteProtect) {
    if (answer == -1) {
      RequestCancel();
      (void)IsCanceled();
    }
    return platform::kWriteProtect;
  }
  return code == kOk ? kResultDone : kResultDestReadOnlyOrFull;
}

// The write-error dialogue: each Yes writes the block again at its place.
bool tSyncProfileRun::RetryWrite(const tCopyJob& job, FileHandle& file, std::int64_t done,
                                 std::size_t length, bool& canceled) {
  for (;;) {
    PrepareForMessage();
    if (UnattendedRun || MediumState == 2) return false;
    const int answer =
        Decide("Error writing. The disk is probably full or protected. Try again?", true, true);
    if (answer != 1) {
      canceled = answer == -1;
      return false;
    }
    std::size_t count = 0;
    const bool whole = file.Seek(done) == kOk && file.SetSize(done) == kOk &&
                       file.Write(CopyPhase.CopyBuffer.data(), length, count) == kOk &&
                       count == length;
    WriteLogLine(WriteErrorRetryLogLine(job.DestPath));
    if (whole) return true;
  }
}

std::int32_t tSyncProfileRun::GiveUpWriting(const tCopyJob& job, std::int32_t code,
                                            bool canceled) {
  WriteLogLine(WriteErrorSkipLogLine(job.DestPath));
  ++CopyPhase.WriteErrorsInRow;
  if (canceled || (UnattendedRun && CopyPhase.WriteErrorsInRow > MaxWriteErrors())) {
    RequestCancel();
    (void)IsCanceled();
    CopyPhase.ResultNote = "ABORTED DUE TO WRITING PROBLEMS (disk full?)";
  } else {
    CopyPhase.ResultNote = "writing problems (full?)";
  }
  return code == platform::kWriteProtect ? platform::kWriteProtect : kResultDestReadOnlyOrFull;
}

}  // namespace zezivov
