#pragma once
// The few stored facts the start-up needs before the profile model and the Options page exist.
#include <string>

namespace zezivov {

// True when a stored profile has this name: its "opt_" key in section "Profiles" holds a value.
bool StoredProfileExists(const std::string& name);

// The log folder used when none is set: the program folder + "Logs" when that can be written,
// else $XDG_STATE_HOME/zezivov/Logs.
std::string DefaultLogFolder();

}  // namespace zezivov
