/*
 * Checks AccessWait against RecordingWait, a display whose clock, pauses and cancel flag belong to
 * the test. Each Round shows a header with the limit, then ticks with the waited time, pausing
 * between them. The first round runs its ticks whatever the limit; a later round asks for a cancel
 * once the limit is passed, and a set cancel flag ends a round early.
 */
#include <gtest/gtest.h>

#include "engine/AccessWait.h"

namespace zezivov {
namespace {

using namespace std::chrono_literals;

// Pausing advances a clock owned by the test; nothing really sleeps.
class RecordingWait : public AccessWaitDisplay {
 public:
  std::chrono::steady_clock::time_point now{1h};
  std::vector<std::string> lines;
  int cancelRequests = 0;
  // -1 never sets the cancel flag; otherwise the flag is set from that tick count on.
  int cancelAfterTicks = -1;
  int ticks = 0;

  void ShowWaitHeader(const std::string& text, int maxSeconds) override {
    lines.push_back(text + " /" + std::to_string(maxSeconds));
  }
  void ShowWaitTick(int, const std::string& text) override {
    lines.push_back(text);
    ++ticks;
  }
  bool CancelFlagSet() override { return cancelAfterTicks >= 0 && ticks >= cancelAfterTicks; }
  void RequestCancel() override { ++cancelRequests; }
  void Pause(std::chrono::milliseconds d) override { now += d; }
  void LetMessagesRun() override {}
};

TEST(AccessWait, FirstRoundAlwaysWaitsAndALaterOneOnlyCancelsWhenTimeIsUp) {
  RecordingWait display;
  AccessWait wait([&] { return display.now; });
  // A limit of 0 still gets a full first round of 30 ticks, and the second round asks for a cancel
  // without showing a tick.
  wait.Round(display, 0, 2);
  EXPECT_EQ(display.lines.front(), "Waiting For (Exclusive) Access To 2 File(s) /0");
  EXPECT_EQ(display.ticks, 30);
  EXPECT_EQ(display.lines.back(), "Waiting For  0m  2s");
  wait.Round(display, 0, 2);
  EXPECT_EQ(display.cancelRequests, 1);
  EXPECT_EQ(display.ticks, 30);
}

TEST(AccessWait, CountsOnAMonotonicClockAcrossLongWaits) {
  RecordingWait display;
  AccessWait wait([&] { return display.now; });
  wait.Round(display, 1500, 1);
  display.now += 25h;  // past midnight and past a day
  wait.Round(display, 1500, 1);
  EXPECT_EQ(display.cancelRequests, 1);
  // Minutes are not folded into hours: 25 × 3600 + 61 seconds shows as 1501 minutes and 1 second.
  EXPECT_EQ(WaitTickText(std::chrono::seconds(25 * 3600 + 61)), "Waiting For 1501m  1s");
}

TEST(AccessWait, StaysWithinTheLimitAndStopsARoundOnCancel) {
  RecordingWait display;
  AccessWait wait([&] { return display.now; });
  wait.Round(display, 1, 1);
  display.now += 50s;
  // 50 s on, the limit of 1 is not passed, so the second round runs. The flag set 5 ticks into it
  // ends the round at 35 ticks in all, and no cancel is requested.
  display.cancelAfterTicks = display.ticks + 5;
  wait.Round(display, 1, 1);
  EXPECT_EQ(display.cancelRequests, 0);
  EXPECT_EQ(display.ticks, 35);
}

}  // namespace
}  // namespace zezivov
