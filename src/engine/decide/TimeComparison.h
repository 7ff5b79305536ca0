#pragma once
// How two file times compare: which is later, and whether they are equal within the profile's
// tolerances (two seconds for file systems that keep even seconds only, one hour for clocks
// that moved with daylight saving time).
#include <cstdint>

#include "platform/FileTime.h"

namespace zezivov {

inline constexpr std::uint64_t kFileTimeUnitsPerSecond = 10000000ULL;
// The two tolerances, in file-time units; the move index searches with the same ones.
inline constexpr std::uint64_t kTwoSeconds = 2 * kFileTimeUnitsPerSecond;
inline constexpr std::uint64_t kOneHour = 3600 * kFileTimeUnitsPerSecond;

// 0 when both times fall into the same second, else 1 when a is later and -1 when b is.
int CompareFileTimes(platform::FileTime a, platform::FileTime b);

// True when the real distance of a and b is within the tolerances: with ignore2Secs up to two
// seconds; with ignore1Hour one hour give or take two seconds (ignore2Secs) or less than one
// second (without). Dates count: the same time of day on another day never matches.
bool TimesMatch(platform::FileTime a, platform::FileTime b, bool ignore2Secs, bool ignore1Hour);

// The time test of a move partner: exactly equal, or matching within the tolerances.
inline bool MoveTimesMatch(platform::FileTime a, platform::FileTime b, bool ignore2Secs,
                           bool ignore1Hour) {
  return a == b || TimesMatch(a, b, ignore2Secs, ignore1Hour);
}

// The distances TimesMatch accepts around one hour, in units either side of it.
std::uint64_t HourToleranceUnits(bool ignore2Secs);

}  // namespace zezivov
