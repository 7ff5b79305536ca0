/*
 * Scrambles text by padding it with random letters to a square length, reading it as an n by n
 * grid in transposed order and substituting each character. Unscrambling repeats the same
 * transpose and substitution, both their own inverse, and then trims the padding by a count or by
 * a four-digit length tag.
 */
#include "settings/Scramble.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "base/Text.h"

namespace zezivov {

namespace {

ScrambleLetterSource& LetterSource() {
  static ScrambleLetterSource source;
  return source;
}

char RandomLetter() {
  // A set source gives repeatable padding; otherwise one engine, seeded once, serves every call.
  if (LetterSource()) return static_cast<char>('a' + LetterSource()() % 26);
  static std::mt19937 engine{std::random_device{}()};
  return static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(engine));
}

// Its own inverse: letters mirror within their case, codes 32..64 mirror around 48.
char MapCharacter(char ch) {
  const int code = static_cast<unsigned char>(ch);
  // For example 'A' (65) becomes 'Z' (90), and 'Z' becomes 'A'.
  if (code >= 'A' && code <= 'Z') return static_cast<char>(155 - code);
  if (code >= 'a' && code <= 'z') return static_cast<char>(219 - code);
  if (code >= 32 && code <= 64) return static_cast<char>(96 - code);
  return ch;
}

size_t IntegerSquareRoot(size_t value) {
  // The two loops correct any rounding in the double square root.
  size_t root = static_cast<size_t>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

}  // namespace

void SetScrambleLetterSource(ScrambleLetterSource source) { LetterSource() = std::move(source); }

std::string Scramble(const std::string& text) {
  // n squared always exceeds the length, so at least one letter is added: length 5 gives n 3 and
  // four padding letters before the text.
  const size_t n = IntegerSquareRoot(text.size()) + 1;
  std::string padded;
  while (padded.size() + text.size() < n * n) padded.push_back(RandomLetter());
  padded += text;
  std::string out(padded.size(), ' ');
  for (size_t i = 0; i < padded.size(); ++i) out[i] = MapCharacter(padded[i / n + n * (i % n)]);
  return out;
}

std::string Unscramble(const std::string& text, int count) {
  const size_t n = IntegerSquareRoot(text.size());
  std::string out(text.size(), ' ');
  for (size_t i = 0; i < text.size(); ++i) {
    // With a square length the same index, i/n + n*(i%n), swaps row and column back and so undoes
    // Scramble's transpose.
    const size_t target = n == 0 ? i : i / n + n * (i % n);
    // A text that is not a square leaves some targets outside; those characters are dropped.
    if (target < out.size()) out[target] = MapCharacter(text[i]);
  }
  if (count > 0 && static_cast<size_t>(count) < out.size()) {
    // Padding sits at the front, so keeping the last count characters drops it.
    out.erase(0, out.size() - static_cast<size_t>(count));
  }
  return out;
}

std::string ScrambleTagged(const std::string& text) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "%04zu", text.size() % 10000);
  return Scramble(text + tag);
}

std::string UnscrambleTagged(const std::string& text) {
  const std::string plain = Unscramble(text, 0);
  if (plain.size() < 4) return plain;
  long long length = 0;
  const bool tagged = ParseInt64(plain.substr(plain.size() - 4), length);
  // A tag of 0 is an empty text; the whole padded text would be read as a secret otherwise.
  if (tagged && length == 0) return "";
  const size_t end = plain.size() - 4;
  // The tag gives how many characters just before it are the text; a failed parse or a length
  // longer than what precedes the tag returns everything unscrambled.
  if (tagged && length > 0 && static_cast<size_t>(length) <= end) {
    return plain.substr(end - static_cast<size_t>(length), static_cast<size_t>(length));
  }
  return plain;
}

}  // namespace zezivov
