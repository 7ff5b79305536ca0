/*
 * Compiles ";"-separated wildcard mask lists and tests names against them, with case folded on
 * both sides. Both mask and name are decoded by DecodeFolded into code points, and each mask
 * becomes a vector of Tokens. MatchMask then walks those tokens over the name. A MaskList keeps
 * its text and compiles it lazily on the first Matches, keeping the result until SetText changes
 * the text or the default. A malformed mask is stored as an error text and thrown again on every
 * Matches.
 */
#include "engine/scan/Masks.h"

#include <cstdint>
#include <utility>

#include "base/Text.h"

namespace zezivov {

namespace {

using Char = char32_t;
// Bytes that start no valid UTF-8 character stand for themselves, above every code point.
constexpr Char kRawByteBase = 0x110000;

// Decodes UTF-8 into characters, folding a-z and ä ö ü to their capitals.
void DecodeFolded(const std::string& text, std::vector<Char>& out) {
  out.clear();
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(c >= 'a' && c <= 'z' ? Char(c - 'a' + 'A') : Char(c));
      ++i;
      continue;
    }
    // The lead byte sets the sequence length, and 0 marks an invalid lead. For "é" (C3 A9) the
    // length is 2 and the value is 0x03, which the loop turns into (0x03 << 6) | 0x29 = 0xE9.
    const int length = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    Char value = length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    // A sequence cut off by the end of the text is invalid. Only its lead byte goes out raw, and
    // the bytes after it are decoded afresh.
    bool valid = length > 0 && i + static_cast<size_t>(length) <= n;
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char t = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = (t & 0xC0) == 0x80;
      value = (value << 6) | (t & 0x3F);
    }
    if (!valid) {
      // Raw bytes lie above every code point, so they never equal a decoded character, but they do
      // equal the same raw byte in a mask.
      out.push_back(kRawByteBase + c);
      ++i;
      continue;
    }
    if (value == 0xE4 || value == 0xF6 || value == 0xFC) value -= 0x20;  // ä ö ü
    out.push_back(value);
    i += static_cast<size_t>(length);
  }
}

struct Token {
  enum Kind { kLiteral, kOne, kRun, kSet } kind = kLiteral;
  Char ch = 0;
  bool negated = false;
  std::vector<std::pair<Char, Char>> ranges;

  bool MatchesOne(Char c) const {
    switch (kind) {
      case kLiteral: return c == ch;
      case kOne: return true;
      case kSet: {
        bool in = false;
        for (const auto& [low, high] : ranges) in = in || (c >= low && c <= high);
        return in != negated;
      }
      case kRun: break;
    }
    return false;
  }
};

using Mask = std::vector<Token>;

std::string MaskErrorText(const std::string& mask, size_t position) {
  return "'" + mask + "' is an invalid mask at (" + std::to_string(position) + ")";
}

// Parses the set that starts after the "[" at chars[start - 1]; returns the index after "]".
// offset: characters put before the mask as written (the "*" of a ".txt" mask).
size_t ParseSet(const std::string& mask, const std::vector<Char>& chars, size_t start,
                size_t offset, Token& token) {
  token.kind = Token::kSet;
  size_t i = start;
  if (i < chars.size() && chars[i] == '!') {
    token.negated = true;
    ++i;
  }
  while (i < chars.size() && chars[i] != ']') {
    // A "-" where a range should start is an error at its 1-based place in the mask as written.
    // For "[-a]" the place is 2.
    if (chars[i] == '-') throw MaskError(MaskErrorText(mask, i + 1 - offset));
    const Char low = chars[i++];
    Char high = low;
    // A range needs a character after the "-" that is not "]". In "[a-]" the "-" is left as the
    // next item and raises the error above.
    if (i + 1 < chars.size() && chars[i] == '-' && chars[i + 1] != ']') {
      high = chars[i + 1];
      i += 2;
    }
    token.ranges.emplace_back(low, high);
  }
  // An unclosed set is reported just past the mask's end, so "[ab" gives position 4.
  if (i >= chars.size()) throw MaskError(MaskErrorText(mask, chars.size() + 1 - offset));
  return i + 1;
}

Mask CompileMask(const std::string& text) {
  std::string mask = text;
  // The mask is never empty here, because SplitMasks drops empty pieces.
  const bool suffixOnly = mask[0] == '.' && mask.find_first_of("*?") == std::string::npos;
  if (suffixOnly) mask = "*" + mask;
  std::vector<Char> chars;
  DecodeFolded(mask, chars);
  Mask tokens;
  for (size_t i = 0; i < chars.size();) {
    Token token;
    const Char c = chars[i++];
    if (c == '*') {
      token.kind = Token::kRun;
      // Consecutive stars collapse into one run token, and the match result does not change.
      if (!tokens.empty() && tokens.back().kind == Token::kRun) continue;
    } else if (c == '?') {
      token.kind = Token::kOne;
    } else if (c == '[') {
      // The text is passed as written, not with the added "*", so that error positions fit what
      // the user typed.
      i = ParseSet(text, chars, i, suffixOnly ? 1 : 0, token);
    } else {
      token.ch = c;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// This is a greedy match that remembers only the last star. For "A*C" against "ABC", "C" fails on
// "B", so the star takes "B" and "C" then matches "C".
bool MatchMask(const Mask& mask, const std::vector<Char>& name) {
  size_t t = 0;
  size_t s = 0;
  size_t starToken = SIZE_MAX;
  size_t starText = 0;
  while (s < name.size()) {
    if (t < mask.size() && mask[t].kind == Token::kRun) {
      starToken = t++;
      starText = s;
    } else if (t < mask.size() && mask[t].MatchesOne(name[s])) {
      ++t;
      ++s;
    } else if (starToken != SIZE_MAX) {
      t = starToken + 1;
      // On a mismatch the star absorbs one more character and matching resumes right after it.
      // Earlier stars never need to change.
      s = ++starText;
    } else {
      return false;
    }
  }
  while (t < mask.size() && mask[t].kind == Token::kRun) ++t;
  // Trailing stars match the empty rest, so "A*" matches "A".
  return t == mask.size();
}

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Pieces lose leading spaces, tabs and line breaks but only trailing spaces, and empty pieces are
// dropped, so "a;;b" gives two masks.
std::vector<std::string> SplitMasks(const std::string& text) {
  std::vector<std::string> masks;
  for (const std::string& piece : SplitText(text, ';')) {
    size_t begin = 0;
    size_t end = piece.size();
    while (begin < end && IsLeadingBlank(piece[begin])) ++begin;
    while (end > begin && piece[end - 1] == ' ') --end;
    if (end > begin) masks.push_back(piece.substr(begin, end - begin));
  }
  return masks;
}

// An empty text also counts as blank.
bool IsBlankList(const std::string& text) {
  for (char c : text) {
    if (!IsLeadingBlank(c)) return false;
  }
  return true;
}

}  // namespace

struct MaskList::Compiled {
  bool matchesNothing = false;
  bool matchesAll = false;  // a mask of "*" alone: no name needs decoding
  std::vector<Mask> masks;
  std::string error;  // set when a mask is malformed
};

MaskList::MaskList() = default;
MaskList::~MaskList() = default;

void MaskList::SetText(const std::string& text, const std::string& defaultList) {
  // With the same text and default the compiled form stays. Otherwise it is dropped and rebuilt by
  // the next Matches.
  if (compiled_ && text == text_ && defaultList == defaultList_) return;
  text_ = text;
  defaultList_ = defaultList;
  compiled_.reset();
}

void MaskList::Compile() {
  compiled_ = std::make_unique<Compiled>();
  std::string list = IsBlankList(text_) ? defaultList_ : text_;
  if (list == "(all)" || list == "(alle)") list = "*";
  // A default that is itself blank also matches nothing.
  if (list == "(none)" || list == "(keine)" || IsBlankList(list)) {
    compiled_->matchesNothing = true;
    return;
  }
  try {
    for (const std::string& mask : SplitMasks(list)) compiled_->masks.push_back(CompileMask(mask));
    for (const Mask& mask : compiled_->masks) {
      // This is reached only when every mask compiled. A thrown MaskError leaves matchesAll false
      // and stores the error.
      if (mask.size() == 1 && mask[0].kind == Token::kRun) compiled_->matchesAll = true;
    }
  } catch (const MaskError& error) {
    compiled_->error = error.what();
  }
}

bool MaskList::Matches(const std::string& name) {
  if (!compiled_) Compile();
  if (!compiled_->error.empty()) throw MaskError(compiled_->error);
  if (compiled_->matchesNothing) return false;
  if (compiled_->matchesAll) return true;
  // The buffer is reused per thread, which saves an allocation on each name without sharing it
  // across threads.
  static thread_local std::vector<Char> chars;
  DecodeFolded(name, chars);
  for (const Mask& mask : compiled_->masks) {
    if (MatchMask(mask, chars)) return true;
  }
  return false;
}

bool MatchMasks(const std::string& name, const std::string& maskList,
                const std::string& defaultList) {
  // The list is compiled afresh on each call.
  MaskList list;
  list.SetText(maskList, defaultList);
  return list.Matches(name);
}

}  // namespace zezivov
