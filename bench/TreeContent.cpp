/*
 * Builds the parts of a generated file: names from a syllable table plus a running index, sizes
 * and times drawn from a Random, and contents copied from a pool of seeded random bytes. WriteFile
 * ties them together below a folder descriptor, writing every byte through WriteAll and then
 * stamping the time with SetTime. MakeFolder and OpenFolder supply the folder descriptors it works
 * under. Each helper draws only from the Random it is handed, so the same seed and call order give
 * the same names, sizes, times and bytes.
 */
#include "TreeContent.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zezivov::bench {
namespace {

constexpr const char* kSyllables[] = {"ba", "ce", "di", "fo", "ga", "hu", "ki", "lo",
                                      "ma", "ne", "pi", "ro", "sa", "tu", "va", "ze",
                                      "ka", "mi", "no", "ri", "le", "to", "vi", "zu"};
constexpr const char* kExtensions[] = {"txt", "jpg", "png", "pdf", "docx", "xlsx", "odt", "mp3",
                                       "csv", "html", "json", "cpp", "h",   "log", "zip", "gz"};

template <class T, std::size_t N>
const T& Pick(Random& random, const T (&items)[N]) {
  return items[random.Below(N)];
}

// Two or three syllables.
std::string Word(Random& random) {
  std::string word;
  // The count is drawn first and then one draw per syllable, so a word takes three or four draws
  // from random.
  const std::uint64_t syllables = random.Between(2, 3);
  for (std::uint64_t i = 0; i < syllables; ++i) word += Pick(random, kSyllables);
  return word;
}

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A write interrupted by a signal is retried. Any other failure, or a write of zero bytes,
    // throws, so the loop cannot spin forever.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) ThrowSystemError("cannot write", name);
    // A short write is normal for a large buffer; dropping the written prefix resumes where the
    // kernel stopped.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

timespec ToTimespec(std::int64_t nanoseconds) {
  // Splits into whole seconds and the remainder, e.g. 1'500'000'000 ns gives 1 s and 500'000'000
  // ns.
  return {static_cast<time_t>(nanoseconds / kNanosecondsPerSecond),
          static_cast<long>(nanoseconds % kNanosecondsPerSecond)};
}

}  // namespace

void ThrowSystemError(const std::string& what, const std::string& path) {
  // strerror reads errno when this runs, so the reason given is that of the last failed call
  // before it.
  throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

Descriptor::~Descriptor() {
  // A -1 from a failed open is left alone, so callers can wrap the result of openat before
  // checking it, as WriteFile does.
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t TimeInSpan(Random& random) {
  return kEpochNanoseconds +
         static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(kTimeSpanNanoseconds)));
}

std::uint64_t SmallFileSize(Random& random) {
  // One draw picks the band and a second picks the size within it: percent 40 falls in the 32 to
  // 64 band and gives 1 025 to 4 096 bytes.
  const std::uint64_t percent = random.Below(100);
  if (percent < 2) return 0;
  if (percent < 32) return random.Between(1, 1 << 10);
  if (percent < 65) return random.Between((1 << 10) + 1, 4 << 10);
  return random.Between((4 << 10) + 1, 16 << 10);
}

std::string PickExtension(Random& random) { return Pick(random, kExtensions); }

std::string FileName(Random& random, std::uint64_t index, const std::string& extension) {
  return Word(random) + "-" + std::to_string(index) + "." + extension;
}

std::string FolderName(Random& random, std::uint64_t index) {
  std::string word = Word(random);
  // Every syllable begins with a lower-case ASCII letter, so shifting the first byte capitalises
  // it, e.g. "ravelo" becomes "Ravelo"; Word never returns an empty string.
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word + " " + std::to_string(index);
}

std::optional<std::uint64_t> FileNameIndex(const std::string& name) {
  const std::size_t dash = name.rfind('-');
  const std::size_t dot = name.rfind('.');
  // Uses the last dash and the last dot, so "a-b-17.tar" still reads 17. A dot before the dash, or
  // nothing between them, gives no index.
  if (dash == std::string::npos || dot == std::string::npos || dot <= dash + 1) return {};
  std::uint64_t index = 0;
  for (std::size_t i = dash + 1; i < dot; ++i) {
    // Refuses any non-digit, e.g. "x-1a.txt", and refuses a digit once index is too large to take
    // another without overflow.
    if (name[i] < '0' || name[i] > '9' || index > (UINT64_MAX - 9) / 10) return {};
    index = index * 10 + static_cast<std::uint64_t>(name[i] - '0');
  }
  return index;
}

ContentPool::ContentPool(std::uint64_t seed) : bytes_(kSize) {
  Random random(seed, RandomStream::kPool);
  // kSize is a multiple of 8, so each 64-bit draw fills exactly eight bytes and the last draw ends
  // at the pool's end.
  for (std::size_t at = 0; at < kSize; at += 8) {
    const std::uint64_t word = random.Next();
    for (int byte = 0; byte < 8; ++byte) {  // little-endian on every machine
      bytes_[at + static_cast<std::size_t>(byte)] = static_cast<char>(word >> (8 * byte));
    }
  }
}

std::string_view ContentPool::Slice(Random& random, std::size_t size) const {
  if (size > kSize) throw std::runtime_error("a file larger than the content pool");
  // The bound kSize - size + 1 leaves room for size bytes after any offset below it; a slice of
  // the whole pool can only start at 0.
  const std::size_t offset = random.Below(kSize - size + 1);
  return {bytes_.data() + offset, size};
}

void WriteFile(int folderFd, const std::string& name, const std::string& headerLine,
               std::uint64_t size, const ContentPool& pool, Random& random,
               std::int64_t nanoseconds, bool replace) {
  // With replace, there is no O_CREAT, so the file must already exist and is truncated. Otherwise
  // O_EXCL fails if the name is taken. O_NOFOLLOW refuses a symlink at name.
  const int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | (replace ? O_TRUNC : O_CREAT | O_EXCL);
  const Descriptor file(::openat(folderFd, name.c_str(), flags, 0644));
  if (file.fd() < 0) ThrowSystemError("cannot create", name);
  // A file shorter than its header gets only the header's first size bytes and an empty slice,
  // e.g. size 4 keeps "a/ka".
  const std::string_view header = std::string_view(headerLine).substr(0, size);
  WriteAll(file.fd(), header, name);
  WriteAll(file.fd(), pool.Slice(random, size - header.size()), name);
  // The time is set after the last write, since each write moves the modification time.
  SetTime(folderFd, name, nanoseconds);
}

void SetTime(int folderFd, const std::string& path, std::int64_t nanoseconds) {
  const timespec times[2] = {ToTimespec(nanoseconds), ToTimespec(nanoseconds)};
  if (::utimensat(folderFd, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    ThrowSystemError("cannot set the time of", path);
  }
}

int MakeFolder(int folderFd, const std::string& path) {
  if (::mkdirat(folderFd, path.c_str(), 0755) != 0) ThrowSystemError("cannot create", path);
  return OpenFolder(folderFd, path);
}

int OpenFolder(int folderFd, const std::string& path) {
  // O_DIRECTORY and O_NOFOLLOW make the open fail on anything that is not a folder and on a
  // symlink.
  const int fd =
      ::openat(folderFd, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) ThrowSystemError("cannot open", path);
  return fd;
}

}  // namespace zezivov::bench
