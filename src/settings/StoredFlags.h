#pragma once
// Flags as the store keeps them: "J" for true, "N" for false; reading also takes "Y" and "1",
// in either case, and everything else as false.
#include <string_view>

#include "base/Text.h"

namespace zezivov {

inline bool ReadStoredFlag(char ch) {
  return ch == '1' || ch == 'J' || ch == 'j' || ch == 'Y' || ch == 'y';
}

// A stored value that is one such letter.
inline bool ReadStoredFlag(std::string_view value) {
  return value.size() == 1 && ReadStoredFlag(value[0]);
}

inline const char* StoredFlagText(bool flag) { return flag ? "J" : "N"; }

// A flag as a person types it: J/N, Y, 1/0 or true/false in any case; false when it is none.
inline bool ParseFlagText(std::string_view text, bool& value) {
  const std::string folded = FoldCase(text);
  if (folded == "J" || folded == "Y" || folded == "1" || folded == "TRUE") {
    value = true;
  } else if (folded == "N" || folded == "0" || folded == "FALSE") {
    value = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace zezivov
