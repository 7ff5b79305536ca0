#pragma once
// Whole-file reads and locked, atomic whole-file replacement: the way shared settings files are
// written so that several processes never lose each other's changes and a crash never leaves a
// half-written file under the final name.
#include <functional>
#include <optional>
#include <string>

#include "platform/Errors.h"

namespace zezivov::platform {

// Reads the whole file. Codes: 0; 2/3 absent; 5 denied; 87 not a regular file; others mapped.
[[nodiscard]] ErrorCode ReadWholeFile(const std::string& path, std::string& content);

// Takes an exclusive lock on path (creating it empty when absent, with newFileMode), reads its
// current content, and replaces the file with update(content): written to a temporary file
// beside it, synced, renamed into place, with the old file's permission bits. The lock holds
// until the new content is in place, so concurrent updaters run one after the other. A path that
// is a symbolic link is updated where it points: the link's target is replaced, the link stays
// a link. Anything but a regular file (a FIFO, a folder, a device) is refused with 87 at once
// and never opened for reading or blocked on.
// Codes: 0; 2/3 folder missing; 5 denied; 19 read-only file system; 87 not a regular file;
// 112 disk full; others mapped.
// A file that this process may not write, or whose owner write bit is clear (the read-only
// mark, which root would otherwise ignore), is refused with 5 and never made writable.
// newStamp (when given) receives the new file's FileChangeStamp, as it was written.
[[nodiscard]] ErrorCode UpdateFileLocked(const std::string& path,
                                         const std::function<std::string(const std::string&)>& update,
                                         unsigned newFileMode = 0644,
                                         std::string* newStamp = nullptr);

// As UpdateFileLocked, but update may answer none to leave the file exactly as it is (a change
// given up under the lock).
using OptionalUpdate = std::function<std::optional<std::string>(const std::string&)>;
[[nodiscard]] ErrorCode UpdateFileLockedUnlessLeft(const std::string& path,
                                                   const OptionalUpdate& update,
                                                   unsigned newFileMode = 0644,
                                                   std::string* newStamp = nullptr);

// A text that changes whenever the file at path is replaced or written (its identity, size and
// modification time); "" when it cannot be looked at. One stat, for a process that watches a file.
std::string FileChangeStamp(const std::string& path);

// True when path could be written by this process now (exists and writable, or its folder is).
bool CanWriteFile(const std::string& path);

// True when UpdateFileLocked could replace path now: the file is absent or is a regular file that
// may be written (and carries no read-only mark), and its folder takes the temporary file beside
// it.
bool CanUpdateFile(const std::string& path);

// Creates folder and its missing parents with mode (like mkdir -p). Codes: 0; 5; 19; 112; 183
// when a non-folder is in the way.
[[nodiscard]] ErrorCode CreateFolderTree(const std::string& folder, unsigned mode = 0755);

}  // namespace zezivov::platform
