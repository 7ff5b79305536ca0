#pragma once
// One run per profile: a run holds a lock named after the settings store (its real path) and the
// profile's key, in a folder every process of the user finds whatever its environment. The
// desktop program, the terminal program and the scheduler take the same lock.
#include <string>

#include "platform/ProcessLock.h"

namespace zezivov {

// The lock file of the profile called name in the current settings store.
std::string RunLockPath(const std::string& name);

// Takes the run lock of the profile called name into lock; "" when it is held now, else why the
// run must not start ("this profile is running already", or why the lock cannot be had).
std::string LockProfileRun(const std::string& name, platform::ProcessLock& lock);

}  // namespace zezivov
