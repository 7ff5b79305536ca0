#pragma once
// Files and folders by path. Every path is absolute (the current folder is never used or
// changed), and no operation acts on the target of a symbolic link: a link is read, moved,
// stamped and deleted as the link itself.
#include <cstdint>
#include <string>

#include "platform/Errors.h"
#include "platform/ItemInfo.h"

namespace zezivov::platform {

// Kind, attribute word, times and size of the item at path (a link's own).
// Codes: 0; 2 absent; 3 a folder on the way missing; 5 denied; 206 name too long.
[[nodiscard]] ErrorCode GetItemInfo(const std::string& path, ItemInfo& info);

// The attribute word of path (see ItemInfo.h). Codes as GetItemInfo.
[[nodiscard]] ErrorCode GetFileAttributes(const std::string& path, std::uint32_t& attributes);

// Sets read-only (clears every write permission, or gives the owner write permission back) and
// keeps hidden, system and archive in "user.DOSATTRIB" where the file system has it, else they
// are ignored. The folder bit and the bits of links and special files are never changed.
// Codes: 0; 2; 3; 5 denied; 19 read-only file system.
[[nodiscard]] ErrorCode SetFileAttributes(const std::string& path, std::uint32_t attributes);

// Deletes a file or a link (never a folder). A file marked read-only is refused, as it would be
// elsewhere, whatever this process's privileges. Codes: 0; 2; 3; 5 denied, a folder or
// read-only; 19; 32 busy.
[[nodiscard]] ErrorCode DeleteFile(const std::string& path);

enum class MoveMode {
  kNoReplace,  // an existing target is kept: 183
  kReplace,    // an existing file or link at the target is replaced atomically
};

// Moves or renames a file, link or folder on one volume. Without replacing, the refusal is
// atomic (renameat2 RENAME_NOREPLACE, or link and unlink where a file system refuses that).
// Replacing never replaces a folder or a read-only file (5).
// Codes: 0; 2 source absent; 3 a folder missing; 5 denied; 17 another volume; 19; 183 target
// exists (no replacing); 206.
[[nodiscard]] ErrorCode MoveItem(const std::string& from, const std::string& to, MoveMode mode);

// Creates one folder (its parent must exist) with mode bits before the umask.
// Codes: 0; 3 parent missing; 5; 19; 112; 183 something exists there.
[[nodiscard]] ErrorCode CreateFolder(const std::string& path, unsigned mode = 0777);

// Removes an empty folder (a link is never removed as a folder). Codes: 0; 2; 3 absent or not a
// folder; 5; 19; 32 busy (a mount point); 145 not empty.
[[nodiscard]] ErrorCode RemoveFolder(const std::string& path);

// Sets last-access and last-write times of path itself, link or not (0 leaves one unchanged;
// the creation time cannot be set and is ignored). Codes: 0; 2; 3; 5; 19.
[[nodiscard]] ErrorCode SetItemTimes(const std::string& path, const FileTimes& times);

// The text a symbolic link holds. Codes: 0; 2; 3; 5; 87 not a link.
[[nodiscard]] ErrorCode ReadLinkTarget(const std::string& path, std::string& target);

// Creates a symbolic link at path holding target (never followed or checked).
// Codes: 0; 3; 5; 19; 112; 183 something exists there.
[[nodiscard]] ErrorCode CreateLink(const std::string& target, const std::string& path);

}  // namespace zezivov::platform
