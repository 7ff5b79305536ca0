#pragma once
// Date-time values keep the classic form: days since 30 December 1899 as a double, the fraction
// being the time of day. These helpers convert between that form and calendar fields.
#include <cstdint>

namespace zezivov {

using TDateTime = double;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The calendar this form covers: 0001-01-01 to 9999-12-31, as whole days.
inline constexpr TDateTime kFirstDateTimeDay = -693593.0;
inline constexpr TDateTime kLastDateTimeDay = 2958465.0;

// False when a field is out of range (year 0 or 10000, month 13, 30 February, hour 24, ...).
bool IsValidDate(int year, int month, int day);
// True when value is a moment of that calendar (false for NaN and infinities).
bool IsDateTimeInRange(TDateTime value);
bool TryEncodeDateTime(const DateTimeParts& parts, TDateTime& value);
TDateTime EncodeDate(int year, int month, int day);  // the date must be valid
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
// A whole day plus a time of day. Before the epoch the fraction counts forward from the day's
// start as the whole part counts back, so the time is subtracted there.
TDateTime CombineDateAndTime(TDateTime date, TDateTime time);
// Any double: NaN reads as 1899-12-30 00:00, values beyond the calendar as its first or last
// moment.
DateTimeParts DecodeDateTime(TDateTime value);

// Day of the week of a date-time: 0 Monday ... 6 Sunday.
int DayOfWeekMondayFirst(TDateTime value);

// Unix seconds (UTC) to and from the date-time form, without time zone conversion.
TDateTime UnixSecondsToDateTime(double seconds);
double DateTimeToUnixSeconds(TDateTime value);

}  // namespace zezivov
