#pragma once
// An open regular file. Opening never follows a link at the final name and refuses anything
// that is not a regular file (a FIFO, socket, device node or folder is never read or written).
// "Exclusive" and "not shared" are open-file-description locks: they fail with 32 while another
// opener holds a conflicting lock (another copy of this program, a database program), and a
// lock ends with its handle.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Errors.h"
#include "platform/FileTime.h"

namespace zezivov::platform {

enum class ShareMode {
  kShared,     // others may read and write meanwhile; no lock is taken or tested
  kExclusive,  // no other opener may hold a lock on the file
};

// What tells a file apart from another one put in its place, or from itself changed: a copy
// compares the source before and after, a move deletes its source only when it is unchanged.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t lastWriteNs = 0;   // modification time, nanoseconds since 1970
  std::int64_t lastChangeNs = 0;  // status change time (any write, rename or chmod moves it)

  bool operator==(const FileIdentity&) const = default;
};

// The identity of whatever path names, a link itself included (never followed).
// Codes: 0; 2; 3; 5.
[[nodiscard]] ErrorCode IdentityAtPath(const std::string& path, FileIdentity& identity);
// Inside the platform layer: the same for name in the folder open as folder.
[[nodiscard]] ErrorCode IdentityAt(int folder, const std::string& name, FileIdentity& identity);

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();  // closes an open file; its error is lost, call Close to see it
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // Opens an existing file for reading. Codes: 0; 2 absent; 3 a folder missing; 5 denied or a
  // folder; 32 locked by another opener (exclusive only); 87 a FIFO, socket or device; 1921 a
  // link.
  [[nodiscard]] ErrorCode OpenRead(const std::string& path, ShareMode share);

  // Creates a new file for reading and writing, not shared, with permissions before the umask.
  // Never replaces anything. Codes: 0; 80 something exists there (a link included); 3; 5;
  // 19 read-only file system; 112 no room for it.
  [[nodiscard]] ErrorCode CreateNew(const std::string& path, unsigned permissions = 0666);

  // Opens an existing file for reading and writing, not shared. A file marked read-only (no
  // owner write permission) is refused whatever this process's privileges.
  // Codes: 0; 2; 3; 5 denied or read-only; 19; 32 locked by another opener; 87; 1921.
  [[nodiscard]] ErrorCode OpenReadWrite(const std::string& path);

  // Reads up to count bytes at the position; done = 0 at the end. Codes: 0; 6 not open; 1117.
  [[nodiscard]] ErrorCode Read(void* buffer, std::size_t count, std::size_t& done);
  // Writes count bytes at the position; done = bytes written before a failure.
  // Codes: 0; 6; 112 disk full or quota; 223 too large for the file system; 1117.
  [[nodiscard]] ErrorCode Write(const void* buffer, std::size_t count, std::size_t& done);
  // Copies up to count bytes from source's position to this position, both positions moving on
  // (inside the kernel where the file systems allow). done = 0 at the source's end.
  // Codes as for Read and Write.
  [[nodiscard]] ErrorCode CopyFrom(FileHandle& source, std::size_t count, std::size_t& done);

  // Moves to position from the start. Codes: 0; 6; 87 negative.
  [[nodiscard]] ErrorCode Seek(std::int64_t position);
  // The current position. Codes: 0; 6.
  [[nodiscard]] ErrorCode Position(std::int64_t& position) const;
  // The file's size; the position is unchanged. Codes: 0; 6.
  [[nodiscard]] ErrorCode Size(std::int64_t& size) const;
  // Cuts or extends the file to size. Codes: 0; 6; 87; 112; 223.
  [[nodiscard]] ErrorCode SetSize(std::int64_t size);
  // Forces the data to the device. Codes: 0; 6; 112; 1117.
  [[nodiscard]] ErrorCode Flush();
  // Sets the permission bits (07777) of the open file. Codes: 0; 5; 6; 19.
  [[nodiscard]] ErrorCode SetPermissions(unsigned permissions);
  // The permission bits (07777) of the open file. Codes: 0; 6.
  [[nodiscard]] ErrorCode Permissions(unsigned& permissions) const;
  // Gives this file the "user.DOSATTRIB" value of source when source has one; nothing is
  // written otherwise (and nothing where the file system keeps no user attributes). Unless
  // valueSeen (the source was seen to keep one), a value that cannot be read counts as none.
  // Codes: 0; 5; 6; 19; 112.
  [[nodiscard]] ErrorCode CopyDosAttributesFrom(const FileHandle& source, bool valueSeen = true);

  // Creation (the birth time, else the last write), last-access and last-write times.
  // Codes: 0; 6.
  [[nodiscard]] ErrorCode ReadTimes(FileTimes& times) const;
  // Sets last-access and last-write (0 leaves one unchanged; creation is ignored).
  // Codes: 0; 5; 6; 19.
  [[nodiscard]] ErrorCode WriteTimes(const FileTimes& times);

  // The identity of the open file, whatever its path names by now. Codes: 0; 6.
  [[nodiscard]] ErrorCode Identity(FileIdentity& identity) const;
  // The same with the permission bits (07777) from the same look.
  [[nodiscard]] ErrorCode Identity(FileIdentity& identity, unsigned& permissions) const;
  // The identity the file had when it was opened (taken by the open's own check, no call of its
  // own); empty for a file this handle created.
  const FileIdentity& OpenedIdentity() const { return opened_; }
  // Its times as the same look found them (as ReadTimes gives them); empty likewise.
  const FileTimes& OpenedTimes() const { return openedTimes_; }

  // Closes the file, releasing its lock; a failure here (delayed write errors, a network file
  // system) means the data may not be stored. Codes: 0; 6 not open; 112; 1117; 55.
  [[nodiscard]] ErrorCode Close();
  // Closes the file as Close does (its error is the answer) while keeper goes on holding it:
  // a file made without a name must be named through an open handle, and only after its close
  // reported no error. Codes as Close, and 4 when no further handle can be had.
  [[nodiscard]] ErrorCode CloseKeeping(FileHandle& keeper);

 private:
  friend class FolderHandle;  // creates files inside the folder it holds open

  ErrorCode Open(const std::string& path, int flags, unsigned permissions);
  // name relative to the open folder (AT_FDCWD: the current folder); path is what path() says.
  ErrorCode OpenAt(int folder, const std::string& name, const std::string& path, int flags,
                   unsigned permissions);
  ErrorCode CreateNewAt(int folder, const std::string& name, const std::string& path,
                        unsigned permissions);
  // A regular file without a name in the folder (O_TMPFILE); path is the folder's.
  ErrorCode CreateUnnamedAt(int folder, const std::string& path, unsigned permissions);
  ErrorCode OpenReadAt(int folder, const std::string& name, const std::string& path,
                       ShareMode share);
  ErrorCode TakeLock(bool exclusive, bool writable);
  void Abandon();

  int fd_ = -1;
  std::string path_;
  FileIdentity opened_;
  FileTimes openedTimes_;
};

}  // namespace zezivov::platform
