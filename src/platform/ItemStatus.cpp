#include "platform/ItemStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>

#include "base/Path.h"

namespace zezivov::platform {

namespace {

constexpr const char* kDosAttributeName = "user.DOSATTRIB";
constexpr std::uint32_t kStoredBits = kAttributeHidden | kAttributeSystem | kAttributeArchive;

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
std::uint32_t DerivedBits(const std::string& name, ItemKind kind) {
  std::uint32_t bits = NameIsHidden(name) ? std::uint32_t{kAttributeHidden} : 0;
  if (kind == ItemKind::kFile) bits |= kAttributeArchive;
  return bits;
}

std::uint32_t AttributeWord(const std::string& name, ItemKind kind, unsigned mode,
                            std::optional<std::uint32_t> stored) {
  std::uint32_t word = DerivedBits(name, kind);
  if (stored) {
    word &= ~kAttributeArchive;
    word |= *stored & kStoredBits;
  }
  switch (kind) {
    case ItemKind::kFolder: word |= kAttributeFolder; break;
    case ItemKind::kLink: word |= kAttributeReparsePoint; break;
    case ItemKind::kFile: break;
    default: word |= kAttributeDevice; break;
  }
  if (kind != ItemKind::kLink && (mode & S_IWUSR) == 0) word |= kAttributeReadOnly;
  return word;
}

std::optional<std::string> ReadRawDosAttribute(const std::string& path, bool& unsupported) {
  char buffer[256];
  ssize_t n = ::lgetxattr(path.c_str(), kDosAttributeName, buffer, sizeof buffer);
  if (n < 0) {
    if (errno == ENOTSUP) unsupported = true;
    return std::nullopt;
  }
  return std::string(buffer, static_cast<size_t>(n));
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

std::optional<std::uint32_t> DosAttributeReader::Read(const std::string& path, bool& present) {
  present = false;
  if (unsupported) return std::nullopt;
  std::optional<std::string> raw = ReadRawDosAttribute(path, unsupported);
  if (!raw) return std::nullopt;
  present = true;
  return ParseDosAttributeValue(*raw);
}

ErrorCode StatItem(int folderFd, const std::string& name, const std::string& fullPath,
                   DosAttributeReader& dos, ItemInfo& info) {
  struct statx sx {};
  const int dirFd = folderFd == kNoFolderDescriptor ? AT_FDCWD : folderFd;
  const unsigned mask =
      STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
  if (::statx(dirFd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &sx) != 0) {
    return FailAtPath(errno, fullPath);
  }
  info.kind = KindOf(sx.stx_mode);
  info.size = info.kind == ItemKind::kFile || info.kind == ItemKind::kLink ? sx.stx_size : 0;
  info.times.lastWrite = FileTimeFromStatx(sx.stx_mtime);
  info.times.lastAccess = FileTimeFromStatx(sx.stx_atime);
  // Without a birth time the last write is the best stand-in: it never lies after the truth.
  info.times.creation =
      (sx.stx_mask & STATX_BTIME) != 0 ? FileTimeFromStatx(sx.stx_btime) : info.times.lastWrite;
  std::optional<std::uint32_t> stored;
  info.dosAttributeStored = false;
  if (info.kind == ItemKind::kFile || info.kind == ItemKind::kFolder) {
    stored = dos.Read(fullPath, info.dosAttributeStored);
  }
  info.attributes = AttributeWord(FileNamePart(fullPath), info.kind, sx.stx_mode, stored);
  return kOk;
}

ErrorCode WriteDosAttributes(const std::string& path, std::uint32_t attributes, ItemKind kind) {
  if (kind != ItemKind::kFile && kind != ItemKind::kFolder) return kOk;
  bool unsupported = false;
  const std::optional<std::string> existing = ReadRawDosAttribute(path, unsupported);
  if (unsupported) return kOk;
  std::uint32_t bits = attributes & kStoredBits;
  if (!existing && bits == DerivedBits(FileNamePart(path), kind)) return kOk;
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
