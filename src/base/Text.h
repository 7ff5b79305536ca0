#pragma once
// Byte-string helpers shared by every layer. Text is std::string holding bytes (UTF-8 where it is
// text); case folding covers a-z and the UTF-8 letters ä ö ü only, so every sort and merge that
// must agree folds the same way.
#include <string>
#include <string_view>
#include <vector>

namespace zezivov {

// Upper-cases a-z and ä ö ü (UTF-8); every other byte stays as it is.
std::string FoldCase(std::string_view text);

// True when a and b are equal after FoldCase.
bool SameTextFolded(std::string_view a, std::string_view b);

// Compares after FoldCase: negative, 0 or positive.
int CompareFolded(std::string_view a, std::string_view b);

std::string TrimBlanks(std::string_view text);

bool StartsWith(std::string_view text, std::string_view prefix);

// Splits at every occurrence of sep; an empty text gives one empty piece.
std::vector<std::string> SplitText(std::string_view text, char sep);

// True when text holds a byte below 0x20 or 0x7F.
bool HasControlCharacter(std::string_view text);

// The length of the well-formed UTF-8 character that starts at text[at] (1 to 4), or 0 when the
// bytes there are no such character (a stray continuation byte, an overlong form, a surrogate, a
// code point beyond U+10FFFF, a cut sequence).
size_t Utf8CharacterLength(std::string_view text, size_t at);

// True when text is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view text);

// Cuts text to at most maxBytes without ending inside a UTF-8 character.
std::string CutAtCharBoundary(std::string_view text, size_t maxBytes);

// Parses a whole decimal integer (optional sign, no blanks); false when it is not one or overflows.
bool ParseInt64(std::string_view text, long long& value);

}  // namespace zezivov
