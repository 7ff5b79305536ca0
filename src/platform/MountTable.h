#pragma once
// Inside the platform layer: the mount table and the known mount points, read with libmount,
// and the questions the volume services ask of them. No file system is touched here.
#include <optional>
#include <string>
#include <vector>

namespace zezivov::platform {

struct MountEntry {
  std::string target;  // the mount point
  std::string source;  // "/dev/sdb1", "//server/share", "server:/export", "tmpfs", ...
  std::string fsType;
  unsigned major = 0;  // of the device; 0 for virtual and network file systems
  unsigned minor = 0;
};

// Reads a table in mountinfo or fstab form. None when the file cannot be read.
std::optional<std::vector<MountEntry>> ReadMountTable(const std::string& file);

// The entry whose mount point holds path: the longest mount point at or above it, the latest
// mounted when several share it. None when nothing holds it.
std::optional<MountEntry> MountHolding(const std::vector<MountEntry>& table,
                                       const std::string& path);

// A known mount point (fstab) at or above path but below mounted, which is therefore not
// mounted now.
std::optional<MountEntry> UnmountedMountPointAbove(const std::vector<MountEntry>& known,
                                                   const std::string& mounted,
                                                   const std::string& path);

// The mount points that nothing is mounted on now: those of known (fstab) entries and automount
// points (autofs) without a file system mounted at them. Cleaned, without trailing delimiters.
std::vector<std::string> UnmountedMountPoints(const std::vector<MountEntry>& mounted,
                                              const std::vector<MountEntry>& known);

bool IsNetworkFileSystem(const std::string& fsType);
// Never a removable medium whatever the device under it says.
bool IsVirtualFileSystem(const std::string& fsType);

// "//server/share/rest" split; false when path is no network path with server and share.
bool SplitNetworkPath(const std::string& path, std::string& server, std::string& share,
                      std::string& rest);

struct ShareMount {
  MountEntry entry;
  std::string rest;  // what of the network path lies below the mount point ("" or "/a/b")
};

// The mounted entry serving the network path //server/share/rest: an SMB mount of
// //server/share, or an NFS mount of an export server:/share... that is a whole-segment prefix
// of share/rest. Server, share and export compare without case; the latest mounted wins.
std::optional<ShareMount> NetworkShareMount(const std::vector<MountEntry>& table,
                                            const std::string& networkPath);

}  // namespace zezivov::platform
