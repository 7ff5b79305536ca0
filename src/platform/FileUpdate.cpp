#include "platform/FileUpdate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "base/Path.h"
#include "base/TemporaryNames.h"

namespace zezivov::platform {

namespace {

class FdGuard {
 public:
  explicit FdGuard(int fd = -1) : fd_(fd) {}
  ~FdGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

ErrorCode Fail(int err, const std::string& path) {
  ErrorCode code = MapErrnoForPath(err, path);
  SetLastError(code);
  return code;
}

ErrorCode ReadAll(int fd, std::string& content) {
  content.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailFromErrno(errno);
    }
    if (n == 0) return kOk;
    content.append(buffer, static_cast<size_t>(n));
  }
}

ErrorCode WriteAll(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailFromErrno(errno);
    }
    done += static_cast<size_t>(n);
  }
  return kOk;
}

// The one naming rule of our temporary files, which the scan recognises and leaves out.
std::string TemporaryNameBeside(const std::string& path) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return TemporaryNameFor(path, random());
}

ErrorCode RefuseNonRegular() {
  SetLastError(kInvalidParameter);
  return kInvalidParameter;
}

// Something other than a regular file stands under path: a FIFO would block our open until a
// writer came, and a device may act on being opened, so neither is ever opened.
bool OtherThanRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// Opens path for locking and locks it; retries when another process replaced the file between
// our open and our lock (its lock then guards a file that is no longer under this name). The
// open never blocks, for a FIFO put in place after our check.
ErrorCode OpenLocked(const std::string& path, unsigned newFileMode, FdGuard& fd,
                     struct stat& opened) {
  for (;;) {
    int raw = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                     newFileMode);
    if (raw < 0) return Fail(errno, path);
    fd.reset(raw);
    if (::fstat(fd.get(), &opened) != 0) return Fail(errno, path);
    if (!S_ISREG(opened.st_mode)) return RefuseNonRegular();
    while (::flock(fd.get(), LOCK_EX) != 0) {
      if (errno != EINTR) return Fail(errno, path);
    }
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev) {
      return ::fstat(fd.get(), &opened) == 0 ? kOk : Fail(errno, path);
    }
  }
}

// Writes content to a temporary file beside path and renames it into place, with the old
// file's permission bits and, when we run as root, its owner (else a "sudo" run would hand the
// user's settings file to root, and the user's next start would find it read-only). The folder
// is synced after the rename so that a crash does not bring the old content back.
std::string StampOf(const struct stat& st) {
  return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + ':' +
         std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) + '.' +
         std::to_string(st.st_mtim.tv_nsec);
}

// stamp (when given) receives the new file's change stamp, taken from the written file itself
// before it is renamed into place: a later replacement by another process has another identity.
ErrorCode ReplaceFile(const std::string& path, const struct stat& old, const std::string& content,
                      std::string* stamp) {
  const std::string temporary = TemporaryNameBeside(path);
  FdGuard out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old.st_mode & 07777));
  if (out.get() < 0) return Fail(errno, temporary);
  ErrorCode code = WriteAll(out.get(), content);
  if (code == kOk && ::geteuid() == 0 && ::fchown(out.get(), old.st_uid, old.st_gid) != 0) {
    code = FailFromErrno(errno);
  }
  if (code == kOk && ::fchmod(out.get(), old.st_mode & 07777) != 0) code = FailFromErrno(errno);
  if (code == kOk && ::fsync(out.get()) != 0) code = FailFromErrno(errno);
  struct stat done {};
  if (code == kOk && stamp != nullptr) *stamp = ::fstat(out.get(), &done) == 0 ? StampOf(done) : "";
  const int written = out.release();
  if (::close(written) != 0 && code == kOk) code = FailFromErrno(errno);
  if (code == kOk && ::rename(temporary.c_str(), path.c_str()) != 0) code = FailFromErrno(errno);
  if (code != kOk) {
    ::unlink(temporary.c_str());
    return code;
  }
  FdGuard folder(::open(ParentPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) (void)::fsync(folder.get());
  return kOk;
}

// A settings file kept as a symbolic link (dotfile managers) is updated where it points, so the
// rename replaces the link's target and the link stays a link.
std::string ResolvedPath(const std::string& path) {
  std::string resolvedPath = path;
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    resolvedPath = resolved;
    ::free(resolved);
  }
  return resolvedPath;
}

// An existing file we may not write, or whose owner write bit is clear: root ignores permission
// bits, and a read-only settings file must never be rewritten.
bool MarkedReadOnly(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 &&
         ((st.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0);
}

}  // namespace

ErrorCode ReadWholeFile(const std::string& path, std::string& content) {
  FdGuard fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return Fail(errno, path);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Fail(errno, path);
  if (!S_ISREG(st.st_mode)) return RefuseNonRegular();
  return ReadAll(fd.get(), content);
}

ErrorCode UpdateFileLocked(const std::string& path,
                           const std::function<std::string(const std::string&)>& update,
                           unsigned newFileMode, std::string* newStamp) {
  return UpdateFileLockedUnlessLeft(
      path, [&](const std::string& current) { return std::optional<std::string>(update(current)); },
      newFileMode, newStamp);
}

ErrorCode UpdateFileLockedUnlessLeft(const std::string& givenPath, const OptionalUpdate& update,
                                     unsigned newFileMode, std::string* newStamp) {
  const std::string path = ResolvedPath(givenPath);
  if (OtherThanRegularFile(path)) return RefuseNonRegular();
  if (MarkedReadOnly(path)) return Fail(EACCES, path);
  FdGuard lock;
  struct stat st {};
  if (ErrorCode code = OpenLocked(path, newFileMode, lock, st); code != kOk) return code;
  std::string current;
  if (ErrorCode code = ReadAll(lock.get(), current); code != kOk) return code;

  const std::optional<std::string> updated = update(current);
  if (!updated) return kOk;
  return ReplaceFile(path, st, *updated, newStamp);
}

bool CanUpdateFile(const std::string& givenPath) {
  const std::string path = ResolvedPath(givenPath);
  if (OtherThanRegularFile(path) || MarkedReadOnly(path)) return false;
  const std::string folder = ParentPath(path);
  return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool CanWriteFile(const std::string& path) {
  if (::access(path.c_str(), F_OK) == 0) return ::access(path.c_str(), W_OK) == 0;
  std::string parent = ParentPath(path);
  return !parent.empty() && ::access(parent.c_str(), W_OK | X_OK) == 0;
}

ErrorCode CreateFolderTree(const std::string& folder, unsigned mode) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return kOk;
    SetLastError(kAlreadyExists);
    return kAlreadyExists;
  }
  std::string parent = ParentPath(folder);
  if (!parent.empty() && parent != folder) {
    if (ErrorCode code = CreateFolderTree(parent, mode); code != kOk) return code;
  }
  if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return Fail(errno, folder);
  return kOk;
}

std::string FileChangeStamp(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "";
  return StampOf(st);
}

}  // namespace zezivov::platform
