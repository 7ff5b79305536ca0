#pragma once
// A second process that holds a file open in a chosen way until it is let go, for tests of
// sharing and exclusive access. It reports whether its open succeeded through a pipe before the
// test goes on, so no test waits for it by time.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/FileHandle.h"

namespace zezivov::test {

class HoldingProcess {
 public:
  enum class Hold { kShared, kExclusiveRead, kReadWrite };

  HoldingProcess(const std::string& path, Hold hold) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      platform::FileHandle file;
      const platform::ShareMode share = hold == Hold::kShared ? platform::ShareMode::kShared
                                                              : platform::ShareMode::kExclusive;
      const platform::ErrorCode code =
          hold == Hold::kReadWrite ? file.OpenReadWrite(path) : file.OpenRead(path, share);
      const char answer = code == platform::kOk ? '1' : '0';
      if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
      char ignored;
      while (::read(release[0], &ignored, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    releaseFd_ = release[1];
    char answer = '0';
    holding_ = ::read(ready[0], &answer, 1) == 1 && answer == '1';
    ::close(ready[0]);
  }
  ~HoldingProcess() { LetGo(); }

  bool holding() const { return holding_; }
  void LetGo() {
    if (releaseFd_ >= 0) ::close(releaseFd_);
    releaseFd_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int releaseFd_ = -1;
  bool holding_ = false;
};

}  // namespace zezivov::test
