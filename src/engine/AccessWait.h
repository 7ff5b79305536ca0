#pragma once
// Waiting for locked files: the engine keeps the time on a monotonic clock, so neither midnight
// nor a clock change ends or lengthens the wait; the host only shows each round.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace zezivov {

// What a host shows while the engine waits; one round is 30 ticks of 100 ms.
class AccessWaitDisplay {
 public:
  virtual ~AccessWaitDisplay() = default;
  // "Waiting For (Exclusive) Access To N File(s)" with a bar of maxSeconds.
  virtual void ShowWaitHeader(const std::string& text, int maxSeconds) = 0;
  // The bar at elapsedSeconds and the line "Waiting For mm m ss s".
  virtual void ShowWaitTick(int elapsedSeconds, const std::string& text) = 0;
  // The user pressed Cancel in the copying window.
  virtual bool CancelFlagSet() = 0;
  virtual void RequestCancel() = 0;
  virtual void Pause(std::chrono::milliseconds duration) = 0;
  virtual void LetMessagesRun() = 0;
};

std::string WaitHeaderText(int noAccessCount);
std::string WaitTickText(std::chrono::seconds elapsed);

// One wait for access, from its first round to its end.
class AccessWait {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  explicit AccessWait(Clock clock = nullptr);

  // One round: the first always waits; a later one whose elapsed time exceeds waitMinutes only
  // requests cancellation.
  void Round(AccessWaitDisplay& display, int waitMinutes, int noAccessCount);
  bool Started() const { return start_.has_value(); }
  std::chrono::steady_clock::duration Elapsed() const;

 private:
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> start_;
};

}  // namespace zezivov
