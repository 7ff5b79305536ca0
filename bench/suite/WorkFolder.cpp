/*
 * Finds out what file system holds a folder and whether the suite may work there. ReadFileSystem
 * takes the type from the statfs magic number, free space and inodes from statvfs, and the mounted
 * source and options from /proc/self/mountinfo, matched by the folder's device number.
 * CheckWorkFolder then weighs those facts against the suite's Needs, and SizeText writes the byte
 * counts in its messages. ReadFileSystem needs an existing folder, so the caller creates it first.
 */
#include "WorkFolder.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zezivov::bench {
namespace {

// These two set FileSystemFacts::tmpfs; TypeName repeats the same values to name them.
constexpr long kTmpfsMagic = 0x01021994;
constexpr long kRamfsMagic = 0x858458f6;

// An unknown magic number comes back in hex, so 0x1234 reads "0x1234" in the report instead of
// being hidden.
std::string TypeName(long magic) {
  switch (magic) {
    case 0xEF53: return "ext4";
    case 0x9123683E: return "btrfs";
    case 0x58465342: return "xfs";
    case 0x01021994: return "tmpfs";
    case 0x858458f6: return "ramfs";
    case 0x794c7630: return "overlayfs";
    case 0x2fc12fc1: return "zfs";
    case 0xF2F52010: return "f2fs";
  }
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", magic);
  return text;
}

// The mounted source of the file system with device number device, from mountinfo; the ext2,
// ext3 and ext4 magic numbers are one, so the type comes from there too.
void ReadMountInfo(dev_t device, FileSystemFacts& facts) {
  std::ifstream mounts("/proc/self/mountinfo");
  // mountinfo's third field is "major:minor", for example "8:1", so the device number is written
  // the same way to compare as text.
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string id, parent, numbers;
    fields >> id >> parent >> numbers;
    if (numbers != wanted) continue;
    // The optional fields before " - " vary in number, so the type, source and super options are
    // found after that separator rather than by position.
    const std::size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    std::istringstream rest(line.substr(dash + 3));
    std::string type, source, options;
    rest >> type >> source >> options;
    facts.device = source;
    facts.options = options;
    // Only an "ext4" from statfs is replaced, so a mount listed as ext3 reports "ext3" while other
    // types keep their magic-number name.
    if (facts.type == "ext4") facts.type = type;
    return;
  }
}

}  // namespace

FileSystemFacts ReadFileSystem(const std::string& folder) {
  struct statfs fs {};
  struct statvfs vfs {};
  struct stat status {};
  // Any of the three calls failing throws with errno's text, so the suite never judges a folder
  // from partly read facts.
  if (::statfs(folder.c_str(), &fs) != 0 || ::statvfs(folder.c_str(), &vfs) != 0 ||
      ::stat(folder.c_str(), &status) != 0) {
    throw std::runtime_error("cannot read the file system of " + folder + ": " +
                             std::strerror(errno));
  }
  FileSystemFacts facts;
  facts.type = TypeName(static_cast<long>(fs.f_type));
  facts.tmpfs = fs.f_type == kTmpfsMagic || fs.f_type == kRamfsMagic;
  facts.clones = facts.type == "btrfs" || facts.type == "xfs";
  // f_bavail counts blocks free to unprivileged users, in f_frsize units: 1000 blocks of 4096
  // bytes give 4096000 bytes.
  facts.freeBytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  facts.freeInodes = vfs.f_favail;
  ReadMountInfo(status.st_dev, facts);
  return facts;
}

std::string CheckWorkFolder(const FileSystemFacts& facts, const Needs& needs) {
  // Memory-backed file systems are refused on their own, without the space and inode checks, since
  // no amount of room would make their figures count.
  if (facts.tmpfs) {
    return "the work folder lies on " + facts.type +
           ": the figures would be memory's, not a disk's; give a folder on a local disk";
  }
  std::string problem;
  if (facts.freeBytes < needs.bytes) {
    problem = "needs " + SizeText(static_cast<double>(needs.bytes)) + " free, has " +
              SizeText(static_cast<double>(facts.freeBytes));
  }
  // Some file systems (btrfs) report no inode count: they make inodes as needed.
  const bool countsInodes = facts.freeInodes > 0;
  // When both space and inodes are short, the two messages are joined by "; " into one line.
  if (countsInodes && facts.freeInodes < needs.inodes) {
    if (!problem.empty()) problem += "; ";
    problem += "needs " + std::to_string(needs.inodes) + " free inodes, has " +
               std::to_string(facts.freeInodes);
  }
  return problem;
}

// Divides by 1024 until below it, stopping at TiB: 1536 gives "1.5 KiB", 500 gives "500 B", and
// 2^50 gives "1024.0 TiB".
std::string SizeText(double bytes) {
  const char* units[] = {"B", "KiB", "MiB", "GiB", "TiB"};
  int unit = 0;
  while (bytes >= 1024 && unit < 4) {
    bytes /= 1024;
    ++unit;
  }
  char text[32];
  // Plain bytes are whole, so they get no decimal place.
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, units[unit]);
  return text;
}

}  // namespace zezivov::bench
