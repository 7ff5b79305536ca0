/*
 * Reads, writes and checks single profile fields through the field table. FindProfileField finds a
 * row, FieldValueText turns its member into text, and SetFieldValue parses text back, returning an
 * empty string on success or a message that names the field. ApplyEditorDefaultValues copies
 * editor defaults into the settings, OptionsWithoutBookkeeping cuts bookkeeping columns out of an
 * option string, and CheckEditorInvariants reports the first broken cross-field rule.
 */
#include "settings/ProfileFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/FormatSettings.h"
#include "base/Text.h"
#include "platform/UserFolders.h"
#include "settings/StoredFlags.h"

namespace zezivov {

namespace {

// Serves both to print and to parse DateTime fields, so a set value takes the same form as a
// printed one.
constexpr const char* kDateTimePattern = "yyyy-MM-dd hh:nn:ss";
constexpr const char* kWeekdayLetters = "MTWTFSS";
constexpr double kMaxSpeedLimit = 99999.99;  // what the 8-character column holds

// Bit 0 maps to the first letter, so days 0b0000011 gives "MT-----".
std::string WeekdaysText(std::uint8_t days) {
  std::string text(kWeekdayLetters);
  for (int day = 0; day < 7; ++day) {
    if (((days >> day) & 1) == 0) text[static_cast<size_t>(day)] = '-';
  }
  return text;
}

// Needs exactly seven characters, each '-' or the letter at its place after case folding.
// "MT-----" gives 3, while "TM-----" fails at its first character.
bool ParseWeekdays(std::string_view text, std::uint8_t& days) {
  if (text.size() != 7) return false;
  days = 0;
  for (size_t day = 0; day < 7; ++day) {
    if (text[day] == '-') continue;
    if (FoldCase(text.substr(day, 1))[0] != kWeekdayLetters[day]) return false;
    days = static_cast<std::uint8_t>(days | (1u << day));
  }
  return true;
}

// Only the first comma becomes a decimal point, so "1,5" reads as 1.5. The whole text must parse,
// and infinities and NaN are refused.
bool ParseReal(std::string text, double& value) {
  const size_t comma = text.find(',');
  if (comma != std::string::npos) text[comma] = '.';
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
         std::isfinite(value);
}

// The shortest text that std::to_chars finds to read back as the same double.
std::string RealText(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string RangeText(const ProfileField& f) {
  return std::to_string(f.low) + " to " + std::to_string(f.high);
}

std::string Problem(const ProfileField& f, const std::string& what) {
  return std::string(f.name) + ": " + what;
}

// For paths, blanks are trimmed and a nonempty text is made absolute from the working folder,
// except a lone "*" in LeftPath, which stays as it is. The non-empty test then runs on the result,
// and the byte limit applies only when high is above 0.
std::string SetText(const ProfileField& f, std::string text, tProfileSettings& s) {
  if (HasControlCharacter(text)) return Problem(f, "control characters are not allowed");
  if (f.kind == FieldKind::kPath) {
    text = TrimBlanks(text);
    const bool itemsSide = text == "*" && std::string(f.name) == "LeftPath";
    if (!text.empty() && !itemsSide) text = platform::AbsoluteFromWorkingFolder(text);
  }
  if (f.nonEmpty && TrimBlanks(text).empty()) return Problem(f, "must not be empty");
  if (f.high > 0 && text.size() > static_cast<size_t>(f.high)) {
    return Problem(f, "longer than " + std::to_string(f.high) + " bytes");
  }
  std::get<FieldPtr<std::string>>(f.field).Of(s) = text;
  return "";
}

// Parses into 64 bits and checks the inclusive range first, so the narrowing casts below keep the
// value whenever a row's limits fit its type.
std::string SetNumber(const ProfileField& f, const std::string& text, tProfileSettings& s) {
  long long value = 0;
  if (!ParseInt64(text, value)) return Problem(f, "\"" + text + "\" is not a whole number");
  if (value < f.low || value > f.high) return Problem(f, "must be " + RangeText(f));
  if (f.kind == FieldKind::kInt32) {
    std::get<FieldPtr<std::int32_t>>(f.field).Of(s) = static_cast<std::int32_t>(value);
  } else if (f.kind == FieldKind::kInt64) {
    std::get<FieldPtr<std::int64_t>>(f.field).Of(s) = value;
  } else {
    std::get<FieldPtr<std::uint32_t>>(f.field).Of(s) = static_cast<std::uint32_t>(value);
  }
  return "";
}

}  // namespace

// Matches names without regard to case and returns a pointer into the static table, or null when
// no row matches.
const ProfileField* FindProfileField(std::string_view name) {
  for (const ProfileField& field : ProfileFields()) {
    if (SameTextFolded(field.name, name)) return &field;
  }
  return nullptr;
}

std::string FieldValueText(const ProfileField& f, const tProfileSettings& s) {
  switch (f.kind) {
    case FieldKind::kName:
    case FieldKind::kText:
    case FieldKind::kPath: return std::get<FieldPtr<std::string>>(f.field).Of(s);
    case FieldKind::kFlag: return StoredFlagText(std::get<FieldPtr<bool>>(f.field).Of(s));
    case FieldKind::kInt32: return std::to_string(std::get<FieldPtr<std::int32_t>>(f.field).Of(s));
    case FieldKind::kInt64: return std::to_string(std::get<FieldPtr<std::int64_t>>(f.field).Of(s));
    case FieldKind::kUInt32:
      return std::to_string(std::get<FieldPtr<std::uint32_t>>(f.field).Of(s));
    case FieldKind::kReal: return RealText(std::get<FieldPtr<double>>(f.field).Of(s));
    case FieldKind::kDateTime:
      return FormatDateTime(kDateTimePattern, std::get<FieldPtr<double>>(f.field).Of(s));
    case FieldKind::kWeekdays: return WeekdaysText(std::get<FieldPtr<std::uint8_t>>(f.field).Of(s));
  }
  return "";
}

// Returns an empty string on success. Every failing path returns before the assignment, so the
// member keeps its old value.
std::string SetFieldValue(const ProfileField& f, const std::string& text, tProfileSettings& s) {
  switch (f.kind) {
    case FieldKind::kName: return Problem(f, "is changed with the rename command");
    case FieldKind::kText:
    case FieldKind::kPath: return SetText(f, text, s);
    case FieldKind::kFlag: {
      bool value = false;
      if (!ParseFlagText(text, value)) return Problem(f, "\"" + text + "\" is not J/N, Y, 1/0 or true/false");
      std::get<FieldPtr<bool>>(f.field).Of(s) = value;
      return "";
    }
    case FieldKind::kInt32:
    case FieldKind::kInt64:
    case FieldKind::kUInt32: return SetNumber(f, text, s);
    case FieldKind::kReal: {
      double value = 0;
      if (!ParseReal(text, value)) return Problem(f, "\"" + text + "\" is not a number");
      // SpeedLimitMBps is the only real field in the table, so its range is checked here.
      if (value < 0 || value > kMaxSpeedLimit) return Problem(f, "must be 0 to 99999.99");
      std::get<FieldPtr<double>>(f.field).Of(s) = value;
      return "";
    }
    case FieldKind::kDateTime: {
      TDateTime value = 0;
      if (!ParseDateTime(text, kDateTimePattern, value)) {
        return Problem(f, "\"" + text + "\" is not a date-time YYYY-MM-DD hh:mm:ss");
      }
      std::get<FieldPtr<double>>(f.field).Of(s) = value;
      return "";
    }
    case FieldKind::kWeekdays: {
      std::uint8_t days = 0;
      if (!ParseWeekdays(text, days)) {
        return Problem(f, "\"" + text + "\" is not seven day letters MTWTFSS with - for a day not set");
      }
      // The stored empty set reads, and schedules, as every day: no day cannot be kept.
      if (days == 0) return Problem(f, "set at least one day (MTWTFSS for every day)");
      std::get<FieldPtr<std::uint8_t>>(f.field).Of(s) = days;
      return "";
    }
  }
  return "";
}

// Visits the field pointer and the default together. A row with either alternative empty is
// skipped, and the assignment runs only when the member's type equals the default's type, so a
// default of another type is dropped without notice.
void ApplyEditorDefaultValues(tProfileSettings& s, bool newEmptyProfile) {
  for (const ProfileField& f : ProfileFields()) {
    if (f.defaultOnlyWhenNew && !newEmptyProfile) continue;
    std::visit(
        [&s](const auto& field, const auto& value) {
          using Ptr = std::decay_t<decltype(field)>;
          using Value = std::decay_t<decltype(value)>;
          if constexpr (!std::is_same_v<Ptr, std::monostate> &&
                        !std::is_same_v<Value, std::monostate>) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field.Of(s))>, Value>) {
              field.Of(s) = value;
            }
          }
        },
        f.field, f.editorDefault);
  }
}

// Collects the columns of bookkeeping rows and erases each from its 1-based first position. A
// column that starts past the end of a short string is skipped, and one cut off at the end removes
// only the characters that are there.
std::string OptionsWithoutBookkeeping(std::string options) {
  std::vector<const OptionColumn*> columns;
  for (const ProfileField& f : ProfileFields()) {
    if (!f.bookkeeping) continue;
    for (const OptionColumn& column : f.columns) columns.push_back(&column);
  }
  // From the end, so that the earlier positions stay put.
  std::sort(columns.begin(), columns.end(),
            [](const OptionColumn* a, const OptionColumn* b) { return a->first > b->first; });
  for (const OptionColumn* column : columns) {
    if (options.size() >= column->first) options.erase(column->first - 1, column->width);
  }
  return options;
}

// ExactMirror and MoveFiles each need exactly one of LeftToRight and RightToLeft, and the two
// cannot be on together.
std::string ModeDirectionProblem(const tProfileSettings& s) {
  if (s.ExactMirror && s.MoveFiles) return "ExactMirror and MoveFiles cannot both be J";
  const bool oneDirection = s.LeftToRight != s.RightToLeft;
  if (s.ExactMirror && !oneDirection) return "ExactMirror needs exactly one direction";
  if (s.MoveFiles && !oneDirection) return "MoveFiles needs exactly one direction";
  return "";
}

// Returns the first broken rule, or an empty string. The no-direction case is tested first, so
// ModeDirectionProblem only sees settings with at least one direction set.
std::string CheckEditorInvariants(const tProfileSettings& s) {
  if (!s.LeftToRight && !s.RightToLeft) {
    return "LeftToRight and RightToLeft: at least one direction must be J";
  }
  if (std::string problem = ModeDirectionProblem(s); !problem.empty()) return problem;
  if (s.MultipleVersions && s.MaxVersions < 1) return "MultipleVersions needs MaxVersions of 1 or more";
  if ((s.MaxAgeDays != kAgeFilterOff || s.MinAgeDays != 0) && !s.FilterTimestamps) {
    return "FilterTimestamps must be J while a file-age filter (MaxAgeDays, MinAgeDays) is on";
  }
  return "";
}

}  // namespace zezivov
