// EncodeOptions and DecodeOptions of tSyncProfileBase: the option string, column by column, as
// the profile field table lays it out.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/FormatSettings.h"
#include "base/Text.h"
#include "settings/OptionColumns.h"
#include "settings/ProfileFields.h"
#include "settings/ProfileClock.h"
#include "settings/Scramble.h"
#include "settings/SyncProfileBase.h"
#include "settings/StoredFlags.h"

namespace zezivov {

namespace {

constexpr size_t kSecretLength = 15;
constexpr TDateTime kOldMaxDateFraction = 0.9999999;

// ---- encoding -------------------------------------------------------------------------------

std::string PadRight(std::string text, size_t width) {
  text = CutAtCharBoundary(text, width);
  text.resize(width, ' ');
  return text;
}

std::string PadLeft(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The largest and smallest whole numbers that fit width characters.
std::int64_t WidthMaximum(size_t width) {
  std::int64_t max = 1;
  for (size_t i = 0; i < width && max < INT64_MAX / 10; ++i) max *= 10;
  return max - 1;
}
std::int64_t WidthMinimum(size_t width) { return width <= 1 ? 0 : -WidthMaximum(width - 1); }

// Input refuses numbers that do not fit; this clamp is the last guard that keeps every later
// column in place whatever a caller put into a field.
std::int64_t FitWidth(std::int64_t value, size_t width) {
  return std::clamp(value, WidthMinimum(width), WidthMaximum(width));
}

// Fixed decimals with the machine's separator; NaN and infinities are written as 0; "" when the
// value is too large for any column.
std::string RealText(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                              decimals);
  if (result.ec != std::errc()) return "";
  std::string text(buffer, result.ptr);
  size_t point = text.find('.');
  if (point != std::string::npos) text[point] = CurrentFormats().decimalSeparator;
  return text;
}

// The widest number a real column holds, all nines, with the given sign.
std::string WidestRealText(bool negative, size_t width, int decimals) {
  const size_t fractionWidth = decimals > 0 ? static_cast<size_t>(decimals) + 1 : 0;
  std::string text = negative ? "-" : "";
  text += std::string(width - fractionWidth - text.size(), '9');
  if (decimals > 0) {
    text += CurrentFormats().decimalSeparator;
    text.append(static_cast<size_t>(decimals), '9');
  }
  return text;
}

// A value beyond the column is clamped on the text: as a double, 10^9 - 10^-10 is 10^9, one
// character too wide.
std::string EncodeReal(double value, size_t width, int decimals) {
  std::string text = RealText(value, decimals);
  if (text.empty() || text.size() > width) text = WidestRealText(value < 0, width, decimals);
  return PadLeft(text, width);
}

// A NextRun outside the calendar has no date text: it is written blank, which reads back as an
// unreadable NextRun does.
std::string EncodeNextRun(const OptionColumn& c, TDateTime nextRun) {
  if (!IsDateTimeInRange(nextRun)) return std::string(c.width, ' ');
  return PadRight(c.kind == ColumnKind::kNextRunDate ? StoredDateText(nextRun)
                                                     : StoredTimeText(nextRun),
                  c.width);
}

std::string EncodeColumn(const OptionColumn& c, const tProfileSettings& s) {
  char buffer[32];
  switch (c.kind) {
    case ColumnKind::kText:
    case ColumnKind::kMaskText:
      return PadRight(std::get<FieldPtr<std::string>>(c.field).Of(s), c.width);
    case ColumnKind::kFlag: return StoredFlagText(std::get<FieldPtr<bool>>(c.field).Of(s));
    case ColumnKind::kBlank: return std::string(c.width, ' ');
    case ColumnKind::kNumber:
      return PadLeft(std::to_string(FitWidth(std::get<FieldPtr<std::int32_t>>(c.field).Of(s),
                                             c.width)),
                     c.width);
    case ColumnKind::kInt64:
      return PadRight(
          std::to_string(FitWidth(std::get<FieldPtr<std::int64_t>>(c.field).Of(s), c.width)),
          c.width);
    case ColumnKind::kSerial64:
      return PadRight(std::to_string(std::get<FieldPtr<std::uint32_t>>(c.field).Of(s)), c.width);
    case ColumnKind::kReal:
      return EncodeReal(std::get<FieldPtr<double>>(c.field).Of(s), c.width, c.decimals);
    case ColumnKind::kDigit:
    case ColumnKind::kLetter: {
      const int value = std::clamp(std::get<FieldPtr<std::int32_t>>(c.field).Of(s), 0, c.maxDigit);
      return std::string(1, static_cast<char>((c.kind == ColumnKind::kDigit ? '0' : 'A') + value));
    }
    case ColumnKind::kHex:
      std::snprintf(buffer, sizeof buffer, "%08X", std::get<FieldPtr<std::uint32_t>>(c.field).Of(s));
      return buffer;
    case ColumnKind::kWeekdays:
      return std::string(
          1, static_cast<char>((std::get<FieldPtr<std::uint8_t>>(c.field).Of(s) & kAllWeekdays) + 1));
    case ColumnKind::kNextRunDate:
    case ColumnKind::kNextRunTime: return EncodeNextRun(c, s.NextRun);
    case ColumnKind::kSecret: {
      std::string secret = PadRight(std::get<FieldPtr<std::string>>(c.field).Of(s), kSecretLength);
      return PadRight(Scramble(secret), c.width);
    }
  }
  return std::string(c.width, ' ');
}

// ---- decoding -------------------------------------------------------------------------------

// Text columns lose leading blanks, NULs, CR, LF and tabs, and trailing blanks and NULs.
std::string TrimColumnText(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  auto leading = [](char ch) {
    return ch == ' ' || ch == '\0' || ch == '\r' || ch == '\n' || ch == '\t';
  };
  while (begin < end && leading(text[begin])) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(begin, end - begin));
}

// A right-aligned number: leading blanks allowed, nothing after the digits.
bool ReadNumber(std::string_view text, std::int64_t& value) {
  size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  long long parsed = 0;
  if (!ParseInt64(text.substr(begin), parsed)) return false;
  value = parsed;
  return true;
}

// Either decimal separator reads back, whatever the machine's separator is.
bool ReadReal(std::string_view column, double& value) {
  std::string text = TrimBlanks(column);
  const char separator = CurrentFormats().decimalSeparator;
  if (separator == '.') {
    size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
  } else {
    size_t point = text.find('.');
    if (point != std::string::npos) text[point] = separator;
    size_t machine = text.find(separator);
    if (machine != std::string::npos) text[machine] = '.';
  }
  if (text.empty()) return false;
  const char* first = text.data();
  if (*first == '+') ++first;
  auto result = std::from_chars(first, text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

bool ReadMachineDateTime(std::string_view column, TDateTime& value) {
  const std::string text = TrimBlanks(column);
  const FormatSettings& f = CurrentFormats();
  return ParseDateTime(text, f.shortDateFormat + " " + f.longTimeFormat, value) ||
         ParseDateTime(text, f.shortDateFormat, value);
}

// Seven decimals of a day are 8.64 ms: a whole second written there may read back a few
// milliseconds early and show as the second before. A date within half the last digit of a
// whole second is that second.
TDateTime NearestWholeSecond(TDateTime value, int decimals) {
  constexpr double kSecondsPerDay = 86400.0;
  constexpr double kDoubleSlack = 1e-9;  // the reading's own rounding, at the calendar's far end
  const double whole = std::trunc(value);
  const double seconds = std::round(std::fabs(value - whole) * kSecondsPerDay);
  const TDateTime second = CombineDateAndTime(whole, EncodeTime(0, 0, static_cast<int>(seconds)));
  const double halfDigit = 0.5 * std::pow(10.0, -decimals);
  return std::fabs(second - value) <= halfDigit + kDoubleSlack ? second : value;
}

double RealFallbackValue(const OptionColumn& c, const std::string& s) {
  TDateTime value = 0;
  switch (c.realFallback) {
    case RealFallback::kValue: return c.fallback;
    case RealFallback::kDateTimeText:
      return ReadMachineDateTime(s.substr(c.first - 1, c.width), value) ? value : c.fallback;
    case RealFallback::kOldMinDate:
    case RealFallback::kOldMaxDate: {
      const size_t first = c.realFallback == RealFallback::kOldMinDate ? kOldMinDateFirst
                                                                       : kOldMaxDateFirst;
      if (!ParseStoredDate(TrimColumnText(s.substr(first - 1, kOldDateWidth)), value)) {
        return c.fallback;
      }
      value = std::floor(value);
      return c.realFallback == RealFallback::kOldMaxDate ? value + kOldMaxDateFraction : value;
    }
  }
  return c.fallback;
}

void DecodeColumn(const OptionColumn& c, const std::string& s, tProfileSettings& p) {
  const std::string_view column = std::string_view(s).substr(c.first - 1, c.width);
  std::int64_t number = 0;
  switch (c.kind) {
    case ColumnKind::kText:
      std::get<FieldPtr<std::string>>(c.field).Of(p) = TrimColumnText(column);
      return;
    case ColumnKind::kMaskText: {
      std::string& masks = std::get<FieldPtr<std::string>>(c.field).Of(p);
      if (masks.empty()) masks = TrimColumnText(column);
      return;
    }
    case ColumnKind::kFlag: std::get<FieldPtr<bool>>(c.field).Of(p) = ReadStoredFlag(column[0]); return;
    case ColumnKind::kBlank:
    case ColumnKind::kNextRunDate:
    case ColumnKind::kNextRunTime: return;  // NextRun is read from both columns together
    case ColumnKind::kNumber: {
      const bool ok = ReadNumber(column, number) && number >= c.validLow &&
                      number <= c.validHigh && !(c.zeroIsFallback && number == 0);
      std::get<FieldPtr<std::int32_t>>(c.field).Of(p) =
          ok ? static_cast<std::int32_t>(number) : static_cast<std::int32_t>(c.fallback);
      return;
    }
    case ColumnKind::kInt64: {
      long long parsed = 0;
      std::get<FieldPtr<std::int64_t>>(c.field).Of(p) =
          ParseInt64(TrimBlanks(column), parsed) ? parsed : static_cast<std::int64_t>(c.fallback);
      return;
    }
    case ColumnKind::kSerial64: {
      // A value beyond 32 bits cannot be a volume serial: this column alone falls back to 0.
      long long parsed = 0;
      const bool ok = ParseInt64(TrimBlanks(column), parsed) && parsed >= 0 && parsed <= UINT32_MAX;
      std::get<FieldPtr<std::uint32_t>>(c.field).Of(p) = ok ? static_cast<std::uint32_t>(parsed) : 0;
      return;
    }
    case ColumnKind::kReal: {
      double value = 0;
      double& field = std::get<FieldPtr<double>>(c.field).Of(p);
      if (!ReadReal(column, value) || (c.isDate && !IsDateTimeInRange(value))) {
        field = RealFallbackValue(c, s);
      } else {
        field = c.isDate ? NearestWholeSecond(value, c.decimals) : value;
      }
      return;
    }
    case ColumnKind::kDigit:
    case ColumnKind::kLetter: {
      const int base = c.kind == ColumnKind::kDigit ? '0' : 'A';
      const int value = static_cast<unsigned char>(column[0]) - base;
      std::get<FieldPtr<std::int32_t>>(c.field).Of(p) =
          value >= 0 && value <= c.maxDigit ? value : static_cast<std::int32_t>(c.fallback);
      return;
    }
    case ColumnKind::kHex: {
      const std::string text = TrimBlanks(column);
      std::uint32_t value = 0;
      auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
      const bool ok = !text.empty() && result.ec == std::errc() &&
                      result.ptr == text.data() + text.size();
      std::get<FieldPtr<std::uint32_t>>(c.field).Of(p) = ok ? value : 0;
      return;
    }
    case ColumnKind::kWeekdays: {
      std::uint8_t days = static_cast<std::uint8_t>(static_cast<unsigned char>(column[0]) - 1) &
                          kAllWeekdays;
      std::get<FieldPtr<std::uint8_t>>(c.field).Of(p) = days == 0 ? kAllWeekdays : days;
      return;
    }
    case ColumnKind::kSecret:
      std::get<FieldPtr<std::string>>(c.field).Of(p) =
          TrimBlanks(Unscramble(std::string(column.substr(0, kSecretLength + 1)),
                                static_cast<int>(kSecretLength)));
      return;
  }
}

// NextRun's date column and time column, as the field table has them.
std::pair<const OptionColumn*, const OptionColumn*> NextRunColumns() {
  static const ProfileField& field = *FindProfileField("NextRun");
  return {&field.columns.at(0), &field.columns.at(1)};
}

// The date column plus the time column; a time cut after the "A" or "P" of "AM"/"PM" gets its
// "M" back; anything unreadable means tomorrow at midnight.
TDateTime DecodeNextRun(const std::string& s) {
  const auto [dateColumn, timeColumn] = NextRunColumns();
  const std::string dateText = TrimColumnText(s.substr(dateColumn->first - 1, dateColumn->width));
  std::string timeText = s.substr(timeColumn->first - 1, timeColumn->width);
  TDateTime date = 0;
  TDateTime time = 0;
  if (ParseStoredDate(dateText, date)) {
    if (ParseStoredTime(TrimColumnText(timeText), time)) return CombineDateAndTime(date, time);
    if (timeText.back() == 'A' || timeText.back() == 'P') {
      if (ParseStoredTime(TrimColumnText(timeText + "M"), time)) {
        return CombineDateAndTime(date, time);
      }
    }
  }
  return std::floor(ProfileNow()) + 1;
}

// Older, shorter strings get the values their missing columns had before those existed.
void PadOlderString(std::string& s) {
  for (const OptionColumn& column : OptionColumns()) {
    const size_t end = column.first - 1 + column.width;
    if (s.size() < end) s.append(end - s.size(), column.olderPadding);
  }
}

}  // namespace

std::string tSyncProfileBase::EncodeOptions() const {
  std::string out;
  out.reserve(kOptionStringLength);
  for (const OptionColumn& column : OptionColumns()) out += EncodeColumn(column, *this);
  // A string of another length would move every later column: none is better than that.
  return out.size() == kOptionStringLength ? out : std::string();
}

bool tSyncProfileBase::DecodeOptions(const std::string& text) {
  if (text.size() < kMinOptionStringLength) return false;
  std::string s = text;
  PadOlderString(s);
  for (const OptionColumn& column : OptionColumns()) DecodeColumn(column, s, *this);
  NextRun = DecodeNextRun(s);
  UpdateAgeDates();
  return true;
}

}  // namespace zezivov
