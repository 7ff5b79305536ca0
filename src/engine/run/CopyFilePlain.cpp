// The free-space check before a copy, and the plain copy for the files a removable medium
// carries for itself.
#include <algorithm>
#include <vector>

#include "engine/QuestionRoutines.h"
#include "engine/SyncProfileRun.h"
#include "engine/run/ResultCodes.h"
#include "engine/run/TemporaryDestination.h"
#include "platform/FileSystem.h"

namespace zezivov {

using platform::ErrorCode;
using platform::FileHandle;
using platform::kOk;

namespace {

constexpr std::size_t kPlainBlock = 65512;

void SetBar(ZipProgressBar* bar, std::int64_t done, std::int64_t size) {
  if (bar != nullptr) bar->SetPosition(size > 0 ? done * 100 / size : 100);
}

// The source's last write as a DOS time stamp has it (two-second steps).
platform::FileTime DosRounded(platform::FileTime time) {
  std::uint16_t date = 0;
  std::uint16_t clock = 0;
  platform::FileTime rounded = time;
  if (platform::FileTimeToDosDateTime(time, date, clock) &&
      platform::DosDateTimeToFileTime(date, clock, rounded)) {
    return rounded;
  }
  return time;
}

// With append the existing file, else a new temporary file beside it that replaces it only once
// it is complete (writing is the path the caller then writes to).
ErrorCode OpenDestination(FileHandle& dest, const std::string& path, bool append,
                          std::string& writing) {
  writing = path;
  if (append) {
    std::int64_t end = 0;
    if (dest.OpenReadWrite(path) == kOk && dest.Size(end) == kOk && dest.Seek(end) == kOk) {
      return kOk;
    }
    return dest.CreateNew(path);
  }
  const std::size_t slash = path.rfind('/');
  writing = path.substr(0, slash + 1) +
            TemporaryFileName(path.substr(slash + 1), NextTemporaryToken());
  return dest.CreateNew(writing);
}

}  // namespace

bool tSyncProfileRun::HasFreeSpace(const std::string& folder, std::int64_t needed,
                                   std::int64_t reserve) {
  const double wanted = static_cast<double>(needed) + static_cast<double>(reserve);
  std::optional<std::int64_t> available = CopyPhase.FreeSpace.Available(folder, false);
  // The running figure only ever falls: before it turns a file away, the system is asked again.
  if (available && static_cast<double>(*available) < wanted) {
    available = CopyPhase.FreeSpace.Available(folder, true);
  }
  return !available || static_cast<double>(*available) >= wanted;
}

std::int32_t tSyncProfileRun::CopyFilePlain(const std::string& sourcePath,
                                            const std::string& destPath, bool append,
                                            ZipProgressBar* bar, bool silent) {
  FileHandle source;
  if (const ErrorCode code = source.OpenRead(sourcePath, platform::ShareMode::kShared);
      code != kOk) {
    return static_cast<std::int32_t>(code);
  }
  platform::FileTimes times;
  std::int64_t size = 0;
  if (source.ReadTimes(times) != kOk || source.Size(size) != kOk) return kResultDestReadOnlyOrFull;
  FileHandle dest;
  std::string writing;
  if (const ErrorCode code = OpenDestination(dest, destPath, append, writing); code != kOk) {
    return static_cast<std::int32_t>(code);
  }
  const std::int64_t start = append ? [&] {
    std::int64_t position = 0;
    (void)dest.Position(position);
    return position;
  }() : 0;
  // What was there before stays: an appended file is cut back, a new one removed.
  auto giveUp = [&] {
    if (append) {
      (void)dest.SetSize(start);
      (void)dest.Close();
    } else {
      (void)dest.Close();
      (void)platform::DeleteFile(writing);
    }
    return kResultDestReadOnlyOrFull;
  };
  std::vector<char> buffer(kPlainBlock);
  std::int64_t done = 0;
  if (bar != nullptr) bar->SetRange(100);
  SetBar(bar, 0, size);
  for (;;) {
    LetMessagesRun();
    std::size_t length = 0;
    if (source.Read(buffer.data(), buffer.size(), length) != kOk) {
      if (!UnattendedRun) ShowWarning("Read error");
      return giveUp();
    }
    if (length == 0) break;
    SetBar(bar, done + static_cast<std::int64_t>(length / 2), size);
    std::size_t written = 0;
    while (dest.Write(buffer.data(), length, written) != kOk || written != length) {
      if (silent || UnattendedRun ||
          !AskYesNo("Schreibfehler (Ziel voll?). Soll ein erneuter Schreibversuch unternommen "
                    "werden?",
                    true, false) ||
          dest.Seek(start + done) != kOk) {
        return giveUp();
      }
    }
    done += static_cast<std::int64_t>(length);
    SetBar(bar, done, size);
  }
  const platform::FileTime stamp = DosRounded(times.lastWrite);
  if (dest.WriteTimes({0, stamp, stamp}) != kOk) return giveUp();
  if (dest.Close() != kOk) return giveUp();
  if (writing == destPath) return kResultDone;
  if (const ErrorCode code = platform::MoveItem(writing, destPath, platform::MoveMode::kReplace);
      code != kOk) {
    (void)platform::DeleteFile(writing);
    return static_cast<std::int32_t>(code);
  }
  return kResultDone;
}

}  // namespace zezivov
