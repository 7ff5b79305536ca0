/*
 * Converts between FILETIME counts, Unix seconds, local time and MS-DOS date and time words,
 * leaving the calendar work to gmtime_r, localtime_r, mktime and timegm. Each conversion splits a
 * FILETIME into whole Unix seconds and the 100 ns units within the second, works on the seconds,
 * and adds the units back where the result keeps them. The local conversions take the zone offset
 * in force at the instant itself, so two instants on either side of a daylight-saving change get
 * different offsets.
 */
#include "platform/FileTime.h"

#include <ctime>
#include <limits>

namespace zezivov::platform {

namespace {

constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
constexpr std::int64_t kUnitsPerSecond = 10000000LL;
constexpr int kFirstDosYear = 1980;
constexpr int kLastDosYear = 2107;

// Example: kUnixEpochFileTime + 15 000 000 gives 1 second here and 5 000 000 units from
// UnitsWithinSecond.
std::int64_t WholeSeconds(FileTime time) {
  return static_cast<std::int64_t>(time / kUnitsPerSecond) - kSecondsFrom1601To1970;
}

std::int64_t UnitsWithinSecond(FileTime time) {
  return static_cast<std::int64_t>(time % kUnitsPerSecond);
}

bool UtcFields(std::int64_t seconds, std::tm& fields) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  return ::gmtime_r(&t, &fields) != nullptr;
}

bool LocalOffsetSeconds(std::int64_t seconds, std::int64_t& offset) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (::localtime_r(&t, &fields) == nullptr) return false;
  offset = fields.tm_gmtoff;
  return true;
}

// A move below 0 or past the FileTime maximum fails instead of wrapping, e.g. an offset of -3600
// on a time less than an hour after 1601.
bool AddSeconds(FileTime time, std::int64_t seconds, FileTime& result) {
  const std::int64_t units = seconds * kUnitsPerSecond;
  if (units < 0 && static_cast<FileTime>(-units) > time) return false;
  if (units > 0 && std::numeric_limits<FileTime>::max() - time < static_cast<FileTime>(units)) {
    return false;
  }
  result = time + static_cast<FileTime>(units);
  return true;
}

}  // namespace

FileTime FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
  const std::int64_t since1601 = seconds + kSecondsFrom1601To1970;
  // Times before 1601 give 0 instead of wrapping the unsigned count; nanoseconds below 100 are
  // dropped (999 ns gives 9 units).
  if (since1601 < 0) return 0;
  return static_cast<FileTime>(since1601) * kUnitsPerSecond +
         static_cast<FileTime>(nanoseconds / 100);
}

UnixTime UnixFromFileTime(FileTime time) {
  return UnixTime{WholeSeconds(time), UnitsWithinSecond(time) * 100};
}

bool FileTimeToLocalDateTime(FileTime time, TDateTime& local) {
  const std::time_t t = static_cast<std::time_t>(WholeSeconds(time));
  std::tm fields{};
  if (::localtime_r(&t, &fields) == nullptr) return false;
  DateTimeParts parts;
  parts.year = fields.tm_year + 1900;
  parts.month = fields.tm_mon + 1;
  parts.day = fields.tm_mday;
  parts.hour = fields.tm_hour;
  parts.minute = fields.tm_min;
  // A leap second (tm_sec 60) is held at 59; milliseconds come from the units, so 5 000 000 units
  // give 500.
  parts.second = fields.tm_sec == 60 ? 59 : fields.tm_sec;
  parts.millisecond = static_cast<int>(UnitsWithinSecond(time) / 10000);
  return TryEncodeDateTime(parts, local);
}

bool FileTimeToLocalFileTime(FileTime utc, FileTime& local) {
  std::int64_t offset = 0;
  if (!LocalOffsetSeconds(WholeSeconds(utc), offset)) return false;
  return AddSeconds(utc, offset, local);
}

bool LocalFileTimeToFileTime(FileTime local, FileTime& utc) {
  std::tm fields{};
  if (!UtcFields(WholeSeconds(local), fields)) return false;
  // -1 lets mktime find whether daylight saving was in force at that local time.
  fields.tm_isdst = -1;
  const std::time_t seconds = ::mktime(&fields);
  // mktime's -1 is also the true answer for the last second of 1969, so only other years count it
  // as a failure.
  if (seconds == static_cast<std::time_t>(-1) && fields.tm_year != 69) return false;
  const FileTime whole = FileTimeFromUnix(seconds, 0);
  // 0 is FileTimeFromUnix's answer for times before 1601, taken as a failure.
  if (whole == 0) return false;
  utc = whole + static_cast<FileTime>(UnitsWithinSecond(local));
  return true;
}

bool FileTimeToDosDateTime(FileTime time, std::uint16_t& dosDate, std::uint16_t& dosTime) {
  std::tm fields{};
  if (!UtcFields(WholeSeconds(time), fields)) return false;
  const int year = fields.tm_year + 1900;
  // The 7-bit year field holds 0 to 127. Example: 2024-03-15 10:30:45 gives date (44 << 9) | (3 <<
  // 5) | 15 = 22639 and time (10 << 11) | (30 << 5) | 22 = 21462; the odd second is lost.
  if (year < kFirstDosYear || year > kLastDosYear) return false;
  dosDate = static_cast<std::uint16_t>(((year - kFirstDosYear) << 9) | ((fields.tm_mon + 1) << 5) |
                                       fields.tm_mday);
  dosTime = static_cast<std::uint16_t>((fields.tm_hour << 11) | (fields.tm_min << 5) |
                                       (fields.tm_sec / 2));
  return true;
}

bool DosDateTimeToFileTime(std::uint16_t dosDate, std::uint16_t dosTime, FileTime& time) {
  const int year = kFirstDosYear + (dosDate >> 9);
  const int month = (dosDate >> 5) & 0x0F;
  const int day = dosDate & 0x1F;
  const int hour = dosTime >> 11;
  const int minute = (dosTime >> 5) & 0x3F;
  const int second = (dosTime & 0x1F) * 2;
  // The 5-bit second field can hold 31, that is 62 seconds, and the hour field up to 31, so both
  // are checked along with the date.
  if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return false;
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // timegm reads the fields as UTC, matching FileTimeToDosDateTime, which applies no time zone
  // either.
  time = FileTimeFromUnix(::timegm(&fields), 0);
  return true;
}

}  // namespace zezivov::platform
