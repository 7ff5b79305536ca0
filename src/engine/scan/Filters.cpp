/*
 * Decides whether a found item of one side may become an entry, and reads the editor's size texts.
 * The attribute rules and the file rules are separate checks; the file rules pass every folder and
 * refuse reserved names before the size and date limits. Size texts are read in the user's number
 * format, with K, M or G as a power of 1024.
 */
#include "engine/scan/Filters.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/FormatSettings.h"
#include "base/Text.h"
#include "engine/EntryTexts.h"
#include "platform/ItemInfo.h"

namespace zezivov {

namespace {

using platform::kAttributeArchive;
using platform::kAttributeHidden;
using platform::kAttributeReadOnly;
using platform::kAttributeSystem;

// A file passes when one allowed class matches; Normal means none of the four bits is set, so with
// only AttrNormal on, a file marked archive fails and so does a hidden one.
bool FilePassesClasses(const tProfileSettings& s, std::uint32_t attributes) {
  const std::uint32_t classes =
      kAttributeReadOnly | kAttributeHidden | kAttributeSystem | kAttributeArchive;
  return (s.AttrNormal && (attributes & classes) == 0) ||
         (s.AttrArchive && (attributes & kAttributeArchive) != 0) ||
         (s.AttrReadOnly && (attributes & kAttributeReadOnly) != 0) ||
         (s.AttrSystem && (attributes & kAttributeSystem) != 0);
}

// The local calendar date of a file time as a date-time value (midnight); false when the time
// has no local date. Times before 1980 (mtime 0 is common) have one like any other.
bool LocalDate(platform::FileTime time, TDateTime& date) {
  TDateTime local = 0;
  // The time of day is dropped, so the date limits compare whole days.
  if (!platform::FileTimeToLocalDateTime(time, local)) return false;
  const DateTimeParts parts = DecodeDateTime(local);
  date = EncodeDate(parts.year, parts.month, parts.day);
  return true;
}

// Removes the final "$", the digits before it and the "$" before those; true when that
// pattern was there.
bool StripVersionNumber(std::string& text) {
  // Expects text to end in "$". For "report.$12$", the "$" is removed, the digits stop at the
  // other "$", and "report." remains; no digits, or digits from the start, give false.
  text.pop_back();
  size_t end = text.size();
  while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9') --end;
  if (end == text.size() || end == 0 || text[end - 1] != '$') return false;
  text.resize(end - 1);
  return true;
}

// The number of text with the user's decimal separator; false when it is not one.
bool ParseDecimal(const std::string& text, double& value) {
  if (text.empty()) return false;
  // The user's separator becomes '.', and any other '.' refuses the text: with ',' as separator,
  // "1,5" reads as 1.5 and "1.5" fails; no exponent or hex form can pass the character check.
  std::string c = text;
  const char separator = CurrentFormats().decimalSeparator;
  for (char& ch : c) {
    if (ch == separator) {
      ch = '.';
    } else if (ch == '.') {
      return false;
    }
  }
  if (c.find_first_not_of("+-0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  value = std::strtod(c.c_str(), &end);
  return end == c.c_str() + c.size() && std::isfinite(value);
}

}  // namespace

bool PassesAttributeRules(const tProfileSettings& s, std::uint32_t attributes, bool isFolder) {
  const bool hidden = (attributes & kAttributeHidden) != 0;
  // Without the attribute filter only hidden items are checked; with it, a hidden file without
  // permission goes on to the classes, where it may still pass as archive, read-only or system.
  if (!s.FilterAttributes && !hidden) return true;
  if (hidden) {
    if (isFolder ? s.SearchHiddenFolders : s.ProcessHiddenFiles) return true;
    if (s.FilterAttributes && s.AttrHidden) return true;
  }
  if (!s.FilterAttributes) return false;
  if (isFolder) return true;
  return FilePassesClasses(s, attributes);
}

bool IsReservedName(const std::string& name) {
  // Folding keeps the length: most names are refused by their length, without a copy.
  static constexpr std::string_view kStart = "STARTVUVERUV.EXE";
  static constexpr std::string_view kIcon = "VUVERUV.ICO";
  if (name.size() != kStart.size() && name.size() != kIcon.size()) return false;
  const std::string folded = FoldCase(name);
  return folded == kStart || folded == kIcon;
}

bool PassesFileRules(const tProfileSettings& s, const std::string& name, const FoundItem& item) {
  if (item.IsFolder) return true;
  if (IsReservedName(name)) return false;
  if (s.FilterSizes && (item.Size < s.MinSize || item.Size > s.MaxSize)) return false;
  // With the date filter on, a time without a local date refuses the file; both limits are
  // inclusive, as are the size limits.
  if (s.FilterTimestamps) {
    TDateTime date = 0;
    if (!LocalDate(item.LastWrite, date)) return false;
    if (date < s.MinDate || date > s.MaxDate) return false;
  }
  return true;
}

bool IsVersionCopyName(const std::string& name) {
  const size_t dot = name.rfind('.');
  // Two forms: a stem ending in "$" ("report.Kopie $3$.doc"), or an extension ".$digits$" of at
  // least four characters, where the whole name is examined ("report.doc.$12$").
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  std::string work;
  if (!stem.empty() && stem.back() == '$') {
    work = stem;
  } else if (extension.size() >= 4 && extension.compare(0, 2, ".$") == 0 &&
             extension.back() == '$') {
    work = name;
  } else {
    return false;
  }
  if (!StripVersionNumber(work)) return false;
  // After the number, the rest must end with "." or, in folded case, with ".KOPIE ": "report.Kopie
  // " ends that way and passes.
  if (!work.empty() && work.back() == '.') return true;
  return work.size() > 7 && FoldCase(work.substr(work.size() - 7)) == ".KOPIE ";
}

std::int64_t ParseSizeText(const std::string& text, std::int64_t defaultValue) {
  std::string upper = FoldCase(text);
  double unit = 1;
  for (const auto& [letter, factor] :
       {std::pair{'K', 1024.0}, std::pair{'M', 1048576.0}, std::pair{'G', 1073741824.0}}) {
    // The letters are tried in K, M, G order, and the first one found is erased with up to nine
    // following characters, which drops a "B" after it: with ',' as decimal separator, "1,5 MB"
    // leaves "1,5" and gives 1572864.
    const size_t at = upper.find(letter);
    if (at == std::string::npos) continue;
    unit = factor;
    upper.erase(at, 10);
    break;
  }
  const std::string number = TrimBlanks(upper);
  const FormatSettings& formats = CurrentFormats();
  double value = 0;
  if (!ParseDecimal(number, value)) {
    if (number.find(formats.decimalSeparator) != std::string::npos) return defaultValue;
    const size_t thousands = number.find(formats.thousandSeparator);
    // When the text holds no decimal separator, its first thousands separator is tried as one:
    // with ',' as decimal and '.' as thousands separator, "1.5" reads as 1.5.
    if (thousands == std::string::npos) return defaultValue;
    std::string retried = number;
    retried[thousands] = formats.decimalSeparator;
    if (!ParseDecimal(retried, value)) return defaultValue;
  }
  // Truncated toward zero; a value beyond ±9.2e18 bytes would not fit an int64, so the default is
  // returned instead.
  const double bytes = std::trunc(value * unit);
  if (bytes >= 9.2e18 || bytes <= -9.2e18) return defaultValue;
  return static_cast<std::int64_t>(bytes);
}

std::string SizeEditText(std::int64_t bytes) {
  std::string text = TrimBlanks(SizeText(bytes));
  const size_t b = text.find('B');
  if (b != std::string::npos) text.erase(b, 1);
  return text;
}

}  // namespace zezivov
