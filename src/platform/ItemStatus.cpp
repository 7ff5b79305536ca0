#include "platform/ItemStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "base/Path.h"
#include "platform/StoredAttributes.h"

namespace zezivov::platform {

namespace {

constexpr const char* kDosAttributeName = "user.DOSATTRIB";

ItemKind KindOf(unsigned mode) {
  if (S_ISREG(mode)) return ItemKind::kFile;
  if (S_ISDIR(mode)) return ItemKind::kFolder;
  if (S_ISLNK(mode)) return ItemKind::kLink;
  if (S_ISFIFO(mode)) return ItemKind::kFifo;
  if (S_ISSOCK(mode)) return ItemKind::kSocket;
  return ItemKind::kDevice;
}

bool NameIsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// The bits an item has from its name and kind alone, with no stored attribute.
std::uint32_t DerivedBits(bool hiddenName, ItemKind kind) {
  std::uint32_t bits = hiddenName ? std::uint32_t{kAttributeHidden} : 0;
  if (kind == ItemKind::kFile) bits |= kAttributeArchive;
  return bits;
}

std::uint32_t AttributeWord(bool hiddenName, ItemKind kind, unsigned mode,
                            std::optional<std::uint32_t> stored) {
  std::uint32_t word = DerivedBits(hiddenName, kind);
  if (stored) word = WithStoredBits(word, *stored);
  switch (kind) {
    case ItemKind::kFolder: word |= kAttributeFolder; break;
    case ItemKind::kLink: word |= kAttributeReparsePoint; break;
    case ItemKind::kFile: break;
    default: word |= kAttributeDevice; break;
  }
  if (kind != ItemKind::kLink && (mode & S_IWUSR) == 0) word |= kAttributeReadOnly;
  return word;
}

// getxattrat (Linux 6.13) reads an attribute of a name inside an open folder: the kernel looks
// up one name instead of walking the item's whole path again, which costs a scan more than the
// status call itself. Its number is the same on every architecture but alpha.
#if !defined(SYS_getxattrat) && !defined(__alpha__)
#define SYS_getxattrat 464
#endif

// The kernel's struct xattr_args.
struct AttributeArgs {
  std::uint64_t value;
  std::uint32_t size;
  std::uint32_t flags;
};

// Cleared for good when the kernel (or a sandbox's filter) lacks getxattrat.
std::atomic<bool> attributeAtUsable{true};

// Where the item is: name inside the folder open as folderFd whose path is folder, or with
// kNoFolderDescriptor the path name alone.
struct ItemPlace {
  int folderFd;
  const std::string& folder;
  const std::string& name;

  int DirFd() const { return folderFd == kNoFolderDescriptor ? AT_FDCWD : folderFd; }
  // The item's whole path, made only where a message or a path call needs it.
  std::string FullPath() const {
    return folderFd == kNoFolderDescriptor ? name : JoinPath(folder, name);
  }
  bool HiddenName() const {
    return NameIsHidden(folderFd == kNoFolderDescriptor ? FileNamePart(name) : name);
  }
};

// The value of "user.DOSATTRIB" of the item without following a link, like lgetxattr: through
// getxattrat where the kernel has it, else by the item's path. Returns the length or -1 with
// errno set.
ssize_t ReadAttributeAt(const ItemPlace& place, char* buffer, size_t size) {
#ifdef SYS_getxattrat
  if (attributeAtUsable.load(std::memory_order_relaxed)) {
    AttributeArgs args{reinterpret_cast<std::uintptr_t>(buffer), static_cast<std::uint32_t>(size),
                       0};
    const long n = ::syscall(SYS_getxattrat, place.DirFd(), place.name.c_str(),
                             AT_SYMLINK_NOFOLLOW, kDosAttributeName, &args, sizeof args);
    if (n >= 0) return static_cast<ssize_t>(n);
    // A seccomp filter may refuse an unknown call with EPERM, which reading a user attribute of
    // a file or folder never gives: the path call decides then, and where it answers otherwise
    // getxattrat is not used again.
    if (errno != ENOSYS && errno != EPERM) return -1;
    const int refused = errno;
    const ssize_t byPath =
        ::lgetxattr(place.FullPath().c_str(), kDosAttributeName, buffer, size);
    const int err = errno;
    if (refused == ENOSYS || byPath >= 0 || err != EPERM) {
      attributeAtUsable.store(false, std::memory_order_relaxed);
    }
    errno = err;
    return byPath;
  }
#endif
  return ::lgetxattr(place.FullPath().c_str(), kDosAttributeName, buffer, size);
}

std::optional<std::string> RawDosAttribute(ssize_t n, const char* buffer, bool& unsupported) {
  if (n < 0) {
    if (errno == ENOTSUP) unsupported = true;
    return std::nullopt;
  }
  return std::string(buffer, static_cast<size_t>(n));
}

std::optional<std::string> ReadRawDosAttribute(const std::string& path, bool& unsupported) {
  char buffer[256];
  const ssize_t n = ::lgetxattr(path.c_str(), kDosAttributeName, buffer, sizeof buffer);
  return RawDosAttribute(n, buffer, unsupported);
}

}  // namespace

FileTime FileTimeFromStatx(const struct statx_timestamp& stamp) {
  return FileTimeFromUnix(stamp.tv_sec, stamp.tv_nsec);
}

struct timespec TimespecFromFileTime(FileTime time) {
  struct timespec ts {};
  if (time == 0) {
    ts.tv_nsec = UTIME_OMIT;
    return ts;
  }
  const UnixTime unix = UnixFromFileTime(time);
  ts.tv_sec = static_cast<time_t>(unix.seconds);
  ts.tv_nsec = static_cast<long>(unix.nanoseconds);
  return ts;
}

FileTimes FileTimesFromStatx(const struct statx& sx) {
  FileTimes times;
  times.lastWrite = FileTimeFromStatx(sx.stx_mtime);
  times.lastAccess = FileTimeFromStatx(sx.stx_atime);
  times.creation =
      (sx.stx_mask & STATX_BTIME) != 0 ? FileTimeFromStatx(sx.stx_btime) : times.lastWrite;
  return times;
}

std::optional<std::uint32_t> ParseDosAttributeValue(std::string_view value) {
  if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) {
    return std::nullopt;
  }
  std::uint32_t bits = 0;
  size_t digits = 0;
  for (size_t i = 2; i < value.size() && digits < 8; ++i, ++digits) {
    const char c = value[i];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) break;
    bits = bits * 16 + static_cast<std::uint32_t>(digit);
  }
  if (digits == 0) return std::nullopt;
  return bits;
}

std::optional<std::uint32_t> DosAttributeReader::Read(int folderFd, const std::string& folder,
                                                     const std::string& name, bool& present) {
  present = false;
  if (unsupported) return std::nullopt;
  char buffer[256];
  const ssize_t n = ReadAttributeAt({folderFd, folder, name}, buffer, sizeof buffer);
  std::optional<std::string> raw = RawDosAttribute(n, buffer, unsupported);
  if (!raw) return std::nullopt;
  present = true;
  return ParseDosAttributeValue(*raw);
}

namespace {

ErrorCode StatPlace(const ItemPlace& place, bool folderHeld, DosAttributeReader& dos,
                    ItemInfo& info) {
  const int folderFd = place.folderFd;
  const std::string& folder = place.folder;
  const std::string& name = place.name;
  struct statx sx {};
  const unsigned mask =
      STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
  if (::statx(place.DirFd(), name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &sx) !=
      0) {
    const int err = errno;
    // The folder is there, held open: a missing name is a missing file, no need to ask.
    if (folderHeld && err == ENOENT) return Fail(kFileNotFound);
    return FailAtPath(err, place.FullPath());
  }
  info.kind = KindOf(sx.stx_mode);
  info.size = info.kind == ItemKind::kFile || info.kind == ItemKind::kLink ? sx.stx_size : 0;
  info.times = FileTimesFromStatx(sx);
  std::optional<std::uint32_t> stored;
  info.dosAttributeStored = false;
  info.dosAttributeUnread = info.kind == ItemKind::kFile && dos.filesLeftUnread;
  if ((info.kind == ItemKind::kFile && !dos.filesLeftUnread) || info.kind == ItemKind::kFolder) {
    stored = dos.Read(folderFd, folder, name, info.dosAttributeStored);
  }
  info.attributes = AttributeWord(place.HiddenName(), info.kind, sx.stx_mode, stored);
  return kOk;
}

}  // namespace

ErrorCode StatItem(int folderFd, const std::string& folder, const std::string& name,
                   DosAttributeReader& dos, ItemInfo& info) {
  return StatPlace({folderFd, folder, name}, false, dos, info);
}

ErrorCode StatItemInHeldFolder(int folderFd, const std::string& folder, const std::string& name,
                               ItemInfo& info) {
  DosAttributeReader dos;
  return StatPlace({folderFd, folder, name}, true, dos, info);
}

ErrorCode WriteDosAttributes(const std::string& path, std::uint32_t attributes, ItemKind kind) {
  if (kind != ItemKind::kFile && kind != ItemKind::kFolder) return kOk;
  bool unsupported = false;
  const std::optional<std::string> existing = ReadRawDosAttribute(path, unsupported);
  if (unsupported) return kOk;
  std::uint32_t bits = attributes & kStoredAttributeBits;
  if (!existing && bits == DerivedBits(NameIsHidden(FileNamePart(path)), kind)) return kOk;
  if (kind == ItemKind::kFolder) bits |= kAttributeFolder;
  char text[16];
  const int length = std::snprintf(text, sizeof text, "0x%x", bits);
  if (::lsetxattr(path.c_str(), kDosAttributeName, text, static_cast<size_t>(length), 0) != 0) {
    if (errno == ENOTSUP) return kOk;
    return FailAtPath(errno, path);
  }
  return kOk;
}

}  // namespace zezivov::platform
