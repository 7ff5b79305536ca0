/*
 * Names lock files after a hash of the settings store's real path, joined with the profile key for
 * run locks, so every process that resolves the same store reaches the same file. The files lie in
 * the user's runtime folder or, failing that, beside the store. LockScheduler and LockProfileRun
 * each try their lock once and turn the code into a problem text; only the scheduler lock records
 * its owner's process id.
 */
#include "engine/RunLock.h"

#include <cstdint>
#include <cstdio>

#include "base/Path.h"
#include "platform/RealPaths.h"
#include "settings/ProfileNames.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

// FNV-1a: a stable name for any store path and key, whatever bytes they hold.
std::uint64_t NameHash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  // Iterating unsigned char hashes bytes above 127 the same way whatever the signedness of char.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string HexName(std::uint64_t hash) {
  // 17 bytes hold the 16 hex digits that %016llx gives for a 64-bit value, plus the terminating
  // zero; hash 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Where the locks of the store live: the user's runtime folder, else the store's own folder.
std::string LockFolder(const std::string& realStore) {
  std::string folder = platform::UserRuntimeFolder();
  // An empty runtime folder name is taken to mean none is available.
  if (folder.empty()) folder = ParentPath(realStore);
  return folder;
}

}  // namespace

std::string RunLockPath(const std::string& name) {
  const std::string store = platform::RealPathOf(ActiveStorePath());
  // The '\n' joins store and key before hashing, so the lock name changes when either one changes.
  return JoinPath(LockFolder(store),
                  ".zezivov-run-" + HexName(NameHash(store + '\n' + ProfileKey(name))) + ".lock");
}

std::string StoreTag() { return HexName(NameHash(platform::RealPathOf(ActiveStorePath()))); }

std::string SchedulerLockPath() {
  const std::string store = platform::RealPathOf(ActiveStorePath());
  return JoinPath(LockFolder(store), ".zezivov-scheduler-" + HexName(NameHash(store)) + ".lock");
}

platform::ErrorCode LockScheduler(platform::ProcessLock& lock, long& holder,
                                  std::string& problem) {
  const std::string path = SchedulerLockPath();
  // holder stays 0 unless another process holds the lock.
  holder = 0;
  const platform::ErrorCode code = lock.TryLock(path);
  if (code == platform::kOk) {
    problem.clear();
    lock.WriteOwnerId();
  } else if (code == platform::kLockViolation) {
    // Only a lock violation reads the holder's id; other failures keep 0.
    holder = platform::LockOwnerId(path);
    problem = SchedulerRunsElsewhereText(holder);
  } else {
    problem = "the scheduler's lock " + path + " cannot be taken: " +
              platform::SystemErrorText(code);
  }
  return code;
}

std::string SchedulerRunsElsewhereText(long holder) {
  return "The scheduler already runs in another program (process " + std::to_string(holder) +
         ").";
}

platform::ErrorCode LockProfileRun(const std::string& name, platform::ProcessLock& lock,
                                   std::string& problem) {
  const std::string path = RunLockPath(name);
  const platform::ErrorCode code = lock.TryLock(path);
  if (code == platform::kOk) {
    // Unlike LockScheduler, no owner id is written here.
    problem.clear();
  } else if (code == platform::kLockViolation) {
    problem = "this profile is running already";
  } else {
    problem = "the run lock " + path + " cannot be taken: " + platform::SystemErrorText(code);
  }
  return code;
}

}  // namespace zezivov
