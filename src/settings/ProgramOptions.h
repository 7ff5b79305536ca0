#pragma once
// Program-wide options kept in section "Main" that both programs read the same way.
#include <string>

namespace zezivov {

inline constexpr const char* kLoggingKey = "Logging";
inline constexpr const char* kLogFolderKey = "LogFolder";

// The log folder used when none is set: the program folder + "Logs" when that can be written,
// else $XDG_STATE_HOME/zezivov/Logs.
std::string DefaultLogFolder();

// "Logging": 0 none, 1 one common log file, 2 one per profile, 3 one per run; unreadable or
// out-of-range values read as 0.
int StoredLogMode();
// "LogFolder", or the default folder when it is empty.
std::string StoredLogFolder();

}  // namespace zezivov
