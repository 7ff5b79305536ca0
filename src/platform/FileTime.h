#pragma once
// File time stamps as FILETIME: a 64-bit count of 100-nanosecond units since 1 January 1601, UTC,
// and their conversions to local time and to the MS-DOS date and time words.
#include <cstdint>

#include "base/DateTime.h"

namespace zezivov::platform {

using FileTime = std::uint64_t;

// The three times of a file. Writing them, 0 means "leave this one unchanged"; the creation time
// cannot be set here and is ignored when written.
struct FileTimes {
  FileTime creation = 0;
  FileTime lastAccess = 0;
  FileTime lastWrite = 0;
};

// 1 January 1970 as a FILETIME.
inline constexpr FileTime kUnixEpochFileTime = 116444736000000000ULL;

struct UnixTime {
  std::int64_t seconds = 0;      // since 1970, UTC
  std::int64_t nanoseconds = 0;  // 0 .. 999 999 999
};

// (seconds + 11644473600) x 10^7 + nanoseconds / 100; times before 1601 give 0.
FileTime FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);
// The inverse, exact to the 100 ns unit.
UnixTime UnixFromFileTime(FileTime time);

// The local date-time (days since 1899-12-30) of a FILETIME, with the time zone offset in force
// at that instant. False when the local calendar cannot hold it (beyond year 9999).
[[nodiscard]] bool FileTimeToLocalDateTime(FileTime time, TDateTime& local);

// A FILETIME moved by the local time zone offset in force at that instant, and back again.
// False when the result leaves the FILETIME range or the local time does not exist.
[[nodiscard]] bool FileTimeToLocalFileTime(FileTime utc, FileTime& local);
[[nodiscard]] bool LocalFileTimeToFileTime(FileTime local, FileTime& utc);

// MS-DOS words of a FILETIME taken as it is (no time zone conversion): date = (year - 1980) << 9
// | month << 5 | day; time = hours << 11 | minutes << 5 | seconds / 2. False for times before
// 1980 or after 2107, whose words would not hold them.
[[nodiscard]] bool FileTimeToDosDateTime(FileTime time, std::uint16_t& dosDate,
                                         std::uint16_t& dosTime);
// The inverse; false for words that name no valid date or time.
[[nodiscard]] bool DosDateTimeToFileTime(std::uint16_t dosDate, std::uint16_t dosTime,
                                         FileTime& time);

}  // namespace zezivov::platform
