/*
 * Implements the handle and status operations of tHandleFile and tWinFile64. Almost every call on
 * the open handle goes through Succeeded, which stores a failing platform code in LastError and
 * answers false. The exceptions are Delete, Rename and WriteAttributes. Times are read from and
 * written to the open handle, while attributes are read and set by Path. Every status argument is
 * reached through AsWinFile64Stat, so these methods accept only tWinFile64Stat objects.
 */
#include "engine/run/FileAccess.h"

#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "platform/FileSystem.h"
#include "platform/ItemInfo.h"

namespace zezivov {

namespace {

using platform::ErrorCode;
using platform::kOk;

constexpr std::uint16_t kReadOnlyBit = platform::kAttributeReadOnly;
constexpr std::uint16_t kHiddenBit = platform::kAttributeHidden;

// The copy starts from the caller's status, then sets bits, then clears them, so clearing wins for
// a bit in both. For example, an unknown word 0xFFFF with read-only and hidden cleared becomes
// 0xFFFC.
std::unique_ptr<tLxFileStat> CopyWithAttributes(const tLxFileStat& stat, std::uint16_t set,
                                                std::uint16_t cleared) {
  auto copy = std::make_unique<tWinFile64Stat>(AsWinFile64Stat(stat));
  copy->Attributes = static_cast<std::uint16_t>((copy->Attributes | set) & ~cleared);
  return copy;
}

// An unknown word answers true for any bits asked about.
bool AttributesHave(const tLxFileStat& stat, std::uint16_t bits) {
  const std::uint16_t attributes = AsWinFile64Stat(stat).Attributes;
  return attributes == kUnknownAttributes || (attributes & bits) != 0;
}

// Checked before the cast to std::size_t, where a negative count would turn into a huge length.
void CheckCount(std::int32_t count) {
  if (count < 0) throw std::out_of_range("negative byte count for a file transfer");
}

// The attribute word of path as the status keeps it: unknown when unreadable, 0 when it does
// not fit into 16 bits.
std::uint16_t AttributeWordOf(const std::string& path) {
  std::uint32_t attributes = 0;
  if (platform::GetFileAttributes(path, attributes) != kOk) return kUnknownAttributes;
  return attributes > std::numeric_limits<std::uint16_t>::max()
             ? 0
             : static_cast<std::uint16_t>(attributes);
}

}  // namespace

const tWinFile64Stat& AsWinFile64Stat(const tLxFileStat& stat) {
  return dynamic_cast<const tWinFile64Stat&>(stat);
}

tWinFile64Stat& AsWinFile64Stat(tLxFileStat& stat) { return dynamic_cast<tWinFile64Stat&>(stat); }

// --- the handle operations ---

bool tHandleFile::Succeeded(ErrorCode code) {
  if (code == kOk) return true;
  LastError = static_cast<std::int32_t>(code);
  return false;
}

// Seeking back to 0 lets a read that follows start at the first byte. A failure in either step
// answers -1, with that step's code in LastError.
std::int64_t tHandleFile::Size() {
  std::int64_t size = 0;
  if (!Succeeded(handle_.Size(size))) return -1;
  if (!Succeeded(handle_.Seek(0))) return -1;
  return size;
}

bool tHandleFile::OpenRead(bool exclusive) {
  return Succeeded(handle_.OpenRead(Path, exclusive ? platform::ShareMode::kExclusive
                                                 : platform::ShareMode::kShared));
}

bool tHandleFile::CreateNew() { return Succeeded(handle_.CreateNew(Path)); }

bool tHandleFile::OpenReadWrite() { return Succeeded(handle_.OpenReadWrite(Path)); }

// A closed object answers true and leaves LastError as it was.
bool tHandleFile::Close() {
  if (!handle_.IsOpen()) return true;
  return Succeeded(handle_.Close());
}

// Not passed through Succeeded, so LastError keeps the code of an earlier operation.
bool tHandleFile::Delete() { return platform::DeleteFile(Path) == kOk; }

bool tHandleFile::MoveTo(const std::string& newPath, bool replace) {
  const ErrorCode code = platform::MoveItem(
      Path, newPath, replace ? platform::MoveMode::kReplace : platform::MoveMode::kNoReplace);
  // Only a failed Replace records its code; a failed Rename leaves LastError alone.
  if (code != kOk) {
    if (replace) LastError = static_cast<std::int32_t>(code);
    return false;
  }
  // Path follows the file only on success, so later operations by path (attributes, Delete) reach
  // the new name.
  Path = newPath;
  return true;
}

bool tHandleFile::Rename(const std::string& newPath) { return MoveTo(newPath, false); }

bool tHandleFile::Replace(const std::string& newPath) { return MoveTo(newPath, true); }

std::int32_t tHandleFile::Read(void* buffer, std::int32_t count) {
  CheckCount(count);
  std::size_t done = 0;
  // done may be less than count, and since it is at most count the cast back to 32 bits fits.
  if (!Succeeded(handle_.Read(buffer, static_cast<std::size_t>(count), done))) return -1;
  return static_cast<std::int32_t>(done);
}

std::int32_t tHandleFile::Write(const void* buffer, std::int32_t count) {
  CheckCount(count);
  std::size_t done = 0;
  if (!Succeeded(handle_.Write(buffer, static_cast<std::size_t>(count), done))) return -1;
  return static_cast<std::int32_t>(done);
}

bool tHandleFile::Seek(std::int64_t position) { return Succeeded(handle_.Seek(position)); }

bool tHandleFile::Sync() { return Succeeded(handle_.Flush()); }

// --- times and attributes ---

std::unique_ptr<tLxFileStat> tWinFile64::StatWithReadOnly(const tLxFileStat& stat) const {
  return CopyWithAttributes(stat, kReadOnlyBit, 0);
}

std::unique_ptr<tLxFileStat> tWinFile64::StatWithoutReadOnlyHidden(
    const tLxFileStat& stat) const {
  return CopyWithAttributes(stat, 0, kReadOnlyBit | kHiddenBit);
}

bool tWinFile64::IsReadOnlyOrHidden(const tLxFileStat& stat) const {
  return AttributesHave(stat, kReadOnlyBit | kHiddenBit);
}

bool tWinFile64::IsReadOnly(const tLxFileStat& stat) const {
  return AttributesHave(stat, kReadOnlyBit);
}

std::unique_ptr<tLxFileStat> tWinFile64::GetStat() {
  auto stat = std::make_unique<tWinFile64Stat>();
  // A closed file keeps zero times, but its attributes are still read by Path.
  if (IsOpen()) {
    platform::FileTimes times;
    if (Handle().ReadTimes(times) == kOk) {
      stat->CreationTime = times.creation;
      stat->LastAccessTime = times.lastAccess;
      stat->LastWriteTime = times.lastWrite;
    }
  }
  stat->Attributes = AttributeWordOf(Path);
  return stat;
}

bool tWinFile64::ReadTimes(tLxFileStat& stat) {
  tWinFile64Stat& into = AsWinFile64Stat(stat);
  // Cast before the open check, so a wrong status class throws even on a closed file.
  if (!IsOpen()) return false;
  platform::FileTimes times;
  if (!Succeeded(Handle().ReadTimes(times))) return false;
  into.CreationTime = times.creation;
  into.LastAccessTime = times.lastAccess;
  into.LastWriteTime = times.lastWrite;
  return true;
}

bool tWinFile64::WriteTimes(const tLxFileStat& stat) {
  const tWinFile64Stat& from = AsWinFile64Stat(stat);
  platform::FileTimes times;
  times.creation = from.CreationTime;
  times.lastAccess = from.LastAccessTime;
  times.lastWrite = from.LastWriteTime;
  return Succeeded(Handle().WriteTimes(times));
}

bool tWinFile64::WriteAttributes(const tLxFileStat& stat) {
  // Unlike Succeeded, this also stores 0 on success, so a successful call clears an earlier error.
  LastError = static_cast<std::int32_t>(
      platform::SetFileAttributes(Path, AsWinFile64Stat(stat).Attributes));
  return LastError == 0;
}

}  // namespace zezivov
