/*
 * Takes an exclusive, non-waiting flock on a file and keeps its descriptor for as long as the
 * object lives. Moving hands the descriptor over and leaves the source at -1, so only one object
 * ever closes it. TryLock drops any lock already held before it opens the new file, and refuses
 * anything but a regular file. A holder may write its process id into the file with WriteOwnerId,
 * and a refused process reads that id back with LockOwnerId to name the holder.
 */
#include "platform/ProcessLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/SystemRoots.h"

namespace zezivov::platform {

ProcessLock::~ProcessLock() { Release(); }

ProcessLock::ProcessLock(ProcessLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProcessLock& ProcessLock::operator=(ProcessLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

ErrorCode ProcessLock::TryLock(const std::string& path) {
  Release();
  // O_NOFOLLOW refuses a link at the final name, and O_NONBLOCK keeps the open from waiting on a
  // FIFO or device, which the fstat check then refuses.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return FailAtPath(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(kInvalidParameter);
  }
  // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, which maps to
  // kLockViolation; any other flock error keeps its errno mapping.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Fail(kLockViolation) : FailFromErrno(error);
  }
  // The descriptor is stored only once the lock is taken, so Held() is true only while a lock is
  // held.
  fd_ = fd;
  return kOk;
}

void ProcessLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor of the open file drops its flock
  fd_ = -1;
}

void ProcessLock::WriteOwnerId() {
  if (fd_ < 0) return;
  // The file is truncated before the write at offset 0 so that a longer id left by an earlier
  // holder leaves no tail: "123456\n" replaced by "42\n" reads as 42.
  const std::string id = std::to_string(::getpid()) + "\n";
  // Best effort: the lock itself is what counts; the id only makes a refusal clearer.
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, id.data(), id.size(), 0);
  }
}

long LockOwnerId(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[32] = {};
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return 0;
  char* end = nullptr;
  // Parses the leading base-10 digits: "4242\n" gives 4242, while text with no digits or a value
  // of 0 or below gives 0.
  const long id = std::strtol(text, &end, 10);
  return id > 0 && end != text ? id : 0;
}

std::string UserRuntimeFolder() {
  const std::string folder = CurrentSystemRoots().runUser + "/" + std::to_string(::getuid());
  struct stat st {};
  // The folder counts only as a directory owned by the current uid, so another user's folder at
  // that name is never returned.
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
    return "";
  }
  return folder;
}

}  // namespace zezivov::platform
