#pragma once
// What a generated file is called and holds, and when it was last written: names of syllables and
// an index, contents sliced from a seeded random pool, times spread over 90 days.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TreeRandom.h"

namespace zezivov::bench {

// Times are nanoseconds since 1970 (UTC); every generated time lies in the 90 days from
// 2024-01-01 00:00:00 UTC.
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t kNanosecondsPerDay = 86'400 * kNanosecondsPerSecond;
constexpr std::int64_t kEpochNanoseconds = 1'704'067'200 * kNanosecondsPerSecond;
constexpr std::int64_t kTimeSpanNanoseconds = 90 * kNanosecondsPerDay;

std::int64_t TimeInSpan(Random& random);

// A size for a file of the small tree: 2 % empty, 30 % 1 byte to 1 KiB, 33 % above 1 KiB to
// 4 KiB, 35 % above 4 KiB to 16 KiB.
std::uint64_t SmallFileSize(Random& random);

std::string PickExtension(Random& random);
// "kamelo-17.txt": the index keeps names unique across a tree.
std::string FileName(Random& random, std::uint64_t index, const std::string& extension);
// "Ravelo 3".
std::string FolderName(Random& random, std::uint64_t index);
// The index of a name that FileName made; none for other names.
std::optional<std::uint64_t> FileNameIndex(const std::string& name);

// Incompressible bytes made from a seed, from which file contents are sliced.
class ContentPool {
 public:
  static constexpr std::size_t kSize = 64 << 20;  // above the largest file (50 MiB)

  explicit ContentPool(std::uint64_t seed);
  std::string_view Slice(Random& random, std::size_t size) const;

 private:
  std::vector<char> bytes_;
};

// Writes a file of exactly size bytes below the folder open as folderFd (every byte written,
// never sparse): the line naming it (cut when the file is shorter), then a slice of the pool.
// Creates the file, or replaces the content of an existing one; then sets its time.
void WriteFile(int folderFd, const std::string& name, const std::string& headerLine,
               std::uint64_t size, const ContentPool& pool, Random& random,
               std::int64_t nanoseconds, bool replace);

// Sets the access and modification times of the entry at path below folderFd ("." for the folder
// itself).
void SetTime(int folderFd, const std::string& path, std::int64_t nanoseconds);

// Creates the folder at path below folderFd, or opens an existing one; both return its descriptor.
int MakeFolder(int folderFd, const std::string& path);
int OpenFolder(int folderFd, const std::string& path);

// Throws std::runtime_error naming what failed and errno's reason.
[[noreturn]] void ThrowSystemError(const std::string& what, const std::string& path);

// A file or folder descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace zezivov::bench
