/*
 * Formats and parses date-time values by letter patterns, and holds the process-wide
 * FormatSettings object. Tokenize splits a pattern into letter runs, AM/PM markers and literal
 * text. FormatDateTime renders each token from the parts DecodeDateTime gives. ParseDateTime walks
 * the same tokens over the input, fills a DateTimeParts and hands it to TryEncodeDateTime. The
 * stored-text functions use a fixed "yyyy-MM-dd" / "hh:nn:ss" form and, when reading, fall back to
 * the current settings, so whatever SetCurrentFormats last stored affects them.
 */
#include "base/FormatSettings.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/Text.h"

namespace zezivov {

namespace {

// A function-local static is built on first use, whatever the static initialization order;
// CurrentFormats hands out a reference to it and SetCurrentFormats overwrites it in place.
FormatSettings& Storage() {
  static FormatSettings formats;
  return formats;
}

// Index 0 is January, so month m reads kMonthNames[m - 1].
const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};
// Index 0 is Sunday; FormatDateTime shifts its day number by one, wrapped with % 7, to index this
// table.
const std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// One token of a pattern: a field letter run, "AM/PM", or a literal text.
struct Token {
  char field = 0;  // 'd', 'M', 'y', 'h', 'n', 's', 'z', 'a' (AM/PM) or 0 for a literal
  // Length of the letter run; 5 for AM/PM and 0 for a literal.
  int count = 0;
  std::string literal;
};

// Each position is tried in order as quoted text, "AM/PM" in any case, a field letter run, then a
// literal character. A lower-case "m" means minutes only when the token just before it is an hour
// run, so "hhmm" gives h×2 then n×2.
std::vector<Token> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An unclosed quote takes the rest of the pattern as literal; i then lands past the end and
    // the loop stops.
    if (c == '"' || c == '\'') {
      size_t end = pattern.find(c, i + 1);
      if (end == std::string_view::npos) end = pattern.size();
      tokens.push_back({0, 0, std::string(pattern.substr(i + 1, end - i - 1))});
      i = end + 1;
    } else if (SameTextFolded(pattern.substr(i, 5), "AM/PM")) {
      tokens.push_back({'a', 5, ""});
      i += 5;
    } else if (c == 'M' || lower == 'd' || lower == 'y' || lower == 'h' || lower == 'n' ||
               lower == 's' || lower == 'z' || (c == 'm')) {
      // Lower-case "m" after an hour field means minutes, as in the classic patterns.
      char field = c == 'M' ? 'M' : lower;
      if (c == 'm') field = (!tokens.empty() && tokens.back().field == 'h') ? 'n' : 'M';
      // The run counts only repeats of the very same character, so "dD" gives two d tokens of
      // count 1.
      size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      tokens.push_back({field, static_cast<int>(j - i), ""});
      i = j;
    } else {
      // Adjacent literal characters, and one right after quoted text, join one token; a new
      // literal token starts only after a field or AM/PM token.
      if (tokens.empty() || tokens.back().field != 0) tokens.push_back({0, 0, ""});
      tokens.back().literal.push_back(c);
      ++i;
    }
  }
  return tokens;
}

// Pads with zeros to at least width digits but never cuts a longer number: Padded(7, 2) is "07",
// Padded(2024, 2) is "2024".
std::string Padded(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

// One AM/PM anywhere switches every hour field to the 12-hour clock, also an hour written before
// it.
bool PatternHasAmPm(const std::vector<Token>& tokens) {
  for (const Token& t : tokens) {
    if (t.field == 'a') return true;
  }
  return false;
}

}  // namespace

const FormatSettings& CurrentFormats() { return Storage(); }

void SetCurrentFormats(const FormatSettings& formats) { Storage() = formats; }

std::string FormatDateTime(std::string_view pattern, TDateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  const std::vector<Token> tokens = Tokenize(pattern);
  const bool twelveHour = PatternHasAmPm(tokens);
  std::string out;
  for (const Token& t : tokens) {
    switch (t.field) {
      case 0: out += t.literal; break;
      case 'd':
        // d and dd give the day number padded to 1 or 2 digits; ddd gives the first three letters
        // of the name, dddd and longer the whole name.
        if (t.count <= 2) {
          out += Padded(p.day, t.count);
        } else {
          std::string name = kDayNames[static_cast<size_t>((DayOfWeekMondayFirst(value) + 1) % 7)];
          out += t.count == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'M':
        if (t.count <= 2) {
          out += Padded(p.month, t.count);
        } else {
          std::string name = kMonthNames[static_cast<size_t>(p.month - 1)];
          out += t.count == 3 ? name.substr(0, 3) : name;
        }
        break;
      // y and yy keep the last two digits (2024 gives "24"); three or more letters give four
      // digits, so year 5 prints "0005".
      case 'y': out += t.count <= 2 ? Padded(p.year % 100, 2) : Padded(p.year, 4); break;
      case 'h': {
        // On the 12-hour clock 0 gives 12, 12 stays 12 and 13 gives 1.
        int hour = twelveHour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
        out += Padded(hour, std::min(t.count, 2));
        break;
      }
      case 'n': out += Padded(p.minute, std::min(t.count, 2)); break;
      case 's': out += Padded(p.second, std::min(t.count, 2)); break;
      // z and zz print milliseconds unpadded; zzz and longer pad to three, so 7 gives "007".
      case 'z': out += Padded(p.millisecond, t.count >= 3 ? 3 : 1); break;
      // Decided from the 24-hour value: hour 0 is AM, hour 12 is PM.
      case 'a': out += p.hour < 12 ? "AM" : "PM"; break;
    }
  }
  return out;
}

bool ParseDateTime(std::string_view text, std::string_view pattern, TDateTime& value) {
  DateTimeParts p;
  bool pm = false;
  bool sawAmPm = false;
  size_t pos = 0;
  // Only the space character is skipped, not tabs.
  auto skipBlanks = [&] {
    while (pos < text.size() && text[pos] == ' ') ++pos;
  };
  // Needed after the number is read, because year windowing depends on how many digits were
  // written.
  size_t digits = 0;  // of the number read last
  // Stops at maxDigits, so fields need no separators: "20240105" against "yyyyMMdd" reads 2024,
  // 01, 05. At most four digits are read, so std::stoi cannot overflow.
  auto readNumber = [&](int maxDigits, int& out) {
    skipBlanks();
    size_t start = pos;
    while (pos < text.size() && pos - start < static_cast<size_t>(maxDigits) &&
           std::isdigit(static_cast<unsigned char>(text[pos]))) {
      ++pos;
    }
    digits = pos - start;
    if (digits == 0) return false;
    out = std::stoi(std::string(text.substr(start, digits)));
    return true;
  };
  for (const Token& t : Tokenize(pattern)) {
    if (t.field == 0) {
      // The literal is trimmed and blanks before it skipped, and the next number skips its own, so
      // "12 / 05" fits "MM/dd"; an all-blank literal demands nothing.
      std::string literal = TrimBlanks(t.literal);
      skipBlanks();
      if (!literal.empty()) {
        if (text.substr(pos, literal.size()) != literal) return false;
        pos += literal.size();
      }
      continue;
    }
    if (t.field == 'a') {
      skipBlanks();
      // Exactly two letters are compared, in any case.
      std::string_view word = text.substr(pos, 2);
      if (SameTextFolded(word, "PM")) pm = true;
      else if (!SameTextFolded(word, "AM")) return false;
      sawAmPm = true;
      pos += 2;
      continue;
    }
    if (t.field == 'M' && t.count >= 3) {
      skipBlanks();
      bool found = false;
      // Months are tried in calendar order and the first match wins; with MMM only the
      // three-letter prefix must match, so "June" leaves "e" for the next token to fit.
      for (size_t m = 0; m < kMonthNames.size() && !found; ++m) {
        std::string name = kMonthNames[m];
        if (t.count == 3) name = name.substr(0, 3);
        if (SameTextFolded(text.substr(pos, name.size()), name)) {
          p.month = static_cast<int>(m) + 1;
          pos += name.size();
          found = true;
        }
      }
      if (!found) return false;
      continue;
    }
    if (t.field == 'd' && t.count >= 3) {
      // Day names carry no information the date lacks: skip the word.
      skipBlanks();
      while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]))) ++pos;
      continue;
    }
    int number = 0;
    // Years read up to four digits, milliseconds three, every other field two.
    int maxDigits = t.field == 'y' ? 4 : (t.field == 'z' ? 3 : 2);
    if (!readNumber(maxDigits, number)) return false;
    switch (t.field) {
      case 'd': p.day = number; break;
      case 'M': p.month = number; break;
      case 'y':
        // Only a year written with one or two digits is windowed: "0050" is the year 50.
        p.year = digits <= 2 ? (number < 50 ? 2000 + number : 1900 + number) : number;
        break;
      case 'h': p.hour = number; break;
      case 'n': p.minute = number; break;
      case 's': p.second = number; break;
      case 'z': p.millisecond = number; break;
    }
  }
  // Trailing blanks are allowed; anything else left over makes the text not fit.
  skipBlanks();
  if (pos != text.size()) return false;
  if (sawAmPm) {
    // With AM/PM the hour must read 1 to 12: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15.
    if (p.hour < 1 || p.hour > 12) return false;
    p.hour = p.hour % 12 + (pm ? 12 : 0);
  }
  return TryEncodeDateTime(p, value);
}

std::string MonthNumberFormat(std::string_view dateFormat) {
  std::string format(dateFormat);
  // The position found in the case-folded copy is used on the original, so "mmm" is also
  // shortened: "dd-MMM-yy" gives "dd-MM-yy", "MMMM" gives "MMM".
  size_t pos = FoldCase(format).find("MMM");
  if (pos != std::string::npos) format.erase(pos, 1);
  return format;
}

std::string StoredDateText(TDateTime date) { return FormatDateTime("yyyy-MM-dd", date); }

std::string StoredTimeText(TDateTime time) { return FormatDateTime("hh:nn:ss", time); }

// The fixed form is tried first, so a stored "2024-01-05" is read the same under every locale;
// only then the short date format with month names turned into numbers.
bool ParseStoredDate(std::string_view text, TDateTime& date) {
  return ParseDateTime(text, "yyyy-MM-dd", date) ||
         ParseDateTime(text, MonthNumberFormat(CurrentFormats().shortDateFormat), date);
}

// Same order as ParseStoredDate: the fixed form first, then the current long time format.
bool ParseStoredTime(std::string_view text, TDateTime& time) {
  return ParseDateTime(text, "hh:nn:ss", time) ||
         ParseDateTime(text, CurrentFormats().longTimeFormat, time);
}

}  // namespace zezivov
