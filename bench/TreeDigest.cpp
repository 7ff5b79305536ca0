/*
 * Reads a tree back from disk as sorted entries and folds them into a digest. ListTree opens the
 * root and records it, then ListFolder walks each folder through descriptors relative to its
 * parent, and ListTree sorts everything by path. Summarize then hashes each entry in that order
 * with the FNV-1a hasher and counts files, folders and bytes. Because of the sort, the digest does
 * not depend on the order in which readdir returns names.
 */
#include "TreeDigest.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "TreeContent.h"

namespace zezivov::bench {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

struct CloseFolder {
  void operator()(DIR* folder) const { ::closedir(folder); }
};
using FolderStream = std::unique_ptr<DIR, CloseFolder>;

// Lists the folder open as fd (at path below the root) into entries, then its subfolders.
void ListFolder(int fd, const std::string& path, std::vector<TreeEntry>& entries) {
  // On success fdopendir takes over fd, and FolderStream's closedir closes it. Only when fdopendir
  // fails is fd still this function's to close.
  const FolderStream folder(::fdopendir(fd));
  if (!folder) {
    ::close(fd);
    ThrowSystemError("cannot read", path);
  }
  std::vector<std::string> subfolders;
  // readdir returns null both at the end and on error, so errno is cleared before each call and
  // checked after the loop to tell the two apart.
  errno = 0;
  while (const dirent* item = ::readdir(folder.get())) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    const std::string child = ChildPath(path, name);
    struct stat status {};
    // AT_SYMLINK_NOFOLLOW reports a symlink as itself, so a symlink reaches the refusal below
    // instead of being followed.
    if (::fstatat(::dirfd(folder.get()), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      ThrowSystemError("cannot read", child);
    }
    const bool isFolder = S_ISDIR(status.st_mode);
    if (!isFolder && !S_ISREG(status.st_mode)) {
      throw std::runtime_error("neither a file nor a folder: " + child);
    }
    entries.push_back({child, isFolder, isFolder ? 0 : static_cast<std::uint64_t>(status.st_size),
                       Nanoseconds(status.st_mtim)});
    if (isFolder) subfolders.push_back(name);
    errno = 0;
  }
  if (errno != 0) ThrowSystemError("cannot read", path);
  // Subfolders are read only after this folder's listing ends. Its stream stays open meanwhile, so
  // the number of open descriptors grows with depth, not with breadth.
  for (const std::string& name : subfolders) {
    ListFolder(OpenFolder(::dirfd(folder.get()), name), ChildPath(path, name), entries);
  }
}

class Fnv1a64 {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      // Each byte is xored in and then multiplied by the 64-bit FNV prime; the product wraps
      // modulo 2^64.
      hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ULL;
    }
  }
  // Little-endian, whatever the machine's order.
  void AddNumber(std::uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    Add(bytes, sizeof bytes);
  }
  std::uint64_t hash() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace

std::string ChildPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string ParentPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<TreeEntry> ListTree(const std::string& root) {
  // The root is opened without O_NOFOLLOW, so a root given as a symlink is followed; entries below
  // it are not.
  const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowSystemError("cannot open", root);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    ::close(fd);
    ThrowSystemError("cannot read", root);
  }
  // The root enters as a folder with path "", which sorts before every other path.
  std::vector<TreeEntry> entries{{"", true, 0, Nanoseconds(status.st_mtim)}};
  ListFolder(fd, "", entries);
  std::sort(entries.begin(), entries.end(),
            [](const TreeEntry& a, const TreeEntry& b) { return a.path < b.path; });
  return entries;
}

TreeSummary Summarize(const std::vector<TreeEntry>& entries) {
  TreeSummary summary;
  Fnv1a64 digest;
  for (const TreeEntry& entry : entries) {
    const char kind = entry.folder ? 'd' : 'f';
    digest.Add(&kind, 1);
    digest.Add(entry.path.data(), entry.path.size());
    // Paths hold no zero byte, so this marks unambiguously where the path stops and its numbers
    // begin.
    digest.Add("", 1);  // the path's end
    digest.AddNumber(entry.size);
    // A time before 1970 converts to its two's-complement bits, so it hashes the same on every
    // machine.
    digest.AddNumber(static_cast<std::uint64_t>(entry.nanoseconds));
    ++(entry.folder ? summary.folders : summary.files);
    summary.bytes += entry.size;
  }
  summary.digest = digest.hash();
  return summary;
}

TreeSummary DigestTree(const std::string& root) { return Summarize(ListTree(root)); }

std::string DigestText(std::uint64_t digest) {
  char text[17];
  // Sixteen zero-padded digits plus the terminating zero fill the 17-byte buffer exactly.
  std::snprintf(text, sizeof text, "%016" PRIx64, digest);
  return text;
}

std::string SummaryLine(const TreeSummary& summary) {
  return std::to_string(summary.files) + " files, " + std::to_string(summary.folders) +
         " folders, " + std::to_string(summary.bytes) + " bytes, digest " +
         DigestText(summary.digest);
}

}  // namespace zezivov::bench
