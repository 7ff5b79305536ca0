#pragma once
// One run per profile: a run holds a lock named after the settings store (its real path) and the
// profile's key, in a folder every process of the user finds whatever its environment. The
// desktop program, the terminal program and the scheduler take the same lock.
#include <string>

#include "platform/ProcessLock.h"

namespace zezivov {

// The lock file of the profile called name in the current settings store.
std::string RunLockPath(const std::string& name);

// Takes the run lock of the profile called name into lock. Codes: 0 held now; 33 another run of
// the profile holds it; another code when the lock cannot be had at all. problem says why not.
platform::ErrorCode LockProfileRun(const std::string& name, platform::ProcessLock& lock,
                                   std::string& problem);

// One scheduler per settings store: its lock file, beside the run locks.
std::string SchedulerLockPath();

// Takes the scheduler's lock into lock and writes this process's id into it. Codes as
// LockProfileRun's; on 33 holder is the process that holds it (0 when unknown).
platform::ErrorCode LockScheduler(platform::ProcessLock& lock, long& holder,
                                  std::string& problem);

// "The scheduler already runs in another program (process N)."
std::string SchedulerRunsElsewhereText(long holder);

// A name of the current settings store that stays the same wherever it is asked (16 hex digits
// of its real path): files kept per store are named with it.
std::string StoreTag();

}  // namespace zezivov
