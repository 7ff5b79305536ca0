// The copying window's overall progress and its caption: time elapsed and the estimate of the
// time remaining, held for one more update when it repeats so that the caption does not flicker.
#include <cmath>
#include <string>

#include "engine/SyncProfileRun.h"
#include "settings/ProfileClock.h"

namespace zezivov {

namespace {

constexpr double kSecondsPerDay = 86400.0;

void AppendTwoDigits(std::string& text, long long value) {
  text += static_cast<char>('0' + value / 10);
  text += static_cast<char>('0' + value % 10);
}

// "hh:mm:ss" of the part of seconds below one day; "" for a negative or unusable value. Made
// by hand: the caption is made again for every block copied.
std::string ClockText(double seconds) {
  if (!(seconds >= 0) || !std::isfinite(seconds)) return "";
  const auto whole = static_cast<long long>(std::fmod(seconds, kSecondsPerDay));
  std::string text;
  text.reserve(8);
  AppendTwoDigits(text, whole / 3600);
  text += ':';
  AppendTwoDigits(text, whole / 60 % 60);
  text += ':';
  AppendTwoDigits(text, whole % 60);
  return text;
}

// Whole seconds below one day, rounded up to 5 seconds up to a minute, else to 10 seconds.
std::string RemainingText(double seconds) {
  if (!(seconds >= 0) || !std::isfinite(seconds)) return "";
  long long whole = static_cast<long long>(std::fmod(seconds, kSecondsPerDay));
  const long long step = whole <= 60 ? 5 : 10;
  whole = (whole + step - 1) / step * step;
  return ClockText(static_cast<double>(whole));
}

}  // namespace

std::string tSyncProfileRun::TimeEstimateCaption(double elapsedSeconds, std::int64_t done) {
  std::string text = "Time Elapsed: " + ClockText(elapsedSeconds);
  if (done <= 0) return text;
  const double remaining = elapsedSeconds / static_cast<double>(done) *
                               static_cast<double>(Results.BytesTotal) -
                           elapsedSeconds + 0.99;
  const std::string estimate = RemainingText(remaining);
  const std::string& shown = Driver.EstimateNew != Driver.EstimateOld ? estimate : Driver.EstimateNew;
  text += "      Estimated Remaining: " + shown;
  Driver.EstimateOld = Driver.EstimateNew;
  Driver.EstimateNew = estimate;
  return text;
}

void tSyncProfileRun::UpdateTimeEstimate(std::int64_t bytesOfCurrentFile) {
  const std::int64_t done = Results.BytesAddedRight + Results.BytesAddedLeft + bytesOfCurrentFile;
  ShowTotalProgress(Results, done);
  const TDateTime now = ProfileNow();
  // Whole milliseconds, so that a date-time's rounding never costs a second.
  const double elapsed = std::round((now - Driver.StartClock) * kSecondsPerDay * 1000) / 1000;
  ShowElapsedTime(TimeEstimateCaption(elapsed, done));
  if (CopyPhase.SpeedLimited) PaceSpeedLimit(now, done);
  CopyPhase.LastUpdate = now;
  CopyPhase.BytesAtLastUpdate = done;
}

}  // namespace zezivov
