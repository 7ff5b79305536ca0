// The copy's block size and its pacing under the speed limit of the copying window.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/SyncProfileRun.h"
#include "settings/ProfileClock.h"

namespace zezivov {

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;
constexpr std::int64_t kSmallestBlock = 1024;
constexpr std::int64_t kDefaultBlock = 1048576;
constexpr double kSlowestLimit = 0.01;
constexpr double kFastestLimit = 10000;
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

// The run's block size; with the speed limit on, one second's worth of data, at least 1 kB.
std::int64_t tSyncProfileRun::CopyBlockSize() {
  std::int64_t size = CopyPhase.CopyBufferSize > 0 ? CopyPhase.CopyBufferSize : kDefaultBlock;
  CopyPhase.SpeedLimited = SpeedLimitOn();
  if (CopyPhase.SpeedLimited) {
    const double perSecond = SpeedLimitMBps * kBytesPerMegabyte;
    if (static_cast<double>(size) > perSecond) {
      size = std::max(kSmallestBlock, static_cast<std::int64_t>(perSecond));
    }
  }
  return size;
}

void tSyncProfileRun::PaceSpeedLimit(TDateTime now, std::int64_t done) {
  SpeedLimitMBps = std::clamp(SpeedLimitMBps, kSlowestLimit, kFastestLimit);
  const double elapsed = (now - CopyPhase.LastUpdate) * kSecondsPerDay;
  const double due = static_cast<double>(done - CopyPhase.BytesAtLastUpdate) /
                     kBytesPerMegabyte / SpeedLimitMBps;
  if (elapsed >= due) return;
  const double tenths = (due - elapsed) * 10;
  int steps = 1;
  double pauseMs = tenths * 100;
  if (tenths > 1) {
    steps = static_cast<int>(tenths);
    pauseMs = tenths * 100 / steps;
  }
  for (int i = 0; i < steps; ++i) {
    LetMessagesRun();
    std::this_thread::sleep_for(std::chrono::microseconds(std::llround(pauseMs * 1000)));
    LetMessagesRun();
    if (IsCanceled()) return;
  }
}

}  // namespace zezivov
