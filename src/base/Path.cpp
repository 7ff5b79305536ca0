/*
 * Pure string functions on '/'-separated paths that never touch the file system. CleanPath and
 * JoinPath build paths, ParentPath, FileNamePart and StripTrailingDelims take them apart, and
 * IsPathAtOrBelow compares them by whole segments.
 */
#include "base/Path.h"

namespace zezivov {

std::string CleanPath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  // A delimiter is dropped only when i >= 2 and the output already ends in one, so "a//b///c"
  // gives "a/b/c" while "//srv//x" keeps its first two: "//srv/x".
  for (size_t i = 0; i < path.size(); ++i) {
    // A doubled delimiter that begins at the first character is a network share's "//".
    if (path[i] == kPathDelim && i >= 2 && path[i - 1] == kPathDelim && !out.empty() &&
        out.back() == kPathDelim) {
      continue;
    }
    if (path[i] == kPathDelim && i == 1 && path[0] == kPathDelim) {
      out.push_back(kPathDelim);
      continue;
    }
    out.push_back(path[i]);
  }
  return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // An empty folder gets the delimiter too, so JoinPath("", "x") is "/x"; the name's leading
  // delimiters are then skipped, so "/a/" and "//b" give "/a/b".
  if (out.empty() || out.back() != kPathDelim) out.push_back(kPathDelim);
  size_t skip = 0;
  while (skip < name.size() && name[skip] == kPathDelim) ++skip;
  out.append(name.substr(skip));
  return out;
}

std::string ParentPath(std::string_view path) {
  size_t pos = path.rfind(kPathDelim);
  if (pos == std::string_view::npos) return "";
  // A delimiter at index 0 only means an item of the root: "/a" gives "/", while "a/b" gives "a".
  if (pos == 0) return std::string(1, kPathDelim);
  return std::string(path.substr(0, pos));
}

std::string FileNamePart(std::string_view path) {
  size_t pos = path.rfind(kPathDelim);
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path[0] == kPathDelim; }

std::string StripTrailingDelims(std::string_view path, bool keepRoot) {
  const size_t keep = keepRoot ? 1 : 0;
  while (path.size() > keep && path.back() == kPathDelim) path.remove_suffix(1);
  return std::string(path);
}

bool IsPathAtOrBelow(std::string_view path, std::string_view base) {
  while (base.size() > 1 && base.back() == kPathDelim) base.remove_suffix(1);
  if (path.substr(0, base.size()) != base) return false;
  if (path.size() == base.size()) return true;
  // Base "/" already ends at a delimiter; otherwise the next byte must be one, so "/ab" is not
  // below "/a" but "/a/b" is.
  return base == "/" || path[base.size()] == kPathDelim;
}

}  // namespace zezivov
