#include "engine/RunLock.h"

#include <cstdint>
#include <cstdio>

#include "base/Path.h"
#include "platform/RealPaths.h"
#include "platform/Registry.h"
#include "settings/ProfileNames.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

// FNV-1a: a stable name for any store path and key, whatever bytes they hold.
std::uint64_t NameHash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string StorePath() {
  return SettingsInIniMode() ? SettingsFilePath() : platform::RegistryFilePath();
}

}  // namespace

std::string RunLockPath(const std::string& name) {
  const std::string store = platform::RealPathOf(StorePath());
  char file[64];
  std::snprintf(file, sizeof file, ".zezivov-run-%016llx.lock",
                static_cast<unsigned long long>(NameHash(store + '\n' + ProfileKey(name))));
  std::string folder = platform::UserRuntimeFolder();
  if (folder.empty()) folder = ParentPath(store);
  return JoinPath(folder, file);
}

std::string LockProfileRun(const std::string& name, platform::ProcessLock& lock) {
  const std::string path = RunLockPath(name);
  const platform::ErrorCode code = lock.TryLock(path);
  if (code == platform::kOk) return "";
  if (code == platform::kLockViolation) return "this profile is running already";
  return "the run lock " + path + " cannot be taken: " + platform::SystemErrorText(code);
}

}  // namespace zezivov
