#pragma once
// The program's keyless text scrambling for stored secrets: a square transposition with a
// self-inverse letter substitution. It hides a text from a casual look, nothing more.
#include <functional>
#include <string>

namespace zezivov {

// Scrambles text (bytes); random lower-case letters are put in front until the length is a
// square of (integer square root of the length + 1).
std::string Scramble(const std::string& text);
// Reverses Scramble; with 0 < count < length only the last count characters are kept.
std::string Unscramble(const std::string& text, int count);

// Scramble of text followed by its length as 4 digits, so that the length survives.
std::string ScrambleTagged(const std::string& text);
std::string UnscrambleTagged(const std::string& text);

// The source of the padding letters: returns a number from 0 to 25. Tests make it fixed.
using ScrambleLetterSource = std::function<int()>;
void SetScrambleLetterSource(ScrambleLetterSource source);

}  // namespace zezivov
