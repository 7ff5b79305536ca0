#pragma once
// Paths: the delimiter and the clean-up applied to every composed path.
#include <string>
#include <string_view>

namespace zezivov {

inline constexpr char kPathDelim = '/';

// Collapses every run of delimiters to one, except a leading "//" (a network share) which stays.
std::string CleanPath(std::string_view path);

// Joins folder and name with exactly one delimiter between them.
std::string JoinPath(std::string_view folder, std::string_view name);

// The part before the last delimiter ("/" for an item of the root); "" when there is none.
std::string ParentPath(std::string_view path);

// The part after the last delimiter.
std::string FileNamePart(std::string_view path);

bool IsAbsolutePath(std::string_view path);

// path without its trailing delimiters: "/a//" -> "/a", "/" -> "" ("/" with keepRoot).
std::string StripTrailingDelims(std::string_view path, bool keepRoot = false);

// True when path is base itself or lies below it (a whole-segment prefix, compared exactly).
bool IsPathAtOrBelow(std::string_view path, std::string_view base);

}  // namespace zezivov
