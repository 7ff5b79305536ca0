/*
 * Implements the path operations of FileSystem.h with POSIX calls, reporting failures through
 * FailAtPath with the path the error concerns. Most operations first look at the item with
 * StatPath and refuse folders or read-only files themselves before the system call, so a read-only
 * mark holds even for a process the kernel would let write. Moves without replacing try renameat2
 * with RENAME_NOREPLACE first and fall back to link and unlink, or to a check before a plain
 * rename, where the file system refuses that flag.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/ItemStatus.h"

namespace zezivov::platform {

namespace {

// Making an item read-only clears all three write bits, while clearing the mark gives back only
// the owner's.
constexpr unsigned kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

ErrorCode StatPath(const std::string& path, ItemInfo& info) {
  DosAttributeReader dos;
  return StatItem(kNoFolderDescriptor, "", path, dos, info);
}

// Only a regular file counts here; folders are refused by their callers for being folders.
bool IsReadOnlyFile(const ItemInfo& info) {
  return info.kind == ItemKind::kFile && (info.attributes & kAttributeReadOnly) != 0;
}

// Changes permission bits through a descriptor of the item itself, so that a link swapped in
// meanwhile is never followed.
ErrorCode ChangeReadOnly(const std::string& path, bool readOnly) {
  // O_PATH opens the item without read or write access; with O_NOFOLLOW a link at the final name
  // gives a descriptor of the link itself, whose fstat shows neither a file nor a folder, so its
  // bits are left alone.
  const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return FailAtPath(errno, path);
  struct stat st {};
  ErrorCode code = kOk;
  if (::fstat(fd, &st) != 0) {
    code = FailAtPath(errno, path);
  } else if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
    // Read-only is judged by the owner write bit alone: 0444 makes a file read-only and 0644 does
    // not; setting it on 0664 gives 0444, and clearing it on 0444 gives 0644.
    const bool isReadOnly = (st.st_mode & S_IWUSR) == 0;
    if (isReadOnly != readOnly) {
      const mode_t mode = readOnly ? (st.st_mode & ~kAnyWrite) : (st.st_mode | S_IWUSR);
      // The /proc entry of the descriptor names the item already opened, not whatever the path
      // names by now; fchmod does not accept an O_PATH descriptor.
      const std::string self = "/proc/self/fd/" + std::to_string(fd);
      if (::chmod(self.c_str(), mode & 07777) != 0) code = FailAtPath(errno, path);
    }
  }
  ::close(fd);
  return code;
}

// ENOENT names a missing source, or a missing folder on the target's way.
ErrorCode FailMove(int err, const std::string& from, const std::string& to) {
  struct stat st {};
  // ENOENT from rename can concern either name: when lstat no longer finds the source, the error
  // is reported at from, else at to (a folder missing on its way).
  if (err == ENOENT && ::lstat(from.c_str(), &st) != 0) return FailAtPath(err, from);
  return FailAtPath(err, to);
}

// For file systems that refuse RENAME_NOREPLACE: a hard link refuses an existing target
// atomically; folders and file systems without hard links get a check before the rename.
ErrorCode MoveWithoutReplacingFallback(const std::string& from, const std::string& to) {
  ItemInfo source;
  if (ErrorCode code = StatPath(from, source); code != kOk) return code;
  if (!source.IsFolder()) {
    // linkat fails with EEXIST when anything stands at to, so the test and the creation are one
    // step.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0) {
      // If the source name cannot be removed, the new link is taken away again so the file keeps
      // only its old name.
      if (::unlink(from.c_str()) == 0) return kOk;
      const int err = errno;
      ::unlink(to.c_str());
      return FailAtPath(err, from);
    }
    // Other link failures, such as a file system without hard links, fall through to the check
    // below, which is not atomic.
    if (errno == EEXIST) return Fail(kAlreadyExists);
  }
  struct stat st {};
  // lstat, so a dangling link at the target also counts as existing.
  if (::lstat(to.c_str(), &st) == 0) return Fail(kAlreadyExists);
  if (::rename(from.c_str(), to.c_str()) != 0) return FailMove(errno, from, to);
  return kOk;
}

ErrorCode MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return kOk;
  }
  const int err = errno;
  // These are the answers of a kernel or file system that does not know the flag; any other error
  // is a real failure.
  if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
    return MoveWithoutReplacingFallback(from, to);
  }
  return FailMove(err, from, to);
}

ErrorCode MoveReplacing(const std::string& from, const std::string& to) {
  ItemInfo target;
  // When StatPath fails (nothing at the target) the rename goes ahead; rename replaces a file or
  // link atomically.
  if (StatPath(to, target) == kOk && (target.IsFolder() || IsReadOnlyFile(target))) {
    return Fail(kAccessDenied);
  }
  if (::rename(from.c_str(), to.c_str()) != 0) return FailMove(errno, from, to);
  return kOk;
}

}  // namespace

ErrorCode GetItemInfo(const std::string& path, ItemInfo& info) { return StatPath(path, info); }

ErrorCode GetFileAttributes(const std::string& path, std::uint32_t& attributes) {
  ItemInfo info;
  if (ErrorCode code = StatPath(path, info); code != kOk) return code;
  attributes = info.attributes;
  return kOk;
}

ErrorCode SetFileAttributes(const std::string& path, std::uint32_t attributes) {
  ItemInfo info;
  if (ErrorCode code = StatPath(path, info); code != kOk) return code;
  // Links and special files keep their bits and the call still succeeds.
  if (info.kind != ItemKind::kFile && info.kind != ItemKind::kFolder) return kOk;
  const bool readOnly = (attributes & kAttributeReadOnly) != 0;
  // The stored bits need write access: set them while the item is still writable.
  if (!readOnly) {
    if (ErrorCode code = ChangeReadOnly(path, false); code != kOk) return code;
  }
  if (ErrorCode code = WriteDosAttributes(path, attributes, info.kind); code != kOk) return code;
  return readOnly ? ChangeReadOnly(path, true) : kOk;
}

ErrorCode DeleteFile(const std::string& path) {
  ItemInfo info;
  if (ErrorCode code = StatPath(path, info); code != kOk) return code;
  // unlink needs only write access to the folder and would remove a read-only file, so the mark is
  // checked here first.
  if (info.IsFolder() || IsReadOnlyFile(info)) return Fail(kAccessDenied);
  if (::unlink(path.c_str()) != 0) return FailAtPath(errno, path);
  return kOk;
}

ErrorCode MoveItem(const std::string& from, const std::string& to, MoveMode mode) {
  return mode == MoveMode::kNoReplace ? MoveWithoutReplacing(from, to) : MoveReplacing(from, to);
}

ErrorCode CreateFolder(const std::string& path, unsigned mode) {
  if (::mkdir(path.c_str(), mode) != 0) return FailAtPath(errno, path);
  return kOk;
}

ErrorCode RemoveFolder(const std::string& path) {
  if (::rmdir(path.c_str()) != 0) {
    const int err = errno;
    // EBUSY (a mount point) becomes a sharing violation instead of a code mapped by path.
    return err == EBUSY ? Fail(kSharingViolation) : FailAtPath(err, path);
  }
  return kOk;
}

ErrorCode SetItemTimes(const std::string& path, const FileTimes& times) {
  // utimensat takes last access first and last write second; AT_SYMLINK_NOFOLLOW stamps a link
  // itself.
  const struct timespec stamps[2] = {TimespecFromFileTime(times.lastAccess),
                                     TimespecFromFileTime(times.lastWrite)};
  if (::utimensat(AT_FDCWD, path.c_str(), stamps, AT_SYMLINK_NOFOLLOW) != 0) {
    return FailAtPath(errno, path);
  }
  return kOk;
}

ErrorCode ReadLinkTarget(const std::string& path, std::string& target) {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    // EINVAL means the item exists but is not a link.
    if (n < 0) return errno == EINVAL ? Fail(kInvalidParameter) : FailAtPath(errno, path);
    // readlink adds no terminating zero and cuts a longer text to the buffer; a full buffer may
    // therefore be cut, so it doubles (4096, 8192, ...) and the read repeats.
    if (static_cast<size_t>(n) < buffer.size()) {
      target.assign(buffer.data(), static_cast<size_t>(n));
      return kOk;
    }
    buffer.resize(buffer.size() * 2);
  }
}

ErrorCode CreateLink(const std::string& target, const std::string& path) {
  // symlink fails with EEXIST rather than replacing anything.
  if (::symlink(target.c_str(), path.c_str()) != 0) return FailAtPath(errno, path);
  return kOk;
}

}  // namespace zezivov::platform
