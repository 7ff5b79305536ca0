#pragma once
// The classes through which a run reads, writes, creates and stamps files: a thin layer over the
// platform's file handle that answers each operation with a boolean (or a count) and keeps the
// platform's error code in the object for the copy engine's messages and log lines.
//
// tLxFile declares the operations in their fixed order; tHandleFile implements those that work
// on the open handle, tWinFile64 those that work on times and attributes, kept in a separate
// status object (tWinFile64Stat). The caller creates a tWinFile64, sets Path, and destroys it;
// destroying an open one closes it first. Every status object an operation returns is new and
// belongs to the caller.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/FileHandle.h"
#include "platform/FileTime.h"

namespace zezivov {

// The status of one file, as one class of the family reads and writes it.
class tLxFileStat {
 public:
  virtual ~tLxFileStat() = default;
};

class tWinFile64Stat : public tLxFileStat {
 public:
  platform::FileTime CreationTime = 0;
  platform::FileTime LastAccessTime = 0;
  platform::FileTime LastWriteTime = 0;
  // Read-only is bit 0, hidden bit 1 (platform/ItemInfo.h); kUnknownAttributes when they could
  // not be read.
  std::uint16_t Attributes = 0;
};

// An attribute word that could not be read: it counts as read-only and hidden.
inline constexpr std::uint16_t kUnknownAttributes = 0xFFFF;

// The tWinFile64Stat behind stat. Any other status class is a programming error: std::bad_cast.
const tWinFile64Stat& AsWinFile64Stat(const tLxFileStat& stat);
tWinFile64Stat& AsWinFile64Stat(tLxFileStat& stat);

class tLxFile {
 public:
  tLxFile() = default;
  virtual ~tLxFile() = default;
  tLxFile(const tLxFile&) = delete;
  tLxFile& operator=(const tLxFile&) = delete;

  // The platform's code of the last failed operation (0 until one fails).
  std::int32_t LastError = 0;
  // The file's full path.
  std::string Path;

  // The operations, in their fixed order.
  // 0: a copy of stat with read-only set.
  virtual std::unique_ptr<tLxFileStat> StatWithReadOnly(const tLxFileStat& stat) const = 0;
  // 1: a copy of stat with read-only and hidden cleared.
  virtual std::unique_ptr<tLxFileStat> StatWithoutReadOnlyHidden(const tLxFileStat& stat) const = 0;
  // 2, 3: what stat's attributes say; unknown attributes say both.
  virtual bool IsReadOnlyOrHidden(const tLxFileStat& stat) const = 0;
  virtual bool IsReadOnly(const tLxFileStat& stat) const = 0;
  // 4: the times of the open file (zero when not open or unreadable) and the attributes of Path.
  virtual std::unique_ptr<tLxFileStat> GetStat() = 0;
  // 5, 6: the times of the open file into and from stat.
  virtual bool ReadTimes(tLxFileStat& stat) = 0;
  virtual bool WriteTimes(const tLxFileStat& stat) = 0;
  // 7: sets the attributes of Path; LastError is the platform's answer, 0 included.
  virtual bool WriteAttributes(const tLxFileStat& stat) = 0;
  // 8: the size of the open file; afterwards the position is 0. -1 on failure.
  virtual std::int64_t Size() = 0;
  // 9 to 11 open Path; a failed open leaves the object closed (the platform closes what it
  // held first).
  // 9: opens the existing file Path for reading; exclusive: nobody else may hold it meanwhile.
  virtual bool OpenRead(bool exclusive) = 0;
  // 10: creates Path for reading and writing, not shared. It never replaces or truncates
  // anything (an existing file fails with 80): the copy engine creates only fresh temporary
  // names with it and puts the finished file in place with Replace or Rename.
  virtual bool CreateNew() = 0;
  // 11: opens the existing file Path for reading and writing, not shared.
  virtual bool OpenReadWrite() = 0;
  // 12: closes the file. False with LastError when the close reports that data may be lost
  // (delayed write errors, a network or quota failure show only here); the file is closed
  // either way. Closing a file that is not open answers true.
  virtual bool Close() = 0;
  // 13: deletes the file Path; LastError is left alone.
  virtual bool Delete() = 0;
  // 14: moves Path to newPath, never replacing anything there; on success Path := newPath.
  // LastError is left alone.
  virtual bool Rename(const std::string& newPath) = 0;
  // 15, 16: the bytes read or written at the position, -1 on failure. A negative count is a
  // programming error: std::out_of_range.
  virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
  virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;
  // 17: moves to position from the start.
  virtual bool Seek(std::int64_t position) = 0;

  // Added to the fixed ones:
  // forces the open file's data to the device (before it replaces another file);
  virtual bool Sync() = 0;
  // moves Path to newPath, atomically replacing a file or link there (never a folder or a
  // read-only file); on success Path := newPath.
  virtual bool Replace(const std::string& newPath) = 0;
};

class tHandleFile : public tLxFile {
 public:
  // "The handle is greater than 0".
  bool IsOpen() const { return handle_.IsOpen(); }
  // The platform handle, for what it offers beyond these operations (copying between two open
  // files inside the kernel, permission bits).
  platform::FileHandle& Handle() { return handle_; }

  std::int64_t Size() override;
  bool OpenRead(bool exclusive) override;
  bool CreateNew() override;
  bool OpenReadWrite() override;
  bool Close() override;
  bool Delete() override;
  bool Rename(const std::string& newPath) override;
  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  bool Seek(std::int64_t position) override;
  bool Sync() override;
  bool Replace(const std::string& newPath) override;

 protected:
  // Keeps code as LastError; true when it is 0.
  bool Succeeded(platform::ErrorCode code);

 private:
  bool MoveTo(const std::string& newPath, bool replace);

  platform::FileHandle handle_;
};

class tWinFile64 : public tHandleFile {
 public:
  std::unique_ptr<tLxFileStat> StatWithReadOnly(const tLxFileStat& stat) const override;
  std::unique_ptr<tLxFileStat> StatWithoutReadOnlyHidden(const tLxFileStat& stat) const override;
  bool IsReadOnlyOrHidden(const tLxFileStat& stat) const override;
  bool IsReadOnly(const tLxFileStat& stat) const override;
  std::unique_ptr<tLxFileStat> GetStat() override;
  bool ReadTimes(tLxFileStat& stat) override;
  bool WriteTimes(const tLxFileStat& stat) override;
  bool WriteAttributes(const tLxFileStat& stat) override;
};

}  // namespace zezivov
