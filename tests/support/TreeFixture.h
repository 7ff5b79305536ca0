#pragma once
// A whole folder tree described as one value: every item with its path, kind, content (or link
// target), modification time and mode, built in a fresh folder by BuildTree. Times are fixed
// values, never the time of the test run.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zezivov::test {

// 1 January 2020, 12:00 UTC: the default time of every item.
inline constexpr std::int64_t kTreeTime = 1577880000;

// The mode of a file (0644) or folder (0755) unless an item says otherwise (000 included).
inline constexpr unsigned kDefaultMode = ~0u;

enum class TreeKind { kFile, kFolder, kLink, kFifo, kSocket };

struct TreeItem {
  std::string path;  // relative, "/" between names
  TreeKind kind = TreeKind::kFile;
  std::string content;  // a file's bytes, a link's target
  std::int64_t time = kTreeTime;
  unsigned mode = kDefaultMode;
};

using Tree = std::vector<TreeItem>;

inline TreeItem File(std::string path, std::string content = "", std::int64_t time = kTreeTime,
                     unsigned mode = kDefaultMode) {
  return {std::move(path), TreeKind::kFile, std::move(content), time, mode};
}
inline TreeItem Folder(std::string path, unsigned mode = kDefaultMode,
                       std::int64_t time = kTreeTime) {
  return {std::move(path), TreeKind::kFolder, "", time, mode};
}
inline TreeItem Link(std::string path, std::string target) {
  return {std::move(path), TreeKind::kLink, std::move(target), kTreeTime, kDefaultMode};
}
inline TreeItem Fifo(std::string path) {
  return {std::move(path), TreeKind::kFifo, "", kTreeTime, kDefaultMode};
}
inline TreeItem Socket(std::string path) {
  return {std::move(path), TreeKind::kSocket, "", kTreeTime, kDefaultMode};
}

namespace tree_detail {

inline void Check(bool ok, const std::string& what, const std::string& path) {
  if (!ok) throw std::runtime_error(what + " failed for " + path + ": " + std::strerror(errno));
}

inline void MakeItem(const std::string& full, const TreeItem& item) {
  switch (item.kind) {
    case TreeKind::kFile: {
      std::ofstream out(full, std::ios::binary | std::ios::trunc);
      out << item.content;
      Check(static_cast<bool>(out), "writing", full);
      break;
    }
    case TreeKind::kFolder:
      std::filesystem::create_directories(full);
      break;
    case TreeKind::kLink:
      Check(::symlink(item.content.c_str(), full.c_str()) == 0, "symlink", full);
      break;
    case TreeKind::kFifo:
      Check(::mkfifo(full.c_str(), 0644) == 0, "mkfifo", full);
      break;
    case TreeKind::kSocket: {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      Check(full.size() < sizeof address.sun_path, "socket path length", full);
      std::memcpy(address.sun_path, full.c_str(), full.size() + 1);
      const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      ::close(fd);
      Check(bound, "bind", full);
      break;
    }
  }
}

inline void StampItem(const std::string& full, const TreeItem& item) {
  const timespec times[2] = {{static_cast<time_t>(item.time), 0},
                             {static_cast<time_t>(item.time), 0}};
  Check(::utimensat(AT_FDCWD, full.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0, "utimensat", full);
  if (item.kind == TreeKind::kFile || item.kind == TreeKind::kFolder) {
    const unsigned mode = item.mode != kDefaultMode ? item.mode
                          : item.kind == TreeKind::kFile ? 0644u
                                                         : 0755u;
    Check(::chmod(full.c_str(), mode) == 0, "chmod", full);
  }
}

}  // namespace tree_detail

// Builds tree below root (created when missing); parents of items are made as needed. Times
// and modes are set deepest first, so a folder's own time and mode (also 000) come last.
inline void BuildTree(const std::string& root, const Tree& tree) {
  std::filesystem::create_directories(root);
  for (const TreeItem& item : tree) {
    const std::string full = root + "/" + item.path;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    tree_detail::MakeItem(full, item);
  }
  std::vector<const TreeItem*> order;
  for (const TreeItem& item : tree) order.push_back(&item);
  std::stable_sort(order.begin(), order.end(), [](const TreeItem* a, const TreeItem* b) {
    return std::count(a->path.begin(), a->path.end(), '/') >
           std::count(b->path.begin(), b->path.end(), '/');
  });
  for (const TreeItem* item : order) tree_detail::StampItem(root + "/" + item->path, *item);
}

}  // namespace zezivov::test
