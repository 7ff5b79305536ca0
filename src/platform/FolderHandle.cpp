/*
 * Implements FolderHandle with Linux descriptors. Open resolves the destination with openat2
 * beneath a base descriptor, refusing links and ways out, and keeps only the folder's descriptor
 * and its path. Every other member first checks that descriptor, then acts by name relative to it
 * with the *at calls; the path serves only for messages and FileHandle. Unnamed files come from
 * FileHandle and are named by LinkUnnamed, which tries AT_EMPTY_PATH and then /proc. A refusal of
 * either is remembered (AT_EMPTY_PATH per process, unnamed creation per handle), so later calls go
 * straight to the fallback.
 */
#include "platform/FolderHandle.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "base/Path.h"
#include "platform/ItemStatus.h"

namespace zezivov::platform {

namespace {

// glibc has no wrapper for openat2; the system call is stable since Linux 5.6.
int OpenBeneath(int base, const std::string& relative) {
  struct open_how how {};
  how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  // RESOLVE_NO_SYMLINKS covers every component, the last one too, so a folder swapped for a link
  // fails with ELOOP instead of being followed; RESOLVE_BENEATH refuses ".." out of base with
  // EXDEV.
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, base, relative.c_str(), &how, sizeof how));
}

ErrorCode FailBeneath(int err, const std::string& path) {
  // ELOOP: a link on the way; EXDEV: ".." or a link leading out of the base.
  if (err == ELOOP || err == EXDEV) return Fail(kCantResolveFilename);
  // ENOTDIR: some component is not a folder.
  if (err == ENOTDIR) return Fail(kInvalidParameter);
  // ENOSYS: a kernel without openat2 (before Linux 5.6).
  if (err == ENOSYS) return Fail(kNotSupported);
  return FailAtPath(err, path);
}

// Naming an open file without a name: by the descriptor itself (AT_EMPTY_PATH, refused before
// Linux 6.10 to a process without CAP_DAC_READ_SEARCH), else through /proc. Without /proc no
// file is made without a name: it could turn out to be one that cannot be named.
std::atomic<bool> gEmptyPathRefused{false};

bool UnnamedFilesCanBeNamed() {
  // Function-local static: /proc is probed once per process, on first use.
  static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
  return procFds;
}

}  // namespace

FolderHandle::~FolderHandle() { Abandon(); }

// The moved-from handle is left at -1, so its destructor closes nothing.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      unnamedRefused_(other.unnamedRefused_) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  // Without this check a self-move would close the descriptor it is about to take.
  if (this != &other) {
    Abandon();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    unnamedRefused_ = other.unnamedRefused_;
  }
  return *this;
}

void FolderHandle::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string FolderHandle::PathOf(const std::string& name) const { return JoinPath(path_, name); }

ErrorCode FolderHandle::Open(const std::string& base, const std::string& subPath) {
  Abandon();
  const int baseFd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (baseFd < 0) return errno == ENOTDIR ? Fail(kInvalidParameter) : FailAtPath(errno, base);
  // subPath starts with "/"; dropping it gives openat2 the relative form RESOLVE_BENEATH needs.
  // Example: base "/data", subPath "/a/b" opens "a/b" under the base descriptor, path_ from
  // "/data/a/b"; "" reopens the base as ".".
  const std::string path = subPath.empty() ? base : CleanPath(base + subPath);
  const std::string relative = subPath.empty() ? "." : subPath.substr(1);
  const int fd = OpenBeneath(baseFd, relative);
  // errno is saved before close can overwrite it.
  const int err = errno;
  ::close(baseFd);
  if (fd < 0) return FailBeneath(err, path);
  fd_ = fd;
  path_ = path;
  // A newly opened folder may lie on another file system, so an earlier refusal no longer applies.
  unnamedRefused_ = false;
  return kOk;
}

ErrorCode FolderHandle::CreateFile(const std::string& name, unsigned permissions,
                                   FileHandle& file) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  return file.CreateNewAt(fd_, name, PathOf(name), permissions);
}

ErrorCode FolderHandle::CreateUnnamedFile(unsigned permissions, FileHandle& file) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  // Without /proc, a refused AT_EMPTY_PATH would leave no way to name the file, so the caller is
  // sent to a named file at once.
  if (unnamedRefused_ || !UnnamedFilesCanBeNamed()) return Fail(kNotSupported);
  const ErrorCode code = file.CreateUnnamedAt(fd_, path_, permissions);
  // Only kNotSupported is remembered; denial or a full disk is tried again on the next call.
  if (code == kNotSupported) unnamedRefused_ = true;
  return code;
}

ErrorCode FolderHandle::LinkUnnamed(const FileHandle& file, const std::string& name) const {
  if (fd_ < 0 || file.fd_ < 0) return Fail(kInvalidHandle);
  // ENOENT is how the kernel refuses AT_EMPTY_PATH to a process without the capability. Relaxed
  // order: a stale read costs one extra failed try.
  if (!gEmptyPathRefused.load(std::memory_order_relaxed)) {
    if (::linkat(file.fd_, "", fd_, name.c_str(), AT_EMPTY_PATH) == 0) return kOk;
    if (errno != ENOENT) return FailFromErrno(errno);
    gEmptyPathRefused.store(true, std::memory_order_relaxed);
  }
  // 40 bytes hold "/proc/self/fd/" plus any int and the terminating NUL.
  char proc[40];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", file.fd_);
  // AT_SYMLINK_FOLLOW links the file the /proc entry points to, not the entry itself.
  if (::linkat(AT_FDCWD, proc, fd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return kOk;
  return FailFromErrno(errno);
}

ErrorCode FolderHandle::OpenFile(const std::string& name, ShareMode share,
                                 FileHandle& file) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  return file.OpenReadAt(fd_, name, PathOf(name), share);
}

ErrorCode FolderHandle::CreateLink(const std::string& target, const std::string& name) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  if (::symlinkat(target.c_str(), fd_, name.c_str()) != 0) return FailFromErrno(errno);
  return kOk;
}

ErrorCode FolderHandle::Rename(const std::string& from, const std::string& to,
                               bool replace) const {
  return RenameInto(from, *this, to, replace);
}

ErrorCode FolderHandle::RenameInto(const std::string& from, const FolderHandle& target,
                                   const std::string& to, bool replace) const {
  if (fd_ < 0 || target.fd_ < 0) return Fail(kInvalidHandle);
  const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
  if (::renameat2(fd_, from.c_str(), target.fd_, to.c_str(), flags) == 0) return kOk;
  const int err = errno;
  // The fallback is taken only when no-replace was asked and the flag itself was refused; any
  // other error is passed on.
  if (replace || (err != EINVAL && err != ENOSYS)) return FailFromErrno(err);
  // A file system without RENAME_NOREPLACE: a hard link cannot replace anything either.
  if (::linkat(fd_, from.c_str(), target.fd_, to.c_str(), 0) != 0) return FailFromErrno(errno);
  // linkat fails with EEXIST on an existing to, which keeps the no-replace rule; from is removed
  // only once to exists.
  if (::unlinkat(fd_, from.c_str(), 0) != 0) return FailFromErrno(errno);
  return kOk;
}

ErrorCode FolderHandle::Remove(const std::string& name) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  if (::unlinkat(fd_, name.c_str(), 0) != 0) {
    // unlinkat without AT_REMOVEDIR gives EISDIR for a folder; it is reported as denied (5).
    return FailFromErrno(errno == EISDIR ? EACCES : errno);
  }
  return kOk;
}

ErrorCode FolderHandle::Identity(const std::string& name, FileIdentity& identity) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  return IdentityAt(fd_, name, identity);
}

ErrorCode FolderHandle::ItemStatus(const std::string& name, ItemInfo& info) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  return StatItemInHeldFolder(fd_, path_, name, info);
}

ErrorCode FolderHandle::Sync() const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  // fsync on the folder descriptor makes its entries durable, not the files' contents.
  if (::fsync(fd_) != 0) return FailFromErrno(errno);
  return kOk;
}

}  // namespace zezivov::platform
