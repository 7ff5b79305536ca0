/*
 * Keeps one process-wide clock in a function-local static. ProfileNow calls that clock when it is
 * set. Otherwise it converts the system clock to local time through the platform file-time
 * helpers.
 */
#include "settings/ProfileClock.h"

#include <chrono>

#include "platform/FileTime.h"

namespace zezivov {

namespace {

ProfileClock& Clock() {
  static ProfileClock clock;
  return clock;
}

TDateTime SystemLocalNow() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
  TDateTime local = 0;
  if (!platform::FileTimeToLocalDateTime(
          platform::FileTimeFromUnix(seconds.count(), nanos.count()), local)) {
    // If the local conversion fails, the result falls back to the whole Unix seconds, without the
    // sub-second part or the local offset.
    return UnixSecondsToDateTime(static_cast<double>(seconds.count()));
  }
  return local;
}

}  // namespace

TDateTime ProfileNow() { return Clock() ? Clock()() : SystemLocalNow(); }

void SetProfileClock(ProfileClock clock) { Clock() = std::move(clock); }

}  // namespace zezivov
