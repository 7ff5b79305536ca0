#pragma once
// The small texts that the engine and the windows share: sizes, file times, error codes.
#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "platform/FileTime.h"

namespace zezivov {

// "1.500 kB", "12.345 MB", "1.000 GB" (three decimals, the user's decimal separator; split at
// 1 MiB and 1 GiB); a negative size is "-" and the text of its absolute value.
std::string SizeText(std::int64_t bytes);
// One decimal: number + separator + "kB"/"MB"/"GB".
std::string ShortSizeText(const std::string& separator, std::int64_t bytes);
// No decimals: number + separator + "kB"/"MB"/"GB".
std::string RoundSizeText(const std::string& separator, std::int64_t bytes);

// The local date-time of a file time; 0 when it cannot be converted.
TDateTime FileTimeToLocal(platform::FileTime time);
// The local date and time in the user's short date and long time formats, the time left out at
// exactly midnight; "" when the time cannot be converted.
std::string FileTimeText(platform::FileTime time);
// A date-time value the same way.
std::string LocalDateTimeText(TDateTime local);

// "No Error" for 0 and below, else the system's text for the code.
std::string SystemErrorText(std::int32_t code);

}  // namespace zezivov
