#pragma once
// Inside the platform layer: what identifies the volume on a device, from the udev names
// (/dev/disk/by-label, by-uuid), from libblkid reading the device or an image file, and whether
// its disk is removable (sysfs). The roots are passed in so that tests can prepare the trees.
#include <cstdint>
#include <string>

namespace zezivov::platform {

struct VolumeIdentity {
  std::string label;
  std::string uuid;
  std::string fsType;
};

// The kernel's name of the block device major:minor ("sdb1"), from <sysfs>/dev/block; "" when
// unknown.
std::string KernelDeviceName(const std::string& sysfsRoot, unsigned major, unsigned minor);

// True when the disk holding the block device major:minor (a partition's parent disk, or the
// disk itself) says so in <sysfs>/block/<disk>/removable.
bool IsRemovableDevice(const std::string& sysfsRoot, unsigned major, unsigned minor);

// Label and UUID whose udev links under devDiskRoot point at kernelName.
VolumeIdentity IdentityFromUdevNames(const std::string& devDiskRoot, const std::string& kernelName);

// Reads label, UUID and type from the superblock on a device or in an image file (libblkid).
// False when it cannot be read or holds no known file system.
bool ProbeIdentity(const std::string& deviceOrImage, VolumeIdentity& identity);

// The 32-bit serial of a UUID: FAT's "XXXX-XXXX" as a number, NTFS's 16 hex digits their low 32
// bits, any other UUID its first 8 hex digits; 0 for none.
std::uint32_t SerialFromUuid(const std::string& uuid);

}  // namespace zezivov::platform
