/*
 * Turns the locale's strftime-style date and time formats into the program's pattern letters and
 * reads its decimal and thousands separators. PatternFromStrftime walks the format once: literal
 * characters go through AppendLiteral, which opens and closes double quotes around runs of
 * letters, and each known conversion is replaced by its counterpart from Conversions().
 * FormatsFromLocale opens the named locale (or C), feeds its D_FMT and T_FMT through that
 * conversion, picks single-byte separators with SingleByteOr, and frees the locale before
 * returning.
 */
#include "platform/LocaleFormats.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <map>

namespace zezivov::platform {

namespace {

// Padded and unpadded ("%-d") counterparts of each conversion.
struct Counterpart {
  // Used when no '-' flag precedes the conversion, unpadded when one does: "%d" gives "dd", "%-d"
  // gives "d".
  const char* padded;
  const char* unpadded;
};

const std::map<char, Counterpart>& Conversions() {
  // Built once on first call; a conversion character missing from this map is dropped from the
  // pattern, flags included.
  static const std::map<char, Counterpart> kConversions = {
      {'d', {"dd", "d"}},
      {'e', {"d", "d"}},
      {'m', {"MM", "M"}},
      {'Y', {"yyyy", "yyyy"}},
      {'y', {"yy", "yy"}},
      {'b', {"MMM", "MMM"}},
      {'h', {"MMM", "MMM"}},
      {'B', {"MMMM", "MMMM"}},
      {'a', {"ddd", "ddd"}},
      {'A', {"dddd", "dddd"}},
      {'H', {"hh", "h"}},
      {'k', {"h", "h"}},
      {'I', {"hh", "h"}},
      {'l', {"h", "h"}},
      {'M', {"nn", "n"}},
      {'S', {"ss", "s"}},
      {'p', {"AM/PM", "AM/PM"}},
      {'P', {"AM/PM", "AM/PM"}},
      {'T', {"hh:nn:ss", "h:n:s"}},
      {'R', {"hh:nn", "h:n"}},
      {'r', {"hh:nn:ss AM/PM", "h:n:s AM/PM"}},
      {'D', {"MM/dd/yy", "M/d/yy"}},
      {'F', {"yyyy-MM-dd", "yyyy-M-d"}},
      {'n', {" ", " "}},
      {'t', {" ", " "}},
      {'%', {"%", "%"}},
  };
  return kConversions;
}

bool IsAsciiLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Appends literal text, quoting runs of letters so they are not read as pattern letters.
void AppendLiteral(std::string& out, char c, bool& inQuote) {
  // A quote opens when a letter arrives outside quotes and closes when a non-letter arrives inside
  // them, so "at " becomes the quoted "at" followed by a plain blank.
  if (IsAsciiLetter(c) != inQuote) {
    out += '"';
    inQuote = !inQuote;
  }
  out += c;
}

// Only text of exactly one byte is taken; null, empty or longer text gives fallback.
char SingleByteOr(const char* text, char fallback) {
  if (text == nullptr || text[0] == '\0') return fallback;
  return text[1] == '\0' ? text[0] : fallback;
}

}  // namespace

std::string PatternFromStrftime(std::string_view format) {
  std::string out;
  bool inQuote = false;
  for (size_t i = 0; i < format.size(); ++i) {
    // A lone '%' as the very last character is kept as literal text.
    if (format[i] != '%' || i + 1 == format.size()) {
      AppendLiteral(out, format[i], inQuote);
      continue;
    }
    bool unpadded = false;
    ++i;
    // Flag and modifier characters are skipped; only '-' changes the result, so "%Ey" still gives
    // "yy" and "%-m" gives "M".
    while (i < format.size() &&
           std::string_view("-_0^#EO").find(format[i]) != std::string_view::npos) {
      unpadded = unpadded || format[i] == '-';
      ++i;
    }
    // A '%' followed only by flags ends the pattern with nothing added for it.
    if (i == format.size()) break;
    auto found = Conversions().find(format[i]);
    if (found == Conversions().end()) continue;
    // Any open quote is closed before pattern letters, or they would be read as literal text.
    if (inQuote) {
      out += '"';
      inQuote = false;
    }
    out += unpadded ? found->second.unpadded : found->second.padded;
  }
  // Closes a quote left open by trailing literal letters, e.g. a format ending in "Uhr".
  if (inQuote) out += '"';
  return out;
}

FormatSettings FormatsFromLocale(const std::string& localeName) {
  locale_t locale = ::newlocale(LC_ALL_MASK, localeName.c_str(), static_cast<locale_t>(0));
  // An unknown or uninstalled locale name falls back to C.
  if (locale == static_cast<locale_t>(0)) {
    locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  }
  FormatSettings formats;
  formats.shortDateFormat = PatternFromStrftime(::nl_langinfo_l(D_FMT, locale));
  formats.longTimeFormat = PatternFromStrftime(::nl_langinfo_l(T_FMT, locale));
  formats.decimalSeparator = SingleByteOr(::nl_langinfo_l(RADIXCHAR, locale), '.');
  const char* thousands = ::nl_langinfo_l(THOUSEP, locale);
  // Used only when the locale gives no single-byte separator; it is never the decimal separator:
  // ',' gives '.', anything else gives ','.
  const char noneGiven = formats.decimalSeparator == ',' ? '.' : ',';
  // A separator of several bytes is a no-break space of some kind: a plain blank reads alike.
  formats.thousandSeparator = thousands != nullptr && thousands[0] != '\0' && thousands[1] != '\0'
                                  ? ' '
                                  : SingleByteOr(thousands, noneGiven);
  ::freelocale(locale);
  return formats;
}

}  // namespace zezivov::platform
