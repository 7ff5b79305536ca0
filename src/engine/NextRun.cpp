#include "engine/NextRun.h"

#include <algorithm>
#include <cstdint>

#include "settings/ProfileClock.h"

namespace zezivov {

namespace {

constexpr std::int64_t kMsPerMinute = 60000;
constexpr std::int64_t kMsPerDay = 1440 * kMsPerMinute;
// A next run is at least this far ahead of now.
constexpr std::int64_t kLeadMs = 15000;
// A daily time that passed less than a minute before that lead runs at once.
constexpr std::int64_t kDailyGraceMs = 60000;
// The scheduler moves a daily time that is less than a tenth of a day ahead to the next day.
constexpr std::int64_t kSchedulerDailyMarginMs = kMsPerDay / 10;
// A week of minutes: after that many intervals of whole minutes the weekdays repeat.
constexpr int kMaxWeekdaySteps = 10080;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Moments as whole milliseconds on a straight line of wall-clock time: before the epoch the
// double's fraction counts forward from the day's start while its whole part counts back, so
// the doubles themselves cannot be added there, and a double cannot count milliseconds exactly.
std::int64_t ToLine(TDateTime moment) {
  const DateTimeParts p = DecodeDateTime(moment);
  const auto day = static_cast<std::int64_t>(EncodeDate(p.year, p.month, p.day));
  return day * kMsPerDay + ((p.hour * 60 + p.minute) * 60 + p.second) * 1000 + p.millisecond;
}

TDateTime FromLine(std::int64_t ms) {
  const std::int64_t day = FloorDiv(ms, kMsPerDay);
  const auto timeOfDay = static_cast<double>(ms - day * kMsPerDay) / kMsPerDay;
  return CombineDateAndTime(static_cast<double>(day), timeOfDay);
}

std::int64_t DayStart(std::int64_t ms) { return FloorDiv(ms, kMsPerDay) * kMsPerDay; }

// The calendar's last millisecond: nothing is scheduled beyond it.
std::int64_t LastMoment() { return ToLine(kLastDateTimeDay) + kMsPerDay - 1; }

bool DayAllowed(const tProfileSettings& s, std::int64_t ms) {
  return s.WeekdayAllowed(static_cast<double>(FloorDiv(ms, kMsPerDay)));
}

// The repeat interval as wall-clock time.
std::int64_t IntervalMs(const tProfileSettings& s) {
  const std::int64_t minutes =
      (static_cast<std::int64_t>(s.RepeatDays) * 24 + s.RepeatHours) * 60 + s.RepeatMinutes;
  return minutes * kMsPerMinute;
}

bool EveryNMinutes(const tProfileSettings& s) {
  return s.UseSimplified && s.RepeatDays == 0 && s.RepeatHours == 0 && s.RepeatMinutes > 0;
}

bool Daily(const tProfileSettings& s) {
  return s.UseSimplified && s.RepeatDays == 1 && s.RepeatHours == 0 && s.RepeatMinutes == 0;
}

// Today at NextRun's time of day; a day later when it ran at or after that time already, and
// for the scheduler when less than a tenth of a day is left.
std::int64_t DailyTime(const tProfileSettings& s, std::int64_t now, NextRunCaller caller) {
  const std::int64_t nextRun = ToLine(s.NextRun);
  std::int64_t t = DayStart(now) + (nextRun - DayStart(nextRun));
  if (t <= ToLine(s.LastRun)) t += kMsPerDay;
  if (caller == NextRunCaller::kScheduler && t - now < kSchedulerDailyMarginMs) t += kMsPerDay;
  return t;
}

// Without an interval there is nothing to step by: the earliest moment, or the start of the
// next allowed day.
std::optional<std::int64_t> WithoutInterval(const tProfileSettings& s, std::int64_t t,
                                            std::int64_t earliest) {
  t = std::max(t, earliest);
  for (int day = 0; day < 7 && !DayAllowed(s, t); ++day) t = DayStart(t) + kMsPerDay;
  return t;
}

// t plus the fewest whole intervals that reach earliest, then more while the day is excluded.
std::optional<std::int64_t> ByIntervals(const tProfileSettings& s, std::int64_t t,
                                        std::int64_t interval, std::int64_t earliest) {
  if (t < earliest) t += (earliest - t + interval - 1) / interval * interval;
  for (int step = 0; !DayAllowed(s, t); ++step) {
    if (step == kMaxWeekdaySteps || t > LastMoment()) return std::nullopt;
    t += interval;
  }
  return t;
}

}  // namespace

std::optional<TDateTime> ComputeNextRun(const tProfileSettings& s, TDateTime t,
                                        NextRunCaller caller, TDateTime now) {
  const std::int64_t nowMs = ToLine(now);
  const std::int64_t earliest = nowMs + kLeadMs;
  std::int64_t next = ToLine(t);
  if (caller == NextRunCaller::kWindow && EveryNMinutes(s)) {
    if (next < earliest || next > earliest + s.RepeatMinutes * kMsPerMinute) next = earliest;
    if (DayAllowed(s, next)) return FromLine(next);
  }
  if (Daily(s)) {
    next = DailyTime(s, nowMs, caller);
    if (DayAllowed(s, next)) {
      if (next >= earliest) return FromLine(next);
      if (next + kDailyGraceMs >= earliest) return FromLine(earliest);
    }
  }
  const std::int64_t interval = IntervalMs(s);
  const std::optional<std::int64_t> found = interval > 0 ? ByIntervals(s, next, interval, earliest)
                                                         : WithoutInterval(s, next, earliest);
  if (!found || *found > LastMoment()) return std::nullopt;
  return FromLine(*found);
}

std::optional<TDateTime> ComputeNextRun(const tProfileSettings& settings, TDateTime t,
                                        NextRunCaller caller) {
  return ComputeNextRun(settings, t, caller, ProfileNow());
}

void AdvancePassedNextRun(tProfileSettings& settings, TDateTime now) {
  if (!settings.Scheduled || !settings.AutoUpdate) return;
  if (settings.NextRun >= now + static_cast<double>(kLeadMs) / kMsPerDay) return;
  if (const auto next = ComputeNextRun(settings, settings.NextRun, NextRunCaller::kWindow, now)) {
    settings.NextRun = *next;
  }
}

void CheckNextRun(tProfileSettings& settings, TDateTime now) {
  settings.Scheduled = true;
  settings.AutoUpdate = true;
  AdvancePassedNextRun(settings, now);
}

}  // namespace zezivov
