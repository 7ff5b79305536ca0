#pragma once
// Volumes: the mounted file system that holds a path and what the program asks of it (label,
// serial, removable, free and total bytes). Network paths "//server/share/..." are answered
// through the mount that serves the share. No query blocks for long: a volume that does not
// answer within the query limit (a dead network mount) gives 55 (21 for a local one). The
// system locations read here can be redirected (SystemRoots.h).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace zezivov::platform {

struct VolumeFacts {
  std::string mountPoint;    // "/" for the root volume
  std::string source;        // "/dev/sdb1", "//server/share", "tmpfs", ...
  std::string fileSystem;    // "ext4", "vfat", "cifs", ...
  std::string label;         // "" when none
  std::uint32_t serial = 0;  // see VolumeSerialFromUuid; 0 when none
  bool network = false;
  bool removable = false;  // never for network, tmpfs, overlay and fuse mounts
};

// True for "//server/share..." paths.
bool IsNetworkPath(const std::string& path);

// The local path of a network path through the mount serving its share (cifs, smb3: source
// "//server/share"; nfs: "server:/share..."), server and share compared without case.
// Codes: 0; 53 not mounted; 87 no server or share in the path.
[[nodiscard]] ErrorCode ResolveNetworkPath(const std::string& path, std::string& localPath);

// The volume holding path (path itself may not exist yet: its nearest existing folder counts).
// Codes: 0; 3 no volume holds it; 21 a known mount point (fstab, automount) is not mounted, or a
// local volume did not answer; 53 a network share not mounted; 55 a network volume failed or
// did not answer; 5 denied; 31 the mount table cannot be read.
[[nodiscard]] ErrorCode QueryVolume(const std::string& path, VolumeFacts& facts);

// Where the volume holding a path is mounted, and nothing else of it.
struct MountState {
  std::string mountPoint;  // "/" for the root volume
  bool network = false;
};

// The mount point of the volume holding path, for a check that path is reachable: the mount
// tables and path itself are consulted, never the device (no sysfs, no /dev/disk, no probe), so a
// disk that is slow to answer such questions is not taken for an unreachable one. The wait and
// the codes are those of QueryVolume.
[[nodiscard]] ErrorCode QueryMountPoint(const std::string& path, MountState& state);

// The known mount points (fstab, automount) strictly below folder that nothing is mounted on
// now, as paths relative to folder ("/usb", "/a/disk"), sorted. Only the mount tables are read,
// and folder's real path (a link above it) within the query limit, so that a scan can test each
// folder it enters by its path alone. Codes: 0; 31 the mount table cannot be read.
[[nodiscard]] ErrorCode UnmountedMountPointsBelow(const std::string& folder,
                                                  std::vector<std::string>& below);

// Bytes available to this process and total bytes of the volume holding path.
// Codes as QueryVolume.
[[nodiscard]] ErrorCode QueryVolumeSpace(const std::string& path, std::uint64_t& freeForCaller,
                                         std::uint64_t& totalBytes);

// Label, serial and file system read from the superblock of a device or an image file.
// Codes: 0; 2 absent; 5 denied; 87 no known file system in it.
[[nodiscard]] ErrorCode ProbeVolumeFile(const std::string& deviceOrImage, VolumeFacts& facts);

// The serial rule: FAT's "XXXX-XXXX" as a number, NTFS's 16 hex digits their low 32 bits, any
// other UUID its first 8 hex digits, none 0.
std::uint32_t VolumeSerialFromUuid(const std::string& uuid);

// The serial of the volume holding "/" (what identifies this computer's system disk), read once
// per process; 0 when it has none or cannot be read.
std::uint32_t SystemVolumeSerial();

// How long a volume query waits for the file system (3 seconds unless set).
void SetVolumeQueryLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds VolumeQueryLimit();

}  // namespace zezivov::platform
