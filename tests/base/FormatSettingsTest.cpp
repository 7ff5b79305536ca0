/*
 * Checks formatting and parsing of date-times by pattern, the two-digit-year window, and stored
 * dates. Stored dates are written in a fixed year-month-day form and are also read in the
 * machine's pattern. SetCurrentFormats changes formats that outlive a single test, so the fixture
 * restores the defaults after each one.
 */
#include <gtest/gtest.h>

#include "base/FormatSettings.h"

namespace zezivov {
namespace {

class FormatSettingsTest : public ::testing::Test {
 protected:
  // Put the default formats back so that a pattern set by one test cannot change what the next
  // test formats or parses.
  void TearDown() override { SetCurrentFormats(FormatSettings{}); }
};

// Builds a moment as the day number plus the time fraction. This plain sum is only right for the
// positive days used in this file.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

TEST_F(FormatSettingsTest, FormatsByPattern) {
  const TDateTime t = At(2004, 3, 7, 14, 5, 9);
  EXPECT_EQ(FormatDateTime("dd.MM.yyyy", t), "07.03.2004");
  EXPECT_EQ(FormatDateTime("d/M/yy", t), "7/3/04");
  EXPECT_EQ(FormatDateTime("dd-MMM-yyyy", t), "07-Mar-2004");
  EXPECT_EQ(FormatDateTime("hh:nn:ss", t), "14:05:09");
  // With AM/PM in the pattern, "h" counts on a 12-hour clock, so hour 14 prints as 2 followed by
  // PM.
  EXPECT_EQ(FormatDateTime("h:nn:ss AM/PM", t), "2:05:09 PM");
  EXPECT_EQ(FormatDateTime("yyyy-MM-dd", 0.0), "1899-12-30");
}

// Each pattern's own output must parse back within 1e-9 of a day, which is about 86 microseconds.
// The 00:30 case covers the hour after midnight in the 12-hour form.
TEST_F(FormatSettingsTest, ParsesWhatItFormats) {
  const struct {
    const char* pattern;
    TDateTime value;
  } cases[] = {
      {"dd.MM.yyyy", At(2004, 3, 7)},
      {"MM/dd/yy", At(1999, 12, 31)},
      {"dd-MMM-yyyy", At(2020, 2, 29)},
      {"hh:nn:ss", EncodeTime(23, 59, 58)},
      {"h:nn:ss AM/PM", EncodeTime(0, 30, 0)},
      {"yyyy-MM-dd hh:nn:ss", At(1975, 6, 1, 12, 0, 1)},
  };
  for (const auto& c : cases) {
    TDateTime parsed = -1;
    ASSERT_TRUE(ParseDateTime(FormatDateTime(c.pattern, c.value), c.pattern, parsed)) << c.pattern;
    EXPECT_NEAR(parsed, c.value, 1e-9) << c.pattern;
  }
}

// Parsing is refused for a day past the end of February, hour 25, text left over after the
// pattern, and empty input.
TEST_F(FormatSettingsTest, RefusesImpossibleDates) {
  TDateTime v = 0;
  EXPECT_FALSE(ParseDateTime("30.02.2004", "dd.MM.yyyy", v));
  EXPECT_FALSE(ParseDateTime("25:00:00", "hh:nn:ss", v));
  EXPECT_FALSE(ParseDateTime("2004-03-07x", "yyyy-MM-dd", v));
  EXPECT_FALSE(ParseDateTime("", "yyyy-MM-dd", v));
}

// Only a year written with exactly two digits goes through the window: 49 becomes 2049 and 50
// becomes 1950. Three or four digits are taken as written, even "0003" under a "yy" pattern.
TEST_F(FormatSettingsTest, OnlyTwoDigitYearsAreWindowed) {
  const struct {
    const char* text;
    const char* pattern;
    TDateTime expected;
  } cases[] = {
      {"0001-01-01", "yyyy-MM-dd", At(1, 1, 1)},
      {"0050-06-15", "yyyy-MM-dd", At(50, 6, 15)},
      {"0099-12-31", "yyyy-MM-dd", At(99, 12, 31)},
      {"099-12-31", "yyyy-MM-dd", At(99, 12, 31)},
      {"49-12-31", "yyyy-MM-dd", At(2049, 12, 31)},
      {"50-01-01", "yyyy-MM-dd", At(1950, 1, 1)},
      {"01/02/03", "MM/dd/yy", At(2003, 1, 2)},
      {"01/02/0003", "MM/dd/yy", At(3, 1, 2)},
  };
  for (const auto& c : cases) {
    TDateTime parsed = -1;
    ASSERT_TRUE(ParseDateTime(c.text, c.pattern, parsed)) << c.text;
    EXPECT_EQ(parsed, c.expected) << c.text;
  }
  // The stored form must bring back years below 100 unchanged, along with the calendar's first and
  // last days.
  for (TDateTime date : {At(1, 1, 1), At(99, 12, 31), At(100, 1, 1), At(9999, 12, 31)}) {
    TDateTime back = 0;
    ASSERT_TRUE(ParseStoredDate(StoredDateText(date), back)) << StoredDateText(date);
    EXPECT_EQ(back, date) << StoredDateText(date);
  }
}

TEST_F(FormatSettingsTest, MonthNamesBecomeNumbersInStoredDates) {
  // A month-name token loses one letter ("MMM" becomes "MM", "mmmm" becomes "mmm"), while a
  // numeric "MM" stays as it is.
  EXPECT_EQ(MonthNumberFormat("dd-MMM-yyyy"), "dd-MM-yyyy");
  EXPECT_EQ(MonthNumberFormat("dd mmmm yyyy"), "dd mmm yyyy");
  EXPECT_EQ(MonthNumberFormat("dd.MM.yyyy"), "dd.MM.yyyy");
}

TEST_F(FormatSettingsTest, StoredDatesUseTheFixedFormAndReadTheMachineFormToo) {
  // The machine's date pattern here uses a month name, yet the stored text still comes out as
  // yyyy-MM-dd.
  SetCurrentFormats({"dd-MMM-yyyy", "hh:nn:ss", ',', '.'});
  const TDateTime date = At(2026, 12, 12);
  EXPECT_EQ(StoredDateText(date), "2026-12-12");
  TDateTime back = 0;
  ASSERT_TRUE(ParseStoredDate("2026-12-12", back));
  EXPECT_EQ(back, date);
  // An older store written in the machine's form, with the month name turned into a number.
  ASSERT_TRUE(ParseStoredDate("12-12-2026", back));
  EXPECT_EQ(back, date);
  // Only the numeric variant of the machine pattern is accepted; the month-name text itself is
  // refused.
  EXPECT_FALSE(ParseStoredDate("12-Dec-2026", back));
}

}  // namespace
}  // namespace zezivov
