#pragma once
// Paths the run driver builds from a base folder, a folder below it ("" or "/a/b") and a name,
// with no doubled separator where a part ends or starts with one.
#include <string>

namespace zezivov {

inline std::string JoinPath(const std::string& first, const std::string& second) {
  if (second.empty()) return first;
  std::string path = first;
  const bool endsWithSlash = !path.empty() && path.back() == '/';
  const bool startsWithSlash = second.front() == '/';
  if (endsWithSlash && startsWithSlash) {
    path.append(second, 1);
  } else {
    if (!endsWithSlash && !startsWithSlash) path += '/';
    path += second;
  }
  return path;
}

inline std::string JoinPath(const std::string& base, const std::string& folder,
                            const std::string& name) {
  return JoinPath(JoinPath(base, folder), name);
}

}  // namespace zezivov
