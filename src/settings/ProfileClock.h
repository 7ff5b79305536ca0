#pragma once
// "Now" for the profile model (age filters, LastModified, the NextRun fallback): the local
// date-time by default, replaceable so that tests never depend on the time of day.
#include <functional>

#include "base/DateTime.h"

namespace zezivov {

using ProfileClock = std::function<TDateTime()>;

TDateTime ProfileNow();
// An empty clock restores the system's local time.
void SetProfileClock(ProfileClock clock);

}  // namespace zezivov
