#include "platform/RealPaths.h"

#include <sys/stat.h>

#include <cstdlib>

#include "base/Path.h"

namespace zezivov::platform {

namespace {

struct RealPath {
  std::string existing;  // the real path of the deepest existing ancestor (or the path itself)
  std::string rest;      // the part below it that does not exist ("" or "/a/b")
};

std::optional<RealPath> Resolve(const std::string& path) {
  std::string head = StripTrailingDelims(CleanPath(path), true);
  std::string rest;
  for (;;) {
    if (char* resolved = ::realpath(head.c_str(), nullptr)) {
      RealPath result{resolved, rest};
      std::free(resolved);
      return result;
    }
    const std::string parent = ParentPath(head);
    if (parent.empty() || parent == head) return std::nullopt;
    rest = "/" + FileNamePart(head) + rest;
    head = parent;
  }
}

// rest of path below prefix ("" for the same path), or none; both are clean absolute paths.
std::optional<std::string> Below(const std::string& path, const std::string& prefix) {
  if (path == prefix) return std::string();
  const std::string base = prefix == "/" ? "" : prefix;
  if (path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
      path[base.size()] == '/') {
    return path.substr(base.size());
  }
  return std::nullopt;
}

bool SameFolder(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string RealPathOf(const std::string& path) {
  const std::optional<RealPath> real = Resolve(path);
  return real ? CleanPath(real->existing + real->rest) : path;
}

std::optional<std::string> FolderWithin(const std::string& inner, const std::string& outer) {
  const std::optional<RealPath> in = Resolve(inner);
  const std::optional<RealPath> out = Resolve(outer);
  if (!in || !out) return std::nullopt;
  const std::string outerFull = CleanPath(out->existing + out->rest);
  if (!out->rest.empty()) return Below(CleanPath(in->existing + in->rest), outerFull);
  struct stat outerStat {};
  if (::stat(out->existing.c_str(), &outerStat) != 0) {
    return Below(CleanPath(in->existing + in->rest), outerFull);
  }
  // Walk up from inner's deepest existing folder; meeting outer's folder means inner is inside.
  std::string folder = in->existing;
  std::string below = in->rest;
  for (;;) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && SameFolder(st, outerStat)) return below;
    const std::string parent = ParentPath(folder);
    if (parent.empty() || parent == folder) return std::nullopt;
    below = "/" + FileNamePart(folder) + below;
    folder = parent;
  }
}

}  // namespace zezivov::platform
