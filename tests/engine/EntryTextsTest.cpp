// Size texts, file time texts and error texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/FormatSettings.h"
#include "engine/EntryTexts.h"
#include "engine/scan/Filters.h"

namespace zezivov {
namespace {

class EntryTextsTest : public ::testing::Test {
 protected:
  // Fixes the date, time, decimal ('.') and thousands (',') settings, so size and time texts do
  // not depend on the machine; TearDown puts the defaults back for the other tests.
  void SetUp() override { SetCurrentFormats(FormatSettings{"dd.MM.yyyy", "hh:nn:ss", '.', ','}); }
  void TearDown() override { SetCurrentFormats(FormatSettings{}); }
};

struct SizeCase {
  std::int64_t bytes;
  const char* size;
  const char* shortText;
  const char* round;
};

TEST_F(EntryTextsTest, SizeTexts) {
  // SizeText keeps three decimals, ShortSizeText one and RoundSizeText none, each rounding: 1536
  // bytes is 1.5 kB and rounds up to 2 kB. The unit goes by the byte count and not by the rounded
  // value, so 1048575 stays in kB and shows as 1024.0 kB. Negative sizes keep their sign.
  for (const SizeCase& c : {
           SizeCase{0, "0.000 kB", "0.0 kB", "0 kB"},
           SizeCase{1536, "1.500 kB", "1.5 kB", "2 kB"},
           SizeCase{1048575, "1023.999 kB", "1024.0 kB", "1024 kB"},
           SizeCase{1048576, "1.000 MB", "1.0 MB", "1 MB"},
           SizeCase{1073741823, "1024.000 MB", "1024.0 MB", "1024 MB"},
           SizeCase{1073741824, "1.000 GB", "1.0 GB", "1 GB"},
           SizeCase{68719476736, "64.000 GB", "64.0 GB", "64 GB"},
           SizeCase{-2048, "-2.000 kB", "-2.0 kB", "-2 kB"},
       }) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(SizeText(c.bytes), c.size);
    // The first argument goes between number and unit; with "" the text below reads "1,5MB".
    EXPECT_EQ(ShortSizeText(" ", c.bytes), c.shortText);
    EXPECT_EQ(RoundSizeText(" ", c.bytes), c.round);
  }
  // With ',' as the decimal sign, the same texts switch their separators.
  SetCurrentFormats(FormatSettings{"dd.MM.yyyy", "hh:nn:ss", ',', '.'});
  EXPECT_EQ(SizeText(1536), "1,500 kB");
  EXPECT_EQ(ShortSizeText("", 1048576 * 3 / 2), "1,5MB");
}

struct ParseCase {
  const char* text;
  char decimal, thousands;
  std::int64_t expected;
};

// SizeEditText uses a one-letter unit so that ParseSizeText can read its own texts back; 42 is the
// fallback that ParseSizeText returns for text it cannot read.
TEST_F(EntryTextsTest, SizeEditTextsReadBack) {
  EXPECT_EQ(SizeEditText(1536), "1.500 k");
  EXPECT_EQ(SizeEditText(68719476736), "64.000 G");
  for (const ParseCase& c : {
           // A dot reads as the decimal point even where ',' is the decimal sign. A bare number is
           // bytes, with surrounding spaces ignored, and a fraction of a byte is dropped (1.9
           // gives 1). Two decimal signs, letters or empty text give the fallback.
           ParseCase{"1,5 M", ',', '.', 1572864},
           ParseCase{"1.5 M", ',', '.', 1572864},
           ParseCase{"1.5 M", '.', ',', 1572864},
           ParseCase{"1.500 k", '.', ',', 1536},
           ParseCase{"64.000 G", '.', ',', 68719476736},
           ParseCase{"  700  ", '.', ',', 700},
           ParseCase{"1.9", '.', ',', 1},
           ParseCase{"abc", '.', ',', 42},
           ParseCase{"", '.', ',', 42},
           ParseCase{"1,5,5", ',', '.', 42},
       }) {
    SCOPED_TRACE(c.text);
    SetCurrentFormats(FormatSettings{"dd.MM.yyyy", "hh:nn:ss", c.decimal, c.thousands});
    EXPECT_EQ(ParseSizeText(c.text, 42), c.expected);
  }
}

// File times are shown in local time; the zone is fixed for the test.
TEST_F(EntryTextsTest, FileTimeTextLeavesOutAMidnightTime) {
  // TZ is saved and restored at the end, and unset again if it was never set.
  const char* zone = std::getenv("TZ");
  const std::string saved = zone != nullptr ? zone : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const platform::FileTime noon = platform::FileTimeFromUnix(1577880000, 0);      // 2020-01-01
  const platform::FileTime midnight = platform::FileTimeFromUnix(1577836800, 0);  // 00:00:00
  EXPECT_EQ(FileTimeText(noon), "01.01.2020 12:00:00");
  EXPECT_EQ(FileTimeText(midnight), "01.01.2020");
  EXPECT_EQ(FileTimeText(platform::FileTimeFromUnix(0, 0)), "01.01.1970");
  // Local time comes back as a day count, and midnight of 2020-01-01 is the whole number 43831.
  EXPECT_DOUBLE_EQ(FileTimeToLocal(midnight), 43831.0);
  // A value with all bits set means no time, which gives an empty text and 0.0.
  EXPECT_EQ(FileTimeText(~0ULL), "");
  EXPECT_EQ(FileTimeToLocal(~0ULL), 0.0);
  if (zone != nullptr) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST_F(EntryTextsTest, SystemErrorText) {
  // Zero and negative codes both read as no error.
  EXPECT_EQ(SystemErrorText(0), "No Error");
  EXPECT_EQ(SystemErrorText(-5), "No Error");
  EXPECT_EQ(SystemErrorText(5), "Access is denied.");
}

}  // namespace
}  // namespace zezivov
