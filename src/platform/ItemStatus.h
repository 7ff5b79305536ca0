#pragma once
// Inside the platform layer only (it names kernel types): reading one item's status without
// following a link, and the DOS attribute bits kept in the "user.DOSATTRIB" extended attribute
// (Samba's form: the bits as "0x" hex text, possibly followed by a NUL and binary data, which is
// read and left alone).
#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Errors.h"
#include "platform/ItemInfo.h"

namespace zezivov::platform {

// Kernel time stamps and FILETIMEs; a FILETIME of 0 becomes "leave unchanged".
FileTime FileTimeFromStatx(const struct statx_timestamp& stamp);
// The three times of a statx answer; without a birth time the last write stands in for it (it
// never lies after the truth).
FileTimes FileTimesFromStatx(const struct statx& sx);
struct timespec TimespecFromFileTime(FileTime time);

// Folder descriptor meaning "paths are taken as they are".
inline constexpr int kNoFolderDescriptor = -100;

// Remembers, across the items of one folder, that its file system keeps no user attributes.
struct DosAttributeReader {
  bool unsupported = false;
  // Files' values are not read at all (folders' still are): for a caller that reads them later,
  // only where they can change what it does.
  bool filesLeftUnread = false;
  // The bits of the value of name inside the folder open as folderFd whose path is folder (with
  // kNoFolderDescriptor: of the path name); present tells whether it has a value at all (in any
  // form). A link is never followed.
  std::optional<std::uint32_t> Read(int folderFd, const std::string& folder,
                                    const std::string& name, bool& present);
};

// The bits of a "user.DOSATTRIB" value; none when it is not in the hex form.
std::optional<std::uint32_t> ParseDosAttributeValue(std::string_view value);

// Status of name inside the folder open as folderFd whose path is folder (or of the path name
// itself with kNoFolderDescriptor; folder is not used then), its extended attribute read relative
// to the same folder. Codes: 0; 2/3 absent; 5 denied; others mapped. Sets the last error on
// failure.
[[nodiscard]] ErrorCode StatItem(int folderFd, const std::string& folder, const std::string& name,
                                 DosAttributeReader& dos, ItemInfo& info);

// The same for name inside a folder held open (FolderHandle): a missing name is 2, whatever
// became of the folder's path.
[[nodiscard]] ErrorCode StatItemInHeldFolder(int folderFd, const std::string& folder,
                                             const std::string& name, ItemInfo& info);

// Stores the hidden, system and archive bits of attributes in "user.DOSATTRIB" of path (no
// link followed). Codes: 0 (also where the file system keeps no user attributes: then the
// bits are ignored); 5; others mapped.
// Nothing is written when the path has no such attribute yet and the bits equal what its name
// and kind give anyway.
[[nodiscard]] ErrorCode WriteDosAttributes(const std::string& path, std::uint32_t attributes,
                                           ItemKind kind);

}  // namespace zezivov::platform
