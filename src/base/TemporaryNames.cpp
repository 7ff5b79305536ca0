/*
 * Makes and recognizes the temporary-file names set out in TemporaryNames.h; IsTemporaryName
 * accepts exactly the shape TemporaryNameFor produces after a non-empty name.
 */
#include "base/TemporaryNames.h"

namespace zezivov {

namespace {

bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string TemporaryNameFor(std::string_view path, std::uint64_t token) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name(path);
  name.push_back('.');
  // Sixteen 4-bit groups, most significant first and zero-padded: token 0x1f ends in
  // "000000000000001f".
  for (int shift = 60; shift >= 0; shift -= 4) {
    name.push_back(kDigits[(token >> shift) & 0xF]);
  }
  name += kTemporarySuffix;
  return name;
}

bool IsTemporaryName(std::string_view name) {
  // At least one byte of the original name, then "." + digits + suffix.
  const size_t tail = 1 + kTemporaryTokenDigits + kTemporarySuffix.size();
  // tail is 1 + 16 + 6 = 23, so a name needs at least 24 bytes; upper-case hex digits are refused
  // below.
  if (name.size() <= tail || !name.ends_with(kTemporarySuffix)) return false;
  const size_t dot = name.size() - tail;
  if (name[dot] != '.') return false;
  for (size_t i = dot + 1; i < dot + 1 + kTemporaryTokenDigits; ++i) {
    if (!IsLowerHexDigit(name[i])) return false;
  }
  return true;
}

}  // namespace zezivov
