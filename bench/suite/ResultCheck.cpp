/*
 * Checks a tree that a run left behind against the listing it should have. CompareTree lists root
 * and walks both listings in step as path-sorted lists. It returns the first missing or extra
 * path, or failing that, the first difference of kind, size or time. FilesToWrite picks the wanted
 * files the starting listing did not already hold with the same path, size and time, and
 * CompareContents compares those files byte by byte under two roots. Each returns an empty string
 * when nothing differs.
 */
#include "ResultCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <set>
#include <tuple>

#include "TreeContent.h"

namespace zezivov::bench {
namespace {

// Paths are relative to the root, so the root itself has the empty path.
std::string Shown(const std::string& path) { return path.empty() ? "the root folder" : path; }

std::string Difference(const TreeEntry& wanted, const TreeEntry& found, const TimeRule& rule) {
  if (wanted.folder != found.folder) {
    return Shown(wanted.path) + (wanted.folder ? " should be a folder" : " should be a file");
  }
  if (wanted.size != found.size) {
    return wanted.path + " has " + std::to_string(found.size) + " bytes, not " +
           std::to_string(wanted.size);
  }
  const std::int64_t unit = rule.unitNanoseconds;
  // Times compare in whole units by integer division. With a unit of 1000 ns, 1500 and 1999 match,
  // but 1999 and 2000 do not.
  const bool sameTime = wanted.nanoseconds / unit == found.nanoseconds / unit;
  // A folder's time counts only when rule.folderTimes is set, while a file's time always counts.
  if (!sameTime && (!wanted.folder || rule.folderTimes)) {
    return Shown(wanted.path) + " has the time " + std::to_string(found.nanoseconds) +
           " ns, not " + std::to_string(wanted.nanoseconds);
  }
  return "";
}

// Reads up to size bytes; fewer only at the file's end.
ssize_t ReadFull(int fd, char* buffer, std::size_t size) {
  // Retries reads that a signal interrupted and reads that came back short, so a block is short
  // only at the end of the file. Any other read error returns -1.
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, buffer + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// 256 KiB per read with one buffer per side, and CompareContents reuses the buffers for every
// file.
constexpr std::size_t kBlock = 256 << 10;

struct Buffers {
  std::vector<char> a = std::vector<char>(kBlock);
  std::vector<char> b = std::vector<char>(kBlock);
};

bool SameBytes(const std::string& left, const std::string& right, Buffers& buffers) {
  const Descriptor a(::open(left.c_str(), O_RDONLY | O_CLOEXEC));
  const Descriptor b(::open(right.c_str(), O_RDONLY | O_CLOEXEC));
  // A file that cannot be opened on either side counts as different.
  if (a.fd() < 0 || b.fd() < 0) return false;
  std::vector<char>& bufferA = buffers.a;
  std::vector<char>& bufferB = buffers.b;
  for (;;) {
    const ssize_t gotA = ReadFull(a.fd(), bufferA.data(), kBlock);
    const ssize_t gotB = ReadFull(b.fd(), bufferB.data(), kBlock);
    // Both sides read whole blocks, so equal files give equal counts every time. A length
    // difference shows as unequal counts at the first short block.
    if (gotA < 0 || gotA != gotB) return false;
    if (gotA == 0) return true;
    if (std::memcmp(bufferA.data(), bufferB.data(), static_cast<std::size_t>(gotA)) != 0) {
      return false;
    }
  }
}

}  // namespace

std::string CompareTree(const std::vector<TreeEntry>& expected, const std::string& root,
                        const TimeRule& rule) {
  std::vector<TreeEntry> found;
  try {
    found = ListTree(root);
  } catch (const std::exception& error) {
    return error.what();
  }
  // An entry missing or too many tells more than the folder time it changed: those first.
  std::string difference;
  auto want = expected.begin();
  auto have = found.begin();
  while (want != expected.end() || have != found.end()) {
    // Both lists must be sorted by path the same way, so that the smaller path is the one the
    // other side lacks.
    if (have == found.end() || (want != expected.end() && want->path < have->path)) {
      return Shown(want->path) + " is missing";
    }
    if (want == expected.end() || have->path < want->path) {
      return Shown(have->path) + " should not be there";
    }
    // Only the first field difference is kept, and the walk goes on so that a later missing or
    // extra path is still reported instead.
    if (difference.empty()) difference = Difference(*want, *have, rule);
    ++want;
    ++have;
  }
  return difference;
}

std::vector<std::string> FilesToWrite(const std::vector<TreeEntry>& start,
                                      const std::vector<TreeEntry>& wanted) {
  // A file counts as held only when path, size and time all match. A wanted file that differs in
  // any of them, or is absent at the start, is one the run wrote, and only those are read back.
  std::set<std::tuple<std::string, std::uint64_t, std::int64_t>> held;
  for (const TreeEntry& entry : start) {
    if (!entry.folder) held.emplace(entry.path, entry.size, entry.nanoseconds);
  }
  std::vector<std::string> paths;
  for (const TreeEntry& entry : wanted) {
    if (!entry.folder && !held.contains({entry.path, entry.size, entry.nanoseconds})) {
      paths.push_back(entry.path);
    }
  }
  return paths;
}

std::string CompareContents(const std::string& left, const std::string& right,
                            const std::vector<std::string>& paths) {
  Buffers buffers;
  // Stops at the first differing file and names only it, and an empty paths list gives "".
  for (const std::string& path : paths) {
    if (!SameBytes(left + "/" + path, right + "/" + path, buffers)) {
      return path + " differs in content";
    }
  }
  return "";
}

}  // namespace zezivov::bench
