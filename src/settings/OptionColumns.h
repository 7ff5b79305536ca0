#pragma once
// The layout of the option string: the columns of the profile field table (settings/
// ProfileFields.h) in position order, with the blank columns between them, read by both the
// encoder and the decoder.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "settings/ProfileSettings.h"

namespace zezivov {

// A field of tProfileSettings, either direct or inside ReservedOptions.
template <class T>
struct FieldPtr {
  T tProfileSettings::*top = nullptr;
  T tReservedOptions::*reserved = nullptr;
  T& Of(tProfileSettings& s) const { return top ? s.*top : s.ReservedOptions.*reserved; }
  const T& Of(const tProfileSettings& s) const {
    return top ? s.*top : s.ReservedOptions.*reserved;
  }
  bool operator==(const FieldPtr&) const = default;
};

enum class ColumnKind {
  kText,         // left-aligned, blank-padded, cut at a character boundary
  kMaskText,     // a text taken only when the separately stored masks left the field empty
  kFlag,         // "J" / "N"
  kBlank,        // always blanks; never read as a field
  kNumber,       // 32-bit, right-aligned
  kInt64,        // left-aligned
  kSerial64,     // a 64-bit number column holding an unsigned 32-bit value
  kReal,         // fixed decimals, right-aligned, the machine's decimal separator
  kDigit,        // "0" + value
  kLetter,       // "A" + value
  kHex,          // upper-case hexadecimal digits
  kWeekdays,     // one byte: the set's value plus one
  kNextRunDate,  // fixed-form date text
  kNextRunTime,  // fixed-form time text
  kSecret,       // scrambled text
};

// What a real column falls back to when it does not read as a number.
enum class RealFallback { kValue, kDateTimeText, kOldMinDate, kOldMaxDate };

using ColumnField =
    std::variant<std::monostate, FieldPtr<std::string>, FieldPtr<bool>, FieldPtr<std::int32_t>,
                 FieldPtr<std::int64_t>, FieldPtr<std::uint32_t>, FieldPtr<double>,
                 FieldPtr<std::uint8_t>>;

struct OptionColumn {
  size_t first = 0;  // position counted from 1
  size_t width = 1;
  ColumnKind kind = ColumnKind::kBlank;
  ColumnField field;
  double fallback = 0;          // numbers, reals, digits, letters
  int decimals = 0;             // reals
  int maxDigit = 9;             // digits and letters: the largest valid value
  std::int64_t validLow = INT32_MIN;   // numbers outside read as the fallback
  std::int64_t validHigh = INT32_MAX;
  bool zeroIsFallback = false;  // a number reading 0 takes the fallback too
  RealFallback realFallback = RealFallback::kValue;
  bool isDate = false;          // reals: a date-time; one outside the calendar takes the fallback
  // What an older string that ends before this column's end is padded with: the value the
  // column had before it existed ("J" for the later warnings, 0x80 for every weekday).
  char olderPadding = ' ';
};

// Every position of the string exactly once, in position order.
const std::vector<OptionColumn>& OptionColumns();

// Positions of the older date texts that fill MinDate and MaxDate of old strings.
inline constexpr size_t kOldMinDateFirst = 1314;
inline constexpr size_t kOldMaxDateFirst = 1324;
inline constexpr size_t kOldDateWidth = 10;

}  // namespace zezivov
