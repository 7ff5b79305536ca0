#pragma once
// This computer and this process: its network name, a private temporary folder, the local date
// and time, and sleeping.
#include <string>

#include "base/DateTime.h"
#include "platform/Errors.h"

namespace zezivov::platform {

// The computer's network (host) name, read once when first asked.
const std::string& ComputerName();

// A folder only this user can enter (mode 0700) inside the TEMP folder (UserFolders.h), made on
// the first call and kept for the process; made anew when it has gone or TEMP changed.
// Codes: 0; 3 the TEMP folder is missing; 5 denied; 19; 112.
[[nodiscard]] ErrorCode PrivateTempFolder(std::string& folder);

// The local date and time now (days since 1899-12-30, to the millisecond).
TDateTime LocalNow();

// Sleeps milliseconds (0 only yields).
void SleepMilliseconds(unsigned milliseconds);

}  // namespace zezivov::platform
