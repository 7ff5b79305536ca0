/*
 * Checks a profile name as it comes in and maps names to store keys and back, swapping "=" and the
 * byte 0xFF. CharacterCount and FirstCharacters count one character at each byte that is not a
 * UTF-8 continuation byte. SplitProfileGroup cuts a trimmed name into a group word and a rest for
 * the grouped lists.
 */
#include "settings/ProfileNames.h"

#include "base/Text.h"

namespace zezivov {

namespace {

constexpr char kKeyEqualsSign = '\xFF';

bool ContinuesCharacter(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

}  // namespace

std::string CheckProfileName(std::string& name) {
  // Checked before trimming, which would silently drop control characters at either end.
  if (HasControlCharacter(name)) return "the profile name must not contain control characters";
  // Names are counted, shown and compared as UTF-8; the byte 0xFF, never part of it, stands for
  // "=" in stored keys.
  if (!IsValidUtf8(name)) return "the profile name is not valid UTF-8 text";
  name = TrimBlanks(name);
  if (name.empty()) return "the profile name is empty";
  if (name.find('=') != std::string::npos) {
    return "The profile name must not contain any equal signs.";
  }
  if (CharacterCount(name) > kMaxProfileNameCharacters) {
    return "the profile name is longer than 60 characters";
  }
  return "";
}

std::string ProfileKey(std::string_view name) {
  std::string key(name);
  for (char& ch : key) {
    if (ch == '=') ch = kKeyEqualsSign;
  }
  return key;
}

std::string NameFromKey(std::string_view key) {
  std::string name(key);
  for (char& ch : name) {
    if (ch == kKeyEqualsSign) ch = '=';
  }
  return name;
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (char ch : text) {
    if (!ContinuesCharacter(ch)) ++count;
  }
  return count;
}

std::string FirstCharacters(std::string_view text, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // seen++ runs only at character starts, so the cut falls at the start of character number
    // count, counted from 0: "aéb" with count 2 cuts at byte 3 and gives "aé".
    if (!ContinuesCharacter(text[i]) && seen++ == count) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

ProfileGroupSplit SplitProfileGroup(std::string_view name) {
  const std::string trimmed = TrimBlanks(name);
  // Searching from position 1 keeps a leading separator in the word: "Work: Photos" ends at the
  // blank, giving group "Work" once the ":" is dropped, and rest "Photos".
  const size_t end = trimmed.find_first_of(" (,;", 1);
  if (end == std::string::npos) return {};
  ProfileGroupSplit split;
  split.group = trimmed.substr(0, end);
  if (!split.group.empty() && split.group.back() == ':') split.group.pop_back();
  split.rest = TrimBlanks(std::string_view(trimmed).substr(trimmed[end] == '(' ? end : end + 1));
  if (!split.grouped()) return {};
  return split;
}

}  // namespace zezivov
