#pragma once
// Locks that say "a process of this user is doing this now": a file locked with flock for as long
// as the process holds the object, released by the kernel when the process ends in any way.
#include <string>

#include "platform/Errors.h"

namespace zezivov::platform {

class ProcessLock {
 public:
  ProcessLock() = default;
  ~ProcessLock();
  ProcessLock(ProcessLock&& other) noexcept;
  ProcessLock& operator=(ProcessLock&& other) noexcept;
  ProcessLock(const ProcessLock&) = delete;
  ProcessLock& operator=(const ProcessLock&) = delete;

  // Opens path (created with mode 0600 when absent; a link or anything but a regular file is
  // refused) and locks it without waiting. Codes: 0; 33 another open file holds the lock; the
  // open's own codes otherwise.
  ErrorCode TryLock(const std::string& path);
  bool Held() const { return fd_ >= 0; }
  void Release();
  // Writes this process's id into the held lock file, so that another process refused the lock
  // can say who holds it.
  void WriteOwnerId();

 private:
  int fd_ = -1;
};

// The process id written into the lock file at path by its holder; 0 when none can be read.
long LockOwnerId(const std::string& path);

// The folder every process of this user reaches under the same name, whatever its environment
// (cron and systemd give no XDG_RUNTIME_DIR): /run/user/<uid> when it exists and belongs to the
// user, else "". The root /run/user is a system location (SystemRoots).
std::string UserRuntimeFolder();

}  // namespace zezivov::platform
