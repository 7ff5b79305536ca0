#pragma once
// What a tree holds, as two machines compare it: every folder and file by relative path, size and
// modification time (to the nanosecond), in byte order of the paths, and a digest over that.
#include <cstdint>
#include <string>
#include <vector>

namespace zezivov::bench {

struct TreeEntry {
  std::string path;  // relative to the root, "/" between names; "" for the root itself
  bool folder = false;
  std::uint64_t size = 0;  // 0 for folders, whose sizes differ between file systems
  std::int64_t nanoseconds = 0;  // modification time since 1970 (UTC)
};

// "a/b" for name "b" in folder "a"; "b" in the root "".
std::string ChildPath(const std::string& folder, const std::string& name);
// "a" for "a/b"; "" for "b".
std::string ParentPath(const std::string& path);

// Every entry of the tree at root, the root included, sorted by path. Refuses anything that is
// neither a regular file nor a folder.
std::vector<TreeEntry> ListTree(const std::string& root);

struct TreeSummary {
  std::uint64_t files = 0;
  std::uint64_t folders = 0;  // the root included
  std::uint64_t bytes = 0;
  std::uint64_t digest = 0;  // FNV-1a 64 over (kind, path, size, time) of every entry in order
};

TreeSummary Summarize(const std::vector<TreeEntry>& entries);
TreeSummary DigestTree(const std::string& root);

std::string DigestText(std::uint64_t digest);  // 16 lower-case hex digits
// "100000 files, 936 folders, 459876543 bytes, digest 0123456789abcdef"
std::string SummaryLine(const TreeSummary& summary);

}  // namespace zezivov::bench
