/*
 * Converts between the day-count date-time form and calendar fields, going through day numbers
 * counted from 1970-01-01 and shifted by 25569 to the form's 1899-12-30 zero. Encoding checks the
 * fields and then adds the date and the time. Decoding first splits a value into a whole day and
 * rounded milliseconds, clamped to the calendar, and then derives the fields.
 */
#include "base/DateTime.h"

#include <cmath>

namespace zezivov {

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;
// Days from 1970-01-01 back to 1899-12-30.
constexpr double kUnixEpochDays = 25569.0;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12; IsValidDate checks it before calling here.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
long long DaysFromCivil(int y, int m, int d) {
  // January and February count in the year before, so each year runs from March and a leap day
  // falls at its end. 146097 is the number of days in one 400-year era, and 719468 moves the count
  // from 0000-03-01 to 1970-01-01, so 1970-01-01 gives 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// A value as its whole day (days since 1899-12-30, counted towards zero) and the milliseconds
// into that day, rounded to the millisecond and kept inside the calendar.
struct DayAndTime {
  long long day = 0;
  long long ms = 0;
};

DayAndTime SplitDateTime(TDateTime value) {
  constexpr long long kDayMs = static_cast<long long>(kMillisecondsPerDay);
  constexpr long long kFirstDay = static_cast<long long>(kFirstDateTimeDay);
  constexpr long long kLastDay = static_cast<long long>(kLastDateTimeDay);
  if (std::isnan(value)) return {};
  // Values past the calendar clamp to its first moment or its last millisecond; NaN, above, gives
  // day 0 at midnight.
  if (value <= kFirstDateTimeDay - 1) return {kFirstDay, 0};
  if (value >= kLastDateTimeDay + 1) return {kLastDay, kDayMs - 1};
  const double whole = std::trunc(value);
  DayAndTime split{static_cast<long long>(whole),
                   std::llround(std::fabs(value - whole) * kMillisecondsPerDay)};
  // For example, 1.9999999999 rounds to 86400000 ms and becomes day 2 at 0 ms.
  if (split.ms >= kDayMs) {
    // Rounded up to midnight: the start of the following day (day numbers grow forward on both
    // sides of the epoch), except at the calendar's end.
    if (split.day == kLastDay) {
      split.ms = kDayMs - 1;
    } else {
      ++split.day;
      split.ms -= kDayMs;
    }
  }
  return split;
}

}  // namespace

bool IsDateTimeInRange(TDateTime value) {
  // The strict comparisons make NaN false, and every time on the first and the last day counts as
  // inside.
  return value > kFirstDateTimeDay - 1 && value < kLastDateTimeDay + 1;
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

TDateTime EncodeDate(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, month, day)) + kUnixEpochDays;
}

// For example, 12:00 gives 43200000 / 86400000 = 0.5.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  return ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 / kMillisecondsPerDay +
         millisecond / kMillisecondsPerDay;
}

bool TryEncodeDateTime(const DateTimeParts& p, TDateTime& value) {
  if (!IsValidDate(p.year, p.month, p.day)) return false;
  if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 ||
      p.second > 59 || p.millisecond < 0 || p.millisecond > 999) {
    return false;
  }
  const TDateTime date = EncodeDate(p.year, p.month, p.day);
  const TDateTime time = EncodeTime(p.hour, p.minute, p.second, p.millisecond);
  // For example, 1899-12-29 (-1.0) with 06:00 (0.25) gives -1.25.
  value = CombineDateAndTime(date, time);
  return true;
}

TDateTime CombineDateAndTime(TDateTime date, TDateTime time) {
  return date >= 0 ? date + time : date - time;
}

DateTimeParts DecodeDateTime(TDateTime value) {
  DateTimeParts parts;
  const DayAndTime split = SplitDateTime(value);
  const long long ms = split.ms;
  CivilFromDays(split.day - static_cast<long long>(kUnixEpochDays), parts.year, parts.month,
                parts.day);
  parts.millisecond = static_cast<int>(ms % 1000);
  // ms stays below one day, so the hour stays 0 to 23; for example, 45296789 ms is 12:34:56.789.
  long long seconds = ms / 1000;
  parts.second = static_cast<int>(seconds % 60);
  parts.minute = static_cast<int>((seconds / 60) % 60);
  parts.hour = static_cast<int>(seconds / 3600);
  return parts;
}

int DayOfWeekMondayFirst(TDateTime value) {
  // 1899-12-30 was a Saturday (index 5 when Monday is 0).
  const long long days = SplitDateTime(value).day;
  // The added 7 turns a negative remainder positive: day -6 gives (-1 + 7) % 7 = 6, Sunday.
  return static_cast<int>(((days + 5) % 7 + 7) % 7);
}

// There are 86400 seconds per day, so 0 seconds gives 25569.0, which is 1970-01-01 00:00.
TDateTime UnixSecondsToDateTime(double seconds) { return seconds / 86400.0 + kUnixEpochDays; }

double DateTimeToUnixSeconds(TDateTime value) { return (value - kUnixEpochDays) * 86400.0; }

}  // namespace zezivov
