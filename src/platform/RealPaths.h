#pragma once
// Where paths lead on the disk, whatever they say: links resolved, and whether one folder lies
// inside another (the same device and inode taken as the same folder, as a bind mount gives).
#include <optional>
#include <string>

namespace zezivov::platform {

// path with the links of its deepest existing ancestor resolved and the rest appended as
// written; path itself when nothing of it can be resolved.
std::string RealPathOf(const std::string& path);

// The path of inner below outer ("" when they are the same folder, else "/a/b"), or none when
// inner is not outer and does not lie below it. A folder that does not exist yet is placed where
// it would be made: below the real path of its deepest existing ancestor.
std::optional<std::string> FolderWithin(const std::string& inner, const std::string& outer);

}  // namespace zezivov::platform
