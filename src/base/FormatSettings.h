#pragma once
// The machine's date, time and number formats, held in one replaceable object. The program sets
// it from the process locale at start (platform layer); tests set it explicitly.
// Patterns use the letters d dd ddd dddd M MM MMM MMMM yy yyyy h hh n nn s ss z zzz and "AM/PM";
// any other character, and text in double or single quotes, is literal.
#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace zezivov {

struct FormatSettings {
  std::string shortDateFormat = "MM/dd/yy";
  std::string longTimeFormat = "hh:nn:ss";
  char decimalSeparator = '.';
  char thousandSeparator = ',';
};

const FormatSettings& CurrentFormats();
void SetCurrentFormats(const FormatSettings& formats);

// Formats value by pattern (English month and day names).
std::string FormatDateTime(std::string_view pattern, TDateTime value);

// Reads a date, a time, or both, in the order pattern gives its fields. Numbers may have fewer
// digits than the pattern shows; a year of one or two digits means 1950 to 2049, one of three or
// four digits is taken as written. Fields the pattern lacks stay at their zero value
// (1899-12-30, 00:00:00). False when the text does not fit.
bool ParseDateTime(std::string_view text, std::string_view pattern, TDateTime& value);

// A date format with its first "MMM" shortened by one letter, so month names become numbers
// (MMM -> MM) or short names (MMMM -> MMM); unchanged when there is no "MMM" (any case).
std::string MonthNumberFormat(std::string_view dateFormat);

// Fixed-form stored texts: "yyyy-MM-dd" and "hh:nn:ss", the same under every locale.
std::string StoredDateText(TDateTime date);
std::string StoredTimeText(TDateTime time);
// Reads the fixed form first, then the machine's short date format (with its "MMM" shortened).
bool ParseStoredDate(std::string_view text, TDateTime& date);
// Reads the fixed form first, then the machine's long time format.
bool ParseStoredTime(std::string_view text, TDateTime& time);

}  // namespace zezivov
