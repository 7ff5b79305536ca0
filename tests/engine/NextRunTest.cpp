// ComputeNextRun with an injected now: the general, every-N-minutes and daily rules, weekdays,
// the inputs that would never end a stepping loop, and wall-clock results across DST changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "base/FormatSettings.h"
#include "engine/NextRun.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

// Builds a TDateTime from a date and a time of day; the milliseconds serve the case one
// millisecond before the earliest moment.
TDateTime At(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0) {
  return CombineDateAndTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, ms));
}

// Renders a result to the second, or as "none" when no run is found, so cases compare as text.
std::string Shown(std::optional<TDateTime> t) {
  return t ? FormatDateTime("yyyy-MM-dd hh:nn:ss", *t) : "none";
}

// 2024-03-15 is a Friday; the earliest next run is 10:30:15.
const TDateTime kNow = At(2024, 3, 15, 10, 30);

// Weekdays is a bit mask with Monday in bit 0 and Sunday in bit 6.
constexpr std::uint8_t kMonday = 0x01;
constexpr std::uint8_t kSunday = 0x40;

// The values a case varies: days, hours and minutes form the interval, and simplified selects the
// every-N-minutes or daily rule.
struct Schedule {
  int days = 0, hours = 0, minutes = 0;
  bool simplified = false;
  std::uint8_t weekdays = kAllWeekdays;
  TDateTime nextRun = 0;  // the field, for the daily rule's time of day
  TDateTime lastRun = 0;
};

// Scheduling, repeating and AutoUpdate are all on, so every case reaches the repeat rules.
tProfileSettings Settings(const Schedule& s) {
  tProfileSettings p;
  p.Scheduled = p.Repeat = p.AutoUpdate = true;
  p.RepeatDays = s.days;
  p.RepeatHours = s.hours;
  p.RepeatMinutes = s.minutes;
  p.UseSimplified = s.simplified;
  p.Weekdays = s.weekdays;
  p.NextRun = s.nextRun;
  p.LastRun = s.lastRun;
  return p;
}

// A case pairs the stored run t and the caller asking with the expected answer, in Shown's text.
struct Case {
  const char* name;
  Schedule schedule;
  TDateTime t;
  NextRunCaller caller;
  const char* expected;  // "none" when no run can be found
};

// The earliest moment is 15 s after kNow, at 10:30:15. For example, steps of 2:30 from midnight
// hit 10:00 and 12:30 on now's day; 10:00 is before 10:30:15, so 12:30 is the answer. A weekly
// step from a Friday stays on Fridays, so a Monday-only schedule can never be reached and the
// answer is "none", not an endless loop.
const Case kCases[] = {
    {"a past run moves by whole days and keeps its time",
     {.days = 1}, At(2024, 3, 12, 6, 45), NextRunCaller::kWindow, "2024-03-16 06:45:00"},
    {"a run later today stays today", {.days = 1}, At(2024, 3, 10, 11, 0),
     NextRunCaller::kWindow, "2024-03-15 11:00:00"},
    {"a future run is kept", {.days = 1}, At(2024, 5, 1, 8, 0), NextRunCaller::kWindow,
     "2024-05-01 08:00:00"},
    {"years of 2:30 intervals stay on their grid", {.hours = 2, .minutes = 30},
     At(2020, 1, 1, 0, 0), NextRunCaller::kScheduler, "2024-03-15 12:30:00"},
    {"a date before the epoch moves on the same line", {.days = 1}, At(1899, 12, 29, 6, 0),
     NextRunCaller::kWindow, "2024-03-16 06:00:00"},
    {"only Sunday: the next Sunday", {.days = 1, .weekdays = kSunday}, At(2024, 3, 14, 6, 0),
     NextRunCaller::kScheduler, "2024-03-17 06:00:00"},
    {"Weekdays 0x80 holds no day of the seven: every day", {.days = 1, .weekdays = 0x80},
     At(2024, 3, 14, 6, 0), NextRunCaller::kWindow, "2024-03-16 06:00:00"},
    {"a week's interval from an excluded day never reaches Monday",
     {.days = 7, .weekdays = kMonday}, At(2024, 3, 8, 6, 0), NextRunCaller::kScheduler, "none"},
    {"two weeks from a Monday stay on Mondays", {.days = 14, .weekdays = kMonday},
     At(2024, 3, 4, 6, 0), NextRunCaller::kScheduler, "2024-03-18 06:00:00"},
    {"interval 0: a millisecond before the earliest moment becomes it", {},
     At(2024, 3, 15, 10, 30, 14, 999), NextRunCaller::kScheduler, "2024-03-15 10:30:15"},
    {"interval 0: a past run becomes the earliest moment", {}, At(2001, 1, 1, 0, 0),
     NextRunCaller::kScheduler, "2024-03-15 10:30:15"},
    {"interval 0: a future run is kept", {}, At(2024, 3, 20, 9, 0), NextRunCaller::kWindow,
     "2024-03-20 09:00:00"},
    {"interval 0 on an excluded day: the next allowed day's start", {.weekdays = kSunday},
     At(2024, 3, 1, 0, 0), NextRunCaller::kScheduler, "2024-03-17 00:00:00"},
    {"every 10 minutes, shown long past: the earliest moment", {.minutes = 10, .simplified = true},
     At(2024, 3, 1, 8, 0), NextRunCaller::kWindow, "2024-03-15 10:30:15"},
    {"every 10 minutes, within the next 10: kept", {.minutes = 10, .simplified = true},
     At(2024, 3, 15, 10, 38), NextRunCaller::kWindow, "2024-03-15 10:38:00"},
    {"every 10 minutes, beyond the next 10: the earliest moment",
     {.minutes = 10, .simplified = true}, At(2024, 3, 15, 11, 0), NextRunCaller::kWindow,
     "2024-03-15 10:30:15"},
    {"every 10 minutes after a scheduled run: whole intervals", {.minutes = 10, .simplified = true},
     At(2024, 3, 15, 10, 20), NextRunCaller::kScheduler, "2024-03-15 10:40:00"},
    {"every minute only on Sunday: steps minute by minute to Sunday",
     {.minutes = 1, .simplified = true, .weekdays = kSunday}, At(2024, 3, 15, 10, 0),
     NextRunCaller::kWindow, "2024-03-17 00:00:15"},
    {"daily at 02:30, passed today: tomorrow",
     {.days = 1, .simplified = true, .nextRun = At(2024, 3, 1, 2, 30)}, At(2024, 3, 1, 2, 30),
     NextRunCaller::kWindow, "2024-03-16 02:30:00"},
    {"daily at 12:00 from the window: today",
     {.days = 1, .simplified = true, .nextRun = At(2024, 3, 1, 12, 0)}, At(2024, 3, 1, 12, 0),
     NextRunCaller::kWindow, "2024-03-15 12:00:00"},
    {"daily at 12:00 from the scheduler, 1.5 hours ahead: one more day",
     {.days = 1, .simplified = true, .nextRun = At(2024, 3, 1, 12, 0)}, At(2024, 3, 14, 12, 0),
     NextRunCaller::kScheduler, "2024-03-16 12:00:00"},
    {"daily at 12:00 that ran today at 12:00: tomorrow",
     {.days = 1, .simplified = true, .nextRun = At(2024, 3, 1, 12, 0),
      .lastRun = At(2024, 3, 15, 12, 0)},
     At(2024, 3, 1, 12, 0), NextRunCaller::kWindow, "2024-03-16 12:00:00"},
    {"daily at 10:30, less than a minute past: the earliest moment",
     {.days = 1, .simplified = true, .nextRun = At(2024, 3, 1, 10, 30)}, At(2024, 3, 1, 10, 30),
     NextRunCaller::kWindow, "2024-03-15 10:30:15"},
    {"daily on Sundays only: Sunday at its time",
     {.days = 1, .simplified = true, .weekdays = kSunday, .nextRun = At(2024, 3, 1, 12, 0)},
     At(2024, 3, 1, 12, 0), NextRunCaller::kWindow, "2024-03-17 12:00:00"},
};

TEST(NextRunTest, RulesAndTheirEdges) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // ComputeNextRun takes kNow as its now, so the results do not depend on the clock.
    EXPECT_EQ(Shown(ComputeNextRun(Settings(c.schedule), c.t, c.caller, kNow)), c.expected);
  }
}

// The same wall-clock answers on the days Berlin changes its clocks (30 March and 26 October
// 2025) as on an ordinary day: a daily 02:30 stays 02:30, six hours stay six wall-clock hours.
TEST(NextRunTest, DaylightSavingChangesKeepTheWallClock) {
  // Every time in this test is a Berlin wall-clock time.
  test::TimeZone berlin("Europe/Berlin");
  struct Shape {
    Schedule schedule;
    double tOffset;    // days from the day's start
    double nowOffset;  // days from the day's start
    NextRunCaller caller;
    double expectedOffset;
  };
  // TDateTime counts days, so h is one hour as a fraction of a day.
  const double h = 1.0 / 24;
  // For example, six hours from 18:00 the evening before must give 06:00, even on a night that
  // lost or gained an hour; hourly from midnight with now at 02:15 must give 03:00.
  const Shape shapes[] = {
      {{.days = 1}, -1 + 2.5 * h, 1 * h, NextRunCaller::kScheduler, 2.5 * h},
      {{.hours = 6}, -6 * h, 1 * h, NextRunCaller::kScheduler, 6 * h},
      {{.hours = 1}, 0, 2.25 * h, NextRunCaller::kScheduler, 3 * h},
      {{.days = 1, .simplified = true}, -1 + 2.5 * h, 1 * h, NextRunCaller::kWindow, 2.5 * h},
  };
  // An ordinary day first, then the two change days, each with the same offsets, so any difference
  // is due to the clock change.
  const TDateTime days[] = {EncodeDate(2025, 3, 12), EncodeDate(2025, 3, 30),
                            EncodeDate(2025, 10, 26)};
  for (const Shape& shape : shapes) {
    for (TDateTime day : days) {
      Schedule schedule = shape.schedule;
      // The field is set as well, since the daily rule reads its time of day from NextRun.
      schedule.nextRun = day + shape.tOffset;
      const std::optional<TDateTime> next = ComputeNextRun(
          Settings(schedule), day + shape.tOffset, shape.caller, day + shape.nowOffset);
      SCOPED_TRACE(FormatDateTime("yyyy-MM-dd", day));
      ASSERT_TRUE(next.has_value());
      EXPECT_EQ(Shown(next), Shown(day + shape.expectedOffset));
    }
  }
}

}  // namespace
}  // namespace zezivov
