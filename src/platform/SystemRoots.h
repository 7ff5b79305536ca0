#pragma once
// The system locations the volume services read. Tests point them at prepared trees, either for
// the whole process through environment variables (so that child programs see the same trees)
// or directly with SetSystemRoots:
//   ZEZIVOV_MOUNTINFO     the mount table            (default /proc/self/mountinfo)
//   ZEZIVOV_FSTAB         the known mount points     (default /etc/fstab)
//   ZEZIVOV_SYSFS_ROOT    the sysfs tree             (default /sys)
//   ZEZIVOV_DEVDISK_ROOT  the udev names of volumes  (default /dev/disk)
//   ZEZIVOV_RUN_USER_ROOT the per-user runtime folders (default /run/user)
// HOME and XDG_* are read from the environment where they are used (UserFolders.h).
#include <string>

namespace zezivov::platform {

struct SystemRoots {
  std::string mountInfo;
  std::string fstab;
  std::string sysfs;
  std::string devDisk;
  std::string runUser;
};

// The locations in force: those set with SetSystemRoots, else the environment's, else the
// system's. Read at every call, so a change takes effect at once.
SystemRoots CurrentSystemRoots();

// Replaces the locations for the whole process until ResetSystemRoots.
void SetSystemRoots(const SystemRoots& roots);
void ResetSystemRoots();

}  // namespace zezivov::platform
