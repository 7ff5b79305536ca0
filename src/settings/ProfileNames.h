#pragma once
// The rules for a profile name wherever a new name comes in (editor prompt, terminal program,
// saving under a new name), and the mapping between names and store keys.
#include <string>
#include <string_view>

namespace zezivov {

inline constexpr size_t kMaxProfileNameCharacters = 60;
// Enumeration lists at most this many characters of a stored key.
inline constexpr size_t kMaxListedNameCharacters = 200;

// Trims name and checks it: valid UTF-8, 1 to 60 characters, no "=", no control characters. Returns the
// message for a broken rule, or "" with name trimmed in place.
std::string CheckProfileName(std::string& name);

// The key part of a name: every "=" becomes the byte 255 (an INI key cannot hold "=").
std::string ProfileKey(std::string_view name);
// The reverse of ProfileKey.
std::string NameFromKey(std::string_view key);

// A profile name split for the lists that group profiles by their first word: the word ends at
// the earliest blank, "(", "," or ";" from the second character on, and loses a trailing ":";
// the rest follows that character ("(" staying with it), trimmed. Both are empty when the name
// has no such word and rest (it is then listed under its full name).
struct ProfileGroupSplit {
  std::string group;
  std::string rest;
  bool grouped() const { return !group.empty() && !rest.empty(); }
};
ProfileGroupSplit SplitProfileGroup(std::string_view name);

// Characters of UTF-8 text (bytes that do not continue a character).
size_t CharacterCount(std::string_view text);
// The first count characters of text.
std::string FirstCharacters(std::string_view text, size_t count);

}  // namespace zezivov
