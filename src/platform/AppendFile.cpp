#include "platform/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zezivov::platform {

namespace {

constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// What must not be opened at all: opening a device or a FIFO can have effects of its own.
ErrorCode RefuseAtPath(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return kOk;  // absent: the open creates it
  if (S_ISLNK(st.st_mode)) return Fail(kCantResolveFilename);
  if (S_ISDIR(st.st_mode)) return Fail(kAccessDenied);
  if (!S_ISREG(st.st_mode)) return Fail(kInvalidParameter);
  if ((st.st_mode & S_IWUSR) == 0) return Fail(kAccessDenied);
  return kOk;
}

}  // namespace

AppendFile::~AppendFile() {
  if (fd_ >= 0) ::close(fd_);
}

ErrorCode AppendFile::Open(const std::string& path) {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (ErrorCode code = RefuseAtPath(path); code != kOk) return code;
  const int fd = ::open(path.c_str(), kAppendFlags, 0666);
  if (fd < 0) return FailAtPath(errno, path);  // a link that appeared since: ELOOP, 1921
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(kInvalidParameter);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  path_ = path;
  firstWrite_ = -1;
  writtenEnd_ = -1;
  return kOk;
}

ErrorCode AppendFile::Append(std::string_view bytes) {
  if (fd_ < 0) return Fail(kInvalidHandle);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailFromErrno(errno);
    }
    if (n == 0) return Fail(kDiskFull);
    bytes.remove_prefix(static_cast<size_t>(n));
    NoteWritten(n);
  }
  return kOk;
}

void AppendFile::NoteWritten(std::int64_t count) {
  // With O_APPEND the offset after a write is the end of what it wrote.
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  if (end < 0) return;
  if (firstWrite_ < 0) firstWrite_ = end - count;
  writtenEnd_ = end;
}

ErrorCode AppendFile::Close() {
  if (fd_ < 0) return Fail(kInvalidHandle);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) return FailFromErrno(errno);
  return kOk;
}

}  // namespace zezivov::platform
