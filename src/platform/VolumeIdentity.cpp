/*
 * Finds what identifies a block device's volume, and whether its disk is removable, using only the
 * sysfs, /dev/disk and device paths the caller passes in. KernelDeviceName turns a major:minor
 * pair into the kernel's device name. IdentityFromUdevNames matches that name against the targets
 * of udev's by-label and by-uuid links. ProbeIdentity instead reads the superblock itself through
 * libblkid, and SerialFromUuid folds whichever UUID was found into a 32-bit number.
 */
#include "platform/VolumeIdentity.h"

#include <blkid.h>
#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <memory>

#include "base/Path.h"
#include "platform/FileUpdate.h"

namespace zezivov::platform {

namespace {

// The result is the link's target text as stored, which may be relative; any failure, including a
// path that is not a link, gives "".
std::string ReadLink(const std::string& path) {
  char buffer[4096];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// "1234-ABCD" gives "1234ABCD": dashes and every other non-hex character are dropped, and digits
// of either case are kept.
std::string HexDigitsOnly(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  return digits;
}

// FAT's form: nine characters with the dash at index 4 and eight hex digits around it, as in
// "1234-ABCD".
bool IsFatUuid(const std::string& uuid) {
  return uuid.size() == 9 && uuid[4] == '-' && HexDigitsOnly(uuid).size() == 8;
}

// NTFS's form: exactly sixteen characters, all hex digits, with no dashes.
bool IsNtfsUuid(const std::string& uuid) {
  return uuid.size() == 16 && HexDigitsOnly(uuid).size() == 16;
}

// udev escapes blanks and slashes in its names as "\x20".
std::string UnescapeUdevName(const std::string& name) {
  // Each "\x" followed by two hex digits becomes the single byte they spell, so "My\x20Disk" gives
  // "My Disk"; any other backslash is copied as it stands.
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

// The name in folder whose link points at a device named kernelName; "" when none does.
std::string LinkNamePointingAt(const std::string& folder, const std::string& kernelName) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return "";
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Each entry's link target is cut to its last name, so "../../sdb1" matches kernelName "sdb1";
    // the first match in readdir's order wins.
    if (FileNamePart(ReadLink(JoinPath(folder, name))) == kernelName) return name;
  }
  return "";
}

std::string ProbeValue(blkid_probe probe, const char* name) {
  const char* value = nullptr;
  if (blkid_probe_lookup_value(probe, name, &value, nullptr) != 0 || value == nullptr) return "";
  return value;
}

}  // namespace

std::string KernelDeviceName(const std::string& sysfsRoot, unsigned major, unsigned minor) {
  // Major 0 has no block device behind it, so sysfs is not consulted.
  if (major == 0) return "";
  const std::string link =
      JoinPath(sysfsRoot, "dev/block/" + std::to_string(major) + ":" + std::to_string(minor));
  // The link under dev/block points into the device tree, and its last name is the kernel's name:
  // ".../block/sdb/sdb1" gives "sdb1".
  return FileNamePart(ReadLink(link));
}

bool IsRemovableDevice(const std::string& sysfsRoot, unsigned major, unsigned minor) {
  const std::string link =
      JoinPath(sysfsRoot, "dev/block/" + std::to_string(major) + ":" + std::to_string(minor));
  const std::string target = ReadLink(link);
  if (target.empty()) return false;
  // The target is relative to the folder holding the link, so it is joined to that folder to reach
  // the device's own sysfs folder.
  const std::string deviceFolder = JoinPath(ParentPath(link), target);
  std::string unused;
  const bool isPartition = ReadWholeFile(JoinPath(deviceFolder, "partition"), unused) == kOk;
  // Only a partition has a "partition" file; its disk is then the folder above it in the target,
  // so ".../sdb/sdb1" gives "sdb", while a whole disk's target gives its own name.
  const std::string disk = isPartition ? FileNamePart(ParentPath(target)) : FileNamePart(target);
  std::string removable;
  if (ReadWholeFile(JoinPath(sysfsRoot, "block/" + disk + "/removable"), removable) != kOk) {
    return false;
  }
  // The file holds "1" or "0"; a missing or empty file counts as not removable.
  return !removable.empty() && removable[0] == '1';
}

VolumeIdentity IdentityFromUdevNames(const std::string& devDiskRoot,
                                     const std::string& kernelName) {
  VolumeIdentity identity;
  if (kernelName.empty()) return identity;
  // Only the label is unescaped; UUID link names are used as they stand.
  identity.label =
      UnescapeUdevName(LinkNamePointingAt(JoinPath(devDiskRoot, "by-label"), kernelName));
  identity.uuid = LinkNamePointingAt(JoinPath(devDiskRoot, "by-uuid"), kernelName);
  return identity;
}

bool ProbeIdentity(const std::string& deviceOrImage, VolumeIdentity& identity) {
  std::unique_ptr<blkid_struct_probe, void (*)(blkid_probe)> probe(
      blkid_new_probe_from_filename(deviceOrImage.c_str()), blkid_free_probe);
  if (!probe) return false;
  blkid_probe_enable_superblocks(probe.get(), 1);
  blkid_probe_set_superblocks_flags(probe.get(),
                                    BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
  // blkid_do_safeprobe returns 0 only when exactly one file system is found; nothing found, an
  // ambiguous result and an error all give false.
  if (blkid_do_safeprobe(probe.get()) != 0) return false;
  identity.label = ProbeValue(probe.get(), "LABEL");
  identity.uuid = ProbeValue(probe.get(), "UUID");
  identity.fsType = ProbeValue(probe.get(), "TYPE");
  return true;
}

std::uint32_t SerialFromUuid(const std::string& uuid) {
  std::string digits = HexDigitsOnly(uuid);
  if (IsNtfsUuid(uuid)) {
    // For NTFS the last eight of the sixteen digits are kept: "0123456789ABCDEF" gives 0x89ABCDEF.
    digits = digits.substr(8);
  } else if (!IsFatUuid(uuid)) {
    // Any other UUID keeps its first eight hex digits, dashes ignored; a FAT UUID has exactly
    // eight already.
    digits = digits.substr(0, 8);
  }
  // std::stoul throws on an empty string, so a UUID with no hex digits is answered 0 here.
  if (digits.empty()) return 0;
  return static_cast<std::uint32_t>(std::stoul(digits.substr(0, 8), nullptr, 16));
}

}  // namespace zezivov::platform
