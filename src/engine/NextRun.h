#pragma once
// When a scheduled profile runs next: the one rule that the scheduler, the editor page and the
// profile lists share. Pure: it reads no clock and writes no field; the caller stores the answer
// in NextRun.
#include <optional>

#include "settings/ProfileSettings.h"

namespace zezivov {

// Who asks: the scheduler with the time just run, or a window with the shown NextRun. The daily
// kind keeps a margin of a tenth of a day only for the scheduler.
enum class NextRunCaller { kScheduler, kWindow };

// The next run at or after now + 15 seconds for a profile whose next run is t, by the schedule
// fields: the every-N-minutes and daily kinds of simplified scheduling, else t plus whole repeat
// intervals, on an allowed weekday. Intervals add as wall-clock days, hours and minutes, so the
// time of day stays. None when no allowed weekday can ever be reached (an interval of whole weeks
// from an excluded day): NextRun then stays as it was.
std::optional<TDateTime> ComputeNextRun(const tProfileSettings& settings, TDateTime t,
                                        NextRunCaller caller, TDateTime now);

// The same with now from ProfileNow().
std::optional<TDateTime> ComputeNextRun(const tProfileSettings& settings, TDateTime t,
                                        NextRunCaller caller);

// An auto-updating schedule never keeps a next run that has passed (before now + 15 seconds):
// such a NextRun is moved forward, as the editor does when it shows, reads or saves a profile.
void AdvancePassedNextRun(tProfileSettings& settings, TDateTime now);

// What checking "Next Run:" does to a profile: it is scheduled with Auto-Update, so that its
// next run moves forward instead of lying in the past.
void CheckNextRun(tProfileSettings& settings, TDateTime now);

}  // namespace zezivov
