/*
 * Wraps one POSIX descriptor for opening, reading, writing, copying and stamping regular files,
 * and reports each failure as a result code with the thread's last error set. Every named open
 * goes through OpenAt. It first refuses a link or a non-regular entry by lstat, then opens with
 * O_NOFOLLOW and O_NONBLOCK so a FIFO cannot stall the open. It then confirms a regular file with
 * statx on the open descriptor, clears O_NONBLOCK, and remembers the identity and times the file
 * had when opened. Share modes are emulated afterwards by TakeLock with open-file-description
 * locks, and a handle that loses its lock is closed. Handles are move-only owners of one
 * descriptor: Abandon closes silently, while Close reports the error.
 */
#include "platform/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/ItemStatus.h"

namespace zezivov::platform {

namespace {

// O_NOFOLLOW makes a link at the final name fail with ELOOP, which maps to 1921. O_NONBLOCK keeps
// an open of a FIFO from waiting for a writer.
constexpr int kOpenSafety = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
// 1048576 bytes: the largest buffer the read/write fallback of CopyFrom allocates.
constexpr std::size_t kFallbackCopyBlock = 1 << 20;

// Refuses what is not a regular file before anything opens it: opening a device or a FIFO can
// have effects of its own.
ErrorCode RefuseSpecialAt(int folder, const std::string& name) {
  struct stat st {};
  // When the name cannot be examined, for example because it is absent, the open that follows
  // reports the cause itself.
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return kOk;  // the open reports what is wrong
  }
  if (S_ISLNK(st.st_mode)) return Fail(kCantResolveFilename);
  // A folder gives 5; a FIFO, socket or device gives 87.
  if (!S_ISREG(st.st_mode)) return Fail(S_ISDIR(st.st_mode) ? kAccessDenied : kInvalidParameter);
  return kOk;
}

std::int64_t Nanoseconds(const struct timespec& time) {
  // Seconds scaled to nanoseconds: 2 s and 5 ns give 2000000005.
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim),
          Nanoseconds(st.st_ctim)};
}

std::int64_t Nanoseconds(const struct statx_timestamp& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The same from statx: st_dev is the device number its major and minor parts make.
FileIdentity IdentityOf(const struct statx& sx) {
  // makedev rebuilds the same value stat puts in st_dev, so an identity read by statx compares
  // equal to one read by stat for the same file.
  return {static_cast<std::uint64_t>(makedev(sx.stx_dev_major, sx.stx_dev_minor)),
          static_cast<std::uint64_t>(sx.stx_ino), static_cast<std::int64_t>(sx.stx_size),
          Nanoseconds(sx.stx_mtime), Nanoseconds(sx.stx_ctime)};
}

// These errors mean the file system or descriptor cannot hold the lock. TakeLock then goes on
// without one instead of failing.
bool LockingUnavailable(int err) { return err == ENOLCK || err == EINVAL || err == EOPNOTSUPP; }

struct flock WholeFileLock(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  // A start and length of 0 lock the whole file, including bytes appended later.
  lock.l_len = 0;
  return lock;
}

}  // namespace

ErrorCode IdentityAtPath(const std::string& path, FileIdentity& identity) {
  struct stat st {};
  // lstat describes a link itself, not its target; ENOENT with a missing parent gives 3.
  if (::lstat(path.c_str(), &st) != 0) return FailAtPath(errno, path);
  identity = IdentityOf(st);
  return kOk;
}

ErrorCode IdentityAt(int folder, const std::string& name, FileIdentity& identity) {
  struct stat st {};
  // FailFromErrno ignores the path, so a missing name gives 2 here even when its folder is gone.
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return FailFromErrno(errno);
  identity = IdentityOf(st);
  return kOk;
}

// Any error from close is lost here; call Close to see it.
FileHandle::~FileHandle() { Abandon(); }

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      opened_(other.opened_),
      openedTimes_(other.openedTimes_) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this guard, a self-move would close the descriptor it is about to take.
  if (this != &other) {
    Abandon();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    opened_ = other.opened_;
    openedTimes_ = other.openedTimes_;
  }
  return *this;
}

void FileHandle::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

ErrorCode FileHandle::Open(const std::string& path, int flags, unsigned permissions) {
  // AT_FDCWD resolves a relative path against the current folder; path also serves as the text for
  // error mapping.
  return OpenAt(AT_FDCWD, path, path, flags, permissions);
}

ErrorCode FileHandle::OpenAt(int folder, const std::string& name, const std::string& path,
                             int flags, unsigned permissions) {
  // A failed open leaves the handle closed rather than still holding the previous file.
  Abandon();
  const bool creating = (flags & O_CREAT) != 0;
  // With O_CREAT the name may not exist yet. Anything non-regular already there is caught by the
  // statx check after the open instead.
  if (!creating) {
    if (ErrorCode code = RefuseSpecialAt(folder, name); code != kOk) return code;
  }
  // An exclusive create can only make a new regular file (a link or anything else already there
  // fails it), so neither the non-blocking open nor the check after it is needed for one.
  const bool exclusiveCreate = creating && (flags & O_EXCL) != 0;
  const int safety = exclusiveCreate ? (kOpenSafety & ~O_NONBLOCK) : kOpenSafety;
  const int fd = ::openat(folder, name.c_str(), flags | safety, permissions);
  if (fd < 0) {
    // Every create, exclusive or not, maps EEXIST to 80.
    return FailAtPath(errno, path,
                      creating ? ErrnoContext::kExclusiveCreate : ErrnoContext::kGeneral);
  }
  // An exclusive create keeps these empty defaults, since the statx block below is skipped for it.
  opened_ = FileIdentity();
  openedTimes_ = FileTimes();
  if (!exclusiveCreate) {
    // One look at the open file checks its kind and keeps its identity and times as opened.
    struct statx sx {};
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    // The check examines what was actually opened, so an entry swapped in after the lstat
    // pre-check is still refused, with 87. STATX_BTIME adds the birth time to openedTimes_.
    if (::statx(fd, "", AT_EMPTY_PATH, mask, &sx) != 0 || !S_ISREG(sx.stx_mode)) {
      ::close(fd);
      return Fail(kInvalidParameter);
    }
    // The status flags are those the file was opened with: set without asking for them.
    ::fcntl(fd, F_SETFL, (flags | safety) & ~O_NONBLOCK);
    // An existing file without owner write permission is refused write access with 5, even where
    // this process's privileges would allow it.
    if (!creating && (flags & O_ACCMODE) != O_RDONLY && (sx.stx_mode & S_IWUSR) == 0) {
      ::close(fd);
      return Fail(kAccessDenied);
    }
    opened_ = IdentityOf(sx);
    openedTimes_ = FileTimesFromStatx(sx);
  }
  // fd_ and path_ change only on success; every failure above closes the new descriptor.
  fd_ = fd;
  path_ = path;
  return kOk;
}

ErrorCode FileHandle::TakeLock(bool exclusive, bool writable) {
  // A shared open takes no lock at all and always succeeds here.
  if (!exclusive) return kOk;
  // A read-only descriptor can hold only a read lock; testing for a write lock first finds
  // every other holder, readers included.
  if (!writable) {
    struct flock probe = WholeFileLock(F_WRLCK);
    // GETLK sets l_type to F_UNLCK when nothing conflicts; any reader's lock conflicts with the
    // write probe. These locks belong to the open file description, so two opens in one process
    // also conflict. If the probe call itself fails, the read lock is still tried.
    if (::fcntl(fd_, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) {
      Abandon();
      return Fail(kSharingViolation);
    }
  }
  struct flock lock = WholeFileLock(writable ? F_WRLCK : F_RDLCK);
  if (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
    const int err = errno;
    // The handle stays open but unlocked.
    if (LockingUnavailable(err)) return kOk;
    Abandon();
    // Contention, EAGAIN or EACCES, gives 32; other errors are mapped. Either way the handle is
    // closed.
    return Fail(err == EAGAIN || err == EACCES ? kSharingViolation : MapErrno(err));
  }
  return kOk;
}

ErrorCode FileHandle::OpenRead(const std::string& path, ShareMode share) {
  return OpenReadAt(AT_FDCWD, path, path, share);
}

ErrorCode FileHandle::OpenReadAt(int folder, const std::string& name, const std::string& path,
                                 ShareMode share) {
  if (ErrorCode code = OpenAt(folder, name, path, O_RDONLY, 0); code != kOk) return code;
  // The read lock taken here lets another exclusive reader's probe see this holder.
  return TakeLock(share == ShareMode::kExclusive, false);
}

ErrorCode FileHandle::CreateNew(const std::string& path, unsigned permissions) {
  return CreateNewAt(AT_FDCWD, path, path, permissions);
}

ErrorCode FileHandle::CreateNewAt(int folder, const std::string& name, const std::string& path,
                                  unsigned permissions) {
  if (ErrorCode code = OpenAt(folder, name, path, O_RDWR | O_CREAT | O_EXCL, permissions);
      code != kOk) {
    return code;
  }
  // On failure TakeLock has already closed the handle, so only the name is left to remove.
  const ErrorCode code = TakeLock(true, true);
  // The file we just made must not stay behind when we cannot keep it.
  if (code != kOk) ::unlinkat(folder, name.c_str(), 0);
  return code;
}

ErrorCode FileHandle::CreateUnnamedAt(int folder, const std::string& path,
                                      unsigned permissions) {
  Abandon();
  // Nobody else can open a file without a name: no lock is needed, and nothing exists there
  // that the check after an open would have to refuse.
  const int fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, permissions);
  if (fd < 0) {
    const int err = errno;
    // EISDIR: a kernel without O_TMPFILE; EOPNOTSUPP, EINVAL: a file system without it.
    if (err == EISDIR || err == EOPNOTSUPP || err == EINVAL) return Fail(kNotSupported);
    return FailAtPath(err, path, ErrnoContext::kExclusiveCreate);
  }
  // As with an exclusive create, identity and times stay empty.
  opened_ = FileIdentity();
  openedTimes_ = FileTimes();
  fd_ = fd;
  path_ = path;
  return kOk;
}

ErrorCode FileHandle::OpenReadWrite(const std::string& path) {
  // Without O_CREAT, Open applies the pre-check and refuses links and special files; an exclusive
  // write lock follows.
  if (ErrorCode code = Open(path, O_RDWR, 0); code != kOk) return code;
  return TakeLock(true, true);
}

ErrorCode FileHandle::Read(void* buffer, std::size_t count, std::size_t& done) {
  done = 0;
  if (fd_ < 0) return Fail(kInvalidHandle);
  for (;;) {
    // One read only: done may be below count, and kOk with done 0 means end of file. EINTR is
    // retried.
    const ssize_t n = ::read(fd_, buffer, count);
    if (n >= 0) {
      done = static_cast<std::size_t>(n);
      return kOk;
    }
    if (errno != EINTR) return FailFromErrno(errno);
  }
}

ErrorCode FileHandle::Write(const void* buffer, std::size_t count, std::size_t& done) {
  done = 0;
  if (fd_ < 0) return Fail(kInvalidHandle);
  const char* bytes = static_cast<const char*>(buffer);
  // Loops until everything is written; on failure done holds what already reached the file.
  while (done < count) {
    const ssize_t n = ::write(fd_, bytes + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailFromErrno(errno);
    }
    if (n == 0) return Fail(kDiskFull);
    done += static_cast<std::size_t>(n);
  }
  return kOk;
}

ErrorCode FileHandle::CopyFrom(FileHandle& source, std::size_t count, std::size_t& done) {
  done = 0;
  if (fd_ < 0 || source.fd_ < 0) return Fail(kInvalidHandle);
  // Null offsets use and advance both descriptors' own positions. Fewer than count bytes may be
  // copied, and 0 at the end of the source.
  const ssize_t n = ::copy_file_range(source.fd_, nullptr, fd_, nullptr, count, 0);
  if (n >= 0) {
    done = static_cast<std::size_t>(n);
    return kOk;
  }
  const int err = errno;
  // These errors fall back to read and write, EINTR included; all others fail.
  if (err != EXDEV && err != EINVAL && err != ENOSYS && err != EOPNOTSUPP && err != EINTR) {
    return FailFromErrno(err);
  }
  // The fallback copies at most one block: a count of 5 MiB reads up to 1 MiB, and the caller
  // loops on done.
  std::vector<char> buffer(std::min(count, kFallbackCopyBlock));
  std::size_t got = 0;
  if (ErrorCode code = source.Read(buffer.data(), buffer.size(), got); code != kOk) return code;
  // Only the bytes actually read are written, so done counts what reached this file.
  return Write(buffer.data(), got, done);
}

ErrorCode FileHandle::Seek(std::int64_t position) {
  if (fd_ < 0) return Fail(kInvalidHandle);
  // A negative position is rejected before lseek sees it.
  if (position < 0) return Fail(kInvalidParameter);
  if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return FailFromErrno(errno);
  return kOk;
}

ErrorCode FileHandle::Position(std::int64_t& position) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  // A zero move from SEEK_CUR reads the offset without changing it.
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return FailFromErrno(errno);
  position = at;
  return kOk;
}

ErrorCode FileHandle::Size(std::int64_t& size) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return FailFromErrno(errno);
  size = st.st_size;
  return kOk;
}

ErrorCode FileHandle::SetSize(std::int64_t size) {
  if (fd_ < 0) return Fail(kInvalidHandle);
  if (size < 0) return Fail(kInvalidParameter);
  // Growing the file adds zero bytes at the end; the offset is not moved.
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return FailFromErrno(errno);
  return kOk;
}

ErrorCode FileHandle::Flush() {
  if (fd_ < 0) return Fail(kInvalidHandle);
  // fsync flushes both data and metadata before returning.
  if (::fsync(fd_) != 0) return FailFromErrno(errno);
  return kOk;
}

ErrorCode FileHandle::SetPermissions(unsigned permissions) {
  if (fd_ < 0) return Fail(kInvalidHandle);
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops everything else.
  if (::fchmod(fd_, permissions & 07777) != 0) return FailFromErrno(errno);
  return kOk;
}

ErrorCode FileHandle::ReadTimes(FileTimes& times) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  struct statx sx {};
  // Access, write and birth times are read; the change time is not.
  if (::statx(fd_, "", AT_EMPTY_PATH, STATX_ATIME | STATX_MTIME | STATX_BTIME, &sx) != 0) {
    return FailFromErrno(errno);
  }
  times = FileTimesFromStatx(sx);
  return kOk;
}

ErrorCode FileHandle::WriteTimes(const FileTimes& times) {
  if (fd_ < 0) return Fail(kInvalidHandle);
  // futimens takes access, then modification; neither the change time nor the birth time can be
  // set this way.
  const struct timespec stamps[2] = {TimespecFromFileTime(times.lastAccess),
                                     TimespecFromFileTime(times.lastWrite)};
  if (::futimens(fd_, stamps) != 0) return FailFromErrno(errno);
  return kOk;
}

ErrorCode FileHandle::Identity(FileIdentity& identity) const {
  unsigned permissions = 0;
  // The permissions are read and discarded.
  return Identity(identity, permissions);
}

ErrorCode FileHandle::Identity(FileIdentity& identity, unsigned& permissions) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return FailFromErrno(errno);
  identity = IdentityOf(st);
  // Only the 07777 bits are kept; the file-type bits are dropped.
  permissions = st.st_mode & 07777;
  return kOk;
}

ErrorCode FileHandle::Close() {
  if (fd_ < 0) return Fail(kInvalidHandle);
  // The descriptor is taken first, so the handle reads as closed whatever close returns.
  const int fd = std::exchange(fd_, -1);
  // Linux releases the descriptor even when close reports an error; EINTR loses nothing.
  if (::close(fd) != 0 && errno != EINTR) return FailFromErrno(errno);
  return kOk;
}

ErrorCode FileHandle::CloseKeeping(FileHandle& keeper) {
  if (fd_ < 0) return Fail(kInvalidHandle);
  keeper.Abandon();
  // The duplicate shares the open file description, so the lock taken by TakeLock stays held
  // through the keeper after this handle closes. If the duplicate fails, this handle stays open.
  const int kept = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (kept < 0) return FailFromErrno(errno);
  // The close below reports what a close reports; the kept handle's own close is the last one.
  keeper.fd_ = kept;
  keeper.path_ = path_;
  keeper.opened_ = opened_;
  keeper.openedTimes_ = openedTimes_;
  const ErrorCode code = Close();
  // When the close fails, the keeper is closed as well, and the lock is released with it.
  if (code != kOk) keeper.Abandon();
  return code;
}

}  // namespace zezivov::platform
