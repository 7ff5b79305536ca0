#pragma once
// Flags as the store keeps them: "J" for true, "N" for false; reading also takes "Y" and "1",
// in either case, and everything else as false.
#include <string_view>

namespace zezivov {

inline bool ReadStoredFlag(char ch) {
  return ch == '1' || ch == 'J' || ch == 'j' || ch == 'Y' || ch == 'y';
}

// A stored value that is one such letter.
inline bool ReadStoredFlag(std::string_view value) {
  return value.size() == 1 && ReadStoredFlag(value[0]);
}

inline const char* StoredFlagText(bool flag) { return flag ? "J" : "N"; }

}  // namespace zezivov
