/*
 * Checks conversions between Unix seconds and nanoseconds, the FileTime count of 100 ns units,
 * packed DOS date and clock words, and local time. Utc builds instants that do not depend on TZ,
 * and FixedZone sets TZ only for the lifetime of one test body.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/FileTime.h"

namespace zezivov::platform {
namespace {

// timegm reads the fields as UTC and ignores TZ, so instants built here stay the same under
// FixedZone.
FileTime Utc(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return FileTimeFromUnix(::timegm(&fields), 0);
}

// Runs the test body under a fixed time zone and restores the one before.
class FixedZone {
 public:
  // The old TZ is copied into before_ because the pointer from getenv may not stay valid after
  // setenv; tzset makes the C library reread the variable.
  explicit FixedZone(const char* zone) {
    const char* before = std::getenv("TZ");
    hadZone_ = before != nullptr;
    if (hadZone_) before_ = before;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // Also restores the case where TZ was absent by unsetting it, then calls tzset again so later
  // tests see the zone from before.
  ~FixedZone() {
    if (hadZone_) {
      ::setenv("TZ", before_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  bool hadZone_ = false;
  std::string before_;
};

TEST(FileTimeTest, UnixTimesConvertExactlyToTheHundredNanoseconds) {
  EXPECT_EQ(FileTimeFromUnix(0, 0), kUnixEpochFileTime);
  const FileTime time = FileTimeFromUnix(1700000000, 123456789);
  // 123456789 ns truncates to 1234567 units of 100 ns, so converting back gives 123456700.
  // 11644473600 is the seconds from FileTime zero to the Unix epoch, as UnixFromFileTime(0)
  // confirms.
  EXPECT_EQ(time, (1700000000ULL + 11644473600ULL) * 10000000ULL + 1234567ULL);
  const UnixTime back = UnixFromFileTime(time);
  EXPECT_EQ(back.seconds, 1700000000);
  EXPECT_EQ(back.nanoseconds, 123456700);
  EXPECT_EQ(UnixFromFileTime(0).seconds, -11644473600LL);
  // One second before FileTime zero must give 0 rather than wrap.
  EXPECT_EQ(FileTimeFromUnix(-11644473601LL, 0), 0u);
}

struct DosCase {
  FileTime time;
  bool converts;
  std::uint16_t date;
  std::uint16_t clock;
};

// The date word holds year-1980 from bit 9 up, the month in bits 5 to 8 and the day in bits 0 to
// 4. The clock word holds hour, minute and halved seconds. So 2004-05-17 14:05:09 packs as
// (24<<9)|(5<<5)|17 and (14<<11)|(5<<5)|4, since 9/2 is 4.
TEST(FileTimeTest, DosWordsHoldExactly1980To2107) {
  const DosCase cases[] = {
      {Utc(1980, 1, 1, 0, 0, 0), true, 0x0021, 0x0000},
      {Utc(2107, 12, 31, 23, 59, 59), true, (127 << 9) | (12 << 5) | 31,
       (23 << 11) | (59 << 5) | 29},
      {Utc(2004, 5, 17, 14, 5, 9), true, (24 << 9) | (5 << 5) | 17, (14 << 11) | (5 << 5) | 4},
      {Utc(1979, 12, 31, 23, 59, 59), false, 0, 0},
      {Utc(2108, 1, 1, 0, 0, 0), false, 0, 0},
      {0, false, 0, 0},
  };
  for (const DosCase& c : cases) {
    std::uint16_t date = 0, clock = 0;
    ASSERT_EQ(FileTimeToDosDateTime(c.time, date, clock), c.converts) << c.time;
    if (!c.converts) continue;
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(clock, c.clock);
    FileTime back = 0;
    ASSERT_TRUE(DosDateTimeToFileTime(date, clock, back));
    const std::int64_t seconds = UnixFromFileTime(c.time).seconds;
    // Halving drops the odd second, so 14:05:09 comes back as 14:05:08 and 23:59:59 as 23:59:58.
    EXPECT_EQ(back, FileTimeFromUnix(seconds - seconds % 2, 0));  // to the even second
  }
}

TEST(FileTimeTest, DosWordsNamingNoDateOrTimeAreRefused) {
  FileTime time = 0;
  EXPECT_FALSE(DosDateTimeToFileTime((24 << 9) | (13 << 5) | 1, 0, time));  // month 13
  EXPECT_FALSE(DosDateTimeToFileTime((24 << 9) | (2 << 5) | 30, 0, time));  // 30 February
  EXPECT_FALSE(DosDateTimeToFileTime(0x0021, 24 << 11, time));              // hour 24
  EXPECT_FALSE(DosDateTimeToFileTime(0x0021, 30, time));                    // 60 seconds
}

// Under UTC+2, 2020-02-29 23:30:15.5 becomes 01:30:15.5 on 1 March, crossing the leap day. The
// 5000000 units are the half second, and the local FileTime is the UTC one plus 2*3600*10^7 units.
TEST(FileTimeTest, LocalTimeFollowsTheZoneOfTheInstant) {
  FixedZone zone("XYZ-2");  // two hours east of UTC, no daylight saving
  const FileTime utc = Utc(2020, 2, 29, 23, 30, 15) + 5000000;  // and half a second
  TDateTime local = 0;
  ASSERT_TRUE(FileTimeToLocalDateTime(utc, local));
  const DateTimeParts parts = DecodeDateTime(local);
  EXPECT_EQ(parts.year, 2020);
  EXPECT_EQ(parts.month, 3);
  EXPECT_EQ(parts.day, 1);
  EXPECT_EQ(parts.hour, 1);
  EXPECT_EQ(parts.minute, 30);
  EXPECT_EQ(parts.second, 15);
  EXPECT_EQ(parts.millisecond, 500);

  FileTime localTime = 0, back = 0;
  ASSERT_TRUE(FileTimeToLocalFileTime(utc, localTime));
  EXPECT_EQ(localTime, utc + 2ULL * 3600 * 10000000);
  ASSERT_TRUE(LocalFileTimeToFileTime(localTime, back));
  EXPECT_EQ(back, utc);
}

TEST(FileTimeTest, LocalTimeBeyondTheCalendarFails) {
  TDateTime local = 0;
  // ~FileTime{0} is the largest count, an instant beyond what the local calendar conversion holds,
  // so it must report failure.
  EXPECT_FALSE(FileTimeToLocalDateTime(~FileTime{0}, local));
}

}  // namespace
}  // namespace zezivov::platform
