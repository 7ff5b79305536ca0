/*
 * Works out the system locations anew on every call. A process-wide override held under a mutex
 * wins. Otherwise each environment variable that is set and non-empty is used, and the built-in
 * default covers the rest.
 */
#include "platform/SystemRoots.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace zezivov::platform {

namespace {

std::mutex gRootsMutex;
std::optional<SystemRoots> gOverride;

std::string EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so ZEZIVOV_FSTAB= still yields /etc/fstab.
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

SystemRoots CurrentSystemRoots() {
  {
    std::lock_guard<std::mutex> lock(gRootsMutex);
    // The override is copied out while the lock is held; the environment is read after the lock is
    // released.
    if (gOverride) return *gOverride;
  }
  return SystemRoots{EnvOr("ZEZIVOV_MOUNTINFO", "/proc/self/mountinfo"),
                     EnvOr("ZEZIVOV_FSTAB", "/etc/fstab"), EnvOr("ZEZIVOV_SYSFS_ROOT", "/sys"),
                     EnvOr("ZEZIVOV_DEVDISK_ROOT", "/dev/disk"),
                     EnvOr("ZEZIVOV_RUN_USER_ROOT", "/run/user")};
}

void SetSystemRoots(const SystemRoots& roots) {
  std::lock_guard<std::mutex> lock(gRootsMutex);
  gOverride = roots;
}

void ResetSystemRoots() {
  std::lock_guard<std::mutex> lock(gRootsMutex);
  gOverride.reset();
}

}  // namespace zezivov::platform
