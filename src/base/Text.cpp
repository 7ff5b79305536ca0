/*
 * Byte-level text helpers that use no locale. FoldCase is the single folding rule, and
 * CompareFolded and SameTextFolded only compare its outputs. IsValidUtf8 walks the text with
 * Utf8CharacterLength, while CutAtCharBoundary only looks at continuation bits.
 */
#include "base/Text.h"

#include <charconv>

namespace zezivov {

namespace {

// UTF-8 ä ö ü are C3 A4, C3 B6, C3 BC; their capitals C3 84, C3 96, C3 9C.
bool IsFoldableUmlautTail(unsigned char c) { return c == 0xA4 || c == 0xB6 || c == 0xBC; }

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < out.size() &&
               IsFoldableUmlautTail(static_cast<unsigned char>(out[i + 1]))) {
      // Subtracting 0x20 from the second byte turns C3 A4 into C3 84; ++i skips that byte, and a
      // 0xC3 as the last byte stays as it is.
      out[i + 1] = static_cast<char>(static_cast<unsigned char>(out[i + 1]) - 0x20);
      ++i;
    }
  }
  return out;
}

int CompareFolded(std::string_view a, std::string_view b) {
  return FoldCase(a).compare(FoldCase(b));
}

bool SameTextFolded(std::string_view a, std::string_view b) {
  // FoldCase never changes the length, so unequal sizes are answered without building the two
  // folded copies.
  return a.size() == b.size() && CompareFolded(a, b) == 0;
}

std::string TrimBlanks(std::string_view text) {
  // Every byte up to ' ' counts as blank, tabs, line breaks and NUL included; bytes from 0x80 up
  // never do.
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::vector<std::string> SplitText(std::string_view text, char sep) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t pos = text.find(sep, start);
    // The remainder always becomes the last piece: "a,,b" gives a, "", b and "a," gives a, "".
    if (pos == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

bool HasControlCharacter(std::string_view text) {
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

std::string CutAtCharBoundary(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[end] is the first byte cut off and exists because size > maxBytes; for 61 C3 A4 with
  // maxBytes 2 it is A4, so end falls back to 1.
  size_t end = maxBytes;
  // Step back over continuation bytes so the cut never splits a character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

bool ParseInt64(std::string_view text, long long& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts '-' but not '+'; ptr == last refuses trailing bytes such as "12a", and an
  // overflow reports result_out_of_range.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last;
}

size_t Utf8CharacterLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // at must be below text.size(). Example: E2 82 AC gives code 2, then 0x82, then 0x20AC, which is
  // at least 0x800, so the length is 3.
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    // Continuation bytes 80-BF, the leads C0 and C1, and F5-FF can never begin a character.
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = at + 1; i < at + length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // smallest refuses overlong forms such as E0 80 80, whose code 0 is below 0x800.
  return code < smallest || surrogate || code > 0x10FFFF ? 0 : length;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = Utf8CharacterLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace zezivov
