#include "engine/decide/TimeComparison.h"

namespace zezivov {

namespace {

std::uint64_t Distance(platform::FileTime a, platform::FileTime b) { return a > b ? a - b : b - a; }

}  // namespace

int CompareFileTimes(platform::FileTime a, platform::FileTime b) {
  if (a == b) return 0;
  // The local offset is a whole number of seconds and changes only at a whole second, so two
  // times share a second of local time exactly when they share a second of UTC. No conversion
  // is needed, so none can fail and make different seconds equal.
  if (a / kFileTimeUnitsPerSecond == b / kFileTimeUnitsPerSecond) return 0;
  return a > b ? 1 : -1;
}

std::uint64_t HourToleranceUnits(bool ignore2Secs) {
  return ignore2Secs ? kTwoSeconds : kFileTimeUnitsPerSecond - 1;
}

bool TimesMatch(platform::FileTime a, platform::FileTime b, bool ignore2Secs, bool ignore1Hour) {
  const std::uint64_t d = Distance(a, b);
  if (ignore2Secs && d <= kTwoSeconds) return true;
  if (ignore1Hour && Distance(d, kOneHour) <= HourToleranceUnits(ignore2Secs)) return true;
  return false;
}

}  // namespace zezivov
