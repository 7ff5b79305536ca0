#pragma once
// The disk the suite works on: one local file system for every program of an entry, never
// tmpfs, with room for the trees and their copies.
#include <cstdint>
#include <string>

namespace zezivov::bench {

struct FileSystemFacts {
  std::string type;    // "ext4", "btrfs", ... or the magic number in hex
  std::string device;   // the mounted source, "/dev/vda1"
  std::string options;  // the file system's mount options ("discard" slows every deletion)
  std::uint64_t freeBytes = 0;
  std::uint64_t freeInodes = 0;
  bool tmpfs = false;
  bool clones = false;  // btrfs or XFS, where cp -a clones instead of copying
};

// Facts of the file system holding folder. Throws std::runtime_error.
FileSystemFacts ReadFileSystem(const std::string& folder);

struct Needs {
  std::uint64_t bytes = 0;
  std::uint64_t inodes = 0;
};

// "" when folder can hold the suite's work, else why not (what it needs and what is free).
std::string CheckWorkFolder(const FileSystemFacts& facts, const Needs& needs);

// "1.5 GiB", "312 KiB".
std::string SizeText(double bytes);

}  // namespace zezivov::bench
