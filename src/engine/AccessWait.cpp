/*
 * Runs one wait for locked files in rounds. The first Round records the start time; each round
 * shows a header and then up to 30 ticks of 100 ms, stopping early once the display's cancel flag
 * is set. A later round past the limit asks the display to cancel instead of waiting. A clock can
 * be passed in; without one the steady clock is used.
 */
#include "engine/AccessWait.h"

#include <cstdio>

namespace zezivov {

namespace {
constexpr int kTicksPerRound = 30;
constexpr auto kTick = std::chrono::milliseconds(100);
}  // namespace

std::string WaitHeaderText(int noAccessCount) {
  return "Waiting For (Exclusive) Access To " + std::to_string(noAccessCount) + " File(s)";
}

std::string WaitTickText(std::chrono::seconds elapsed) {
  const long long total = elapsed.count();
  char buffer[64];
  // Example: 125 seconds gives "Waiting For  2m  5s".
  std::snprintf(buffer, sizeof buffer, "Waiting For %2lldm%3llds", total / 60, total % 60);
  return buffer;
}

AccessWait::AccessWait(Clock clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

std::chrono::steady_clock::duration AccessWait::Elapsed() const {
  return start_ ? clock_() - *start_ : std::chrono::steady_clock::duration::zero();
}

void AccessWait::Round(AccessWaitDisplay& display, int waitMinutes, int noAccessCount) {
  if (!start_) {
    start_ = clock_();
  } else if (Elapsed() > std::chrono::minutes(waitMinutes)) {
    display.RequestCancel();
    display.LetMessagesRun();
    return;
  }
  display.ShowWaitHeader(WaitHeaderText(noAccessCount), waitMinutes * 60);
  display.LetMessagesRun();
  for (int tick = 0; tick < kTicksPerRound; ++tick) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(Elapsed());
    display.ShowWaitTick(static_cast<int>(elapsed.count()), WaitTickText(elapsed));
    display.Pause(kTick);
    if (display.CancelFlagSet()) break;
  }
}

}  // namespace zezivov
