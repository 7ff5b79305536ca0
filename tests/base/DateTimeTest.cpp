// The date-time form: days since 1899-12-30 as a double, to calendar fields and back, for any
// double a hand-edited store or a computation can produce.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "base/DateTime.h"
#include "base/FormatSettings.h"

namespace zezivov {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(DateTime, EncodesAroundTheEpochAndBeforeIt) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2199, 12, 31), 109574.0);
  TDateTime v = 0;
  ASSERT_TRUE(TryEncodeDateTime({1899, 12, 29, 6, 0, 0, 0}, v));
  EXPECT_EQ(v, -1.25);
  DateTimeParts p = DecodeDateTime(v);
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.hour, 6);
  EXPECT_EQ(DayOfWeekMondayFirst(EncodeDate(2026, 12, 14)), 0);  // a Monday
}

TEST(DateTime, EveryDoubleDecodesToAValidMoment) {
  const double values[] = {kNaN,     kInf,      -kInf,       1e300,          -1e300,
                           DBL_MAX,  -DBL_MAX,  1e19,        -1e19,          9.3e18,
                           -9.3e18,  2958466.0, 2958465.9999999999, -693594.0, -693593.9999999999,
                           -0.0,     DBL_TRUE_MIN, -1e-300,   1e9,            -1e8};
  for (double value : values) {
    SCOPED_TRACE(value);
    const DateTimeParts p = DecodeDateTime(value);
    EXPECT_TRUE(IsValidDate(p.year, p.month, p.day)) << p.year << "-" << p.month << "-" << p.day;
    EXPECT_TRUE(p.hour >= 0 && p.hour <= 23 && p.minute >= 0 && p.minute <= 59);
    EXPECT_TRUE(p.second >= 0 && p.second <= 59 && p.millisecond >= 0 && p.millisecond <= 999);
    const int weekday = DayOfWeekMondayFirst(value);
    EXPECT_TRUE(weekday >= 0 && weekday <= 6) << weekday;
    EXPECT_EQ(FormatDateTime("yyyy-MM-dd hh:nn:ss dddd MMMM", value).size() >= 30, true);
  }
}

// The text of a moment, to the millisecond.
std::string Text(TDateTime value) { return FormatDateTime("yyyy-MM-dd hh:nn:ss.zzz", value); }

TEST(DateTime, ValuesBeyondTheCalendarReadAsItsEnds) {
  EXPECT_EQ(Text(kNaN), "1899-12-30 00:00:00.000");
  for (double after : {kInf, 1e300, 2958466.0, 2958465.9999999995}) {
    EXPECT_EQ(Text(after), "9999-12-31 23:59:59.999") << after;
  }
  for (double before : {-kInf, -1e300, -693594.0}) {
    EXPECT_EQ(Text(before), "0001-01-01 00:00:00.000") << before;
  }
  EXPECT_EQ(EncodeDate(1, 1, 1), kFirstDateTimeDay);
  EXPECT_EQ(EncodeDate(9999, 12, 31), kLastDateTimeDay);
}

TEST(DateTime, RangeTestAcceptsEveryMomentOfTheCalendarOnly) {
  for (double inside : {0.0, -0.0, kFirstDateTimeDay, kFirstDateTimeDay - 0.999, kLastDateTimeDay,
                        kLastDateTimeDay + 0.999, 45000.5}) {
    EXPECT_TRUE(IsDateTimeInRange(inside)) << inside;
  }
  for (double outside : {kNaN, kInf, -kInf, kFirstDateTimeDay - 1, kLastDateTimeDay + 1, 1e19,
                         -1e19}) {
    EXPECT_FALSE(IsDateTimeInRange(outside)) << outside;
  }
}

TEST(DateTime, BeforeTheEpochTheTimeCountsForwardFromTheDaysStart) {
  const TDateTime lastSecond = CombineDateAndTime(EncodeDate(1899, 12, 29), EncodeTime(23, 59, 59));
  EXPECT_EQ(Text(lastSecond), "1899-12-29 23:59:59.000");
  EXPECT_EQ(Text(CombineDateAndTime(EncodeDate(1, 1, 1), EncodeTime(12, 0, 0))),
            "0001-01-01 12:00:00.000");
  EXPECT_EQ(CombineDateAndTime(EncodeDate(1900, 1, 1), 0.25), 2.25);
  // A time that rounds to midnight moves on to the next day, before the epoch too.
  EXPECT_EQ(Text(-1.9999999999), "1899-12-30 00:00:00.000");
  EXPECT_EQ(Text(-0.9999999999), "1899-12-31 00:00:00.000");
  EXPECT_EQ(Text(-693593.9999999999), "0001-01-02 00:00:00.000");
  EXPECT_EQ(Text(1.9999999999), "1900-01-01 00:00:00.000");
  // The day of a moment is the day its text shows.
  EXPECT_EQ(DayOfWeekMondayFirst(-1.25), 4);  // Friday 1899-12-29 06:00
  EXPECT_EQ(DayOfWeekMondayFirst(-0.5), 5);   // Saturday 1899-12-30 12:00
  EXPECT_EQ(DayOfWeekMondayFirst(kNaN), 5);
}

}  // namespace
}  // namespace zezivov
