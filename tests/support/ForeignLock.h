#pragma once
// A process lock held by another process (a forked child) until the object goes: how a test
// shows what the program does while another program runs a profile or a scheduler.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/ProcessLock.h"

namespace zezivov::test {

class ForeignLock {
 public:
  explicit ForeignLock(const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(release_[1]);  // the parent's close must end the read below
      platform::ProcessLock lock;
      const char answer = lock.TryLock(path) == platform::kOk ? 'y' : 'n';
      (void)!::write(ready[1], &answer, 1);
      char ignored;
      (void)!::read(release_[0], &ignored, 1);
      ::_exit(0);
    }
    ::close(release_[0]);
    char answer = 0;
    held_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~ForeignLock() { Release(); }
  ForeignLock(const ForeignLock&) = delete;
  ForeignLock& operator=(const ForeignLock&) = delete;

  bool held() const { return held_; }
  // Lets the child go and waits for it.
  void Release() {
    if (child_ <= 0) return;
    ::close(release_[1]);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    held_ = false;
  }

 private:
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
  bool held_ = false;
};

}  // namespace zezivov::test
