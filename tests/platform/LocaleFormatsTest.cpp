/*
 * Checks how the platform layer turns strftime conversions into the program's date and time
 * pattern letters. It also checks that the C locale and a locale that is not installed both yield
 * the classic C formats and separators.
 */
#include <gtest/gtest.h>

#include "platform/LocaleFormats.h"

namespace zezivov::platform {
namespace {

struct PatternCase {
  const char* strftime;
  const char* pattern;
};

TEST(LocaleFormatsTest, StrftimeFormatsBecomePatternLetters) {
  // Each row pairs a strftime text with the pattern expected. Literal words come back in double
  // quotes, the E and O modifiers are dropped, and %Z yields nothing, which leaves the trailing
  // space after hh.
  const PatternCase cases[] = {
      {"%m/%d/%y", "MM/dd/yy"},
      {"%d.%m.%Y", "dd.MM.yyyy"},
      {"%Y-%m-%d", "yyyy-MM-dd"},
      {"%F", "yyyy-MM-dd"},
      {"%H:%M:%S", "hh:nn:ss"},
      {"%T", "hh:nn:ss"},
      {"%I:%M:%S %p", "hh:nn:ss AM/PM"},
      {"%r", "hh:nn:ss AM/PM"},
      {"%-d.%-m.%Y", "d.M.yyyy"},
      {"%e %b %Y", "d MMM yyyy"},
      {"%d de %B de %Y", "dd \"de\" MMMM \"de\" yyyy"},
      {"%Y\u5E74%m\u6708%d\u65E5", "yyyy\u5E74MM\u6708dd\u65E5"},  // UTF-8 stays as it is
      {"%Ey %OH %Z", "yy hh "},
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(PatternFromStrftime(c.strftime), c.pattern) << c.strftime;
}

TEST(LocaleFormatsTest, TheCLocaleGivesTheClassicFormats) {
  const FormatSettings formats = FormatsFromLocale("C");
  EXPECT_EQ(formats.shortDateFormat, "MM/dd/yy");
  EXPECT_EQ(formats.longTimeFormat, "hh:nn:ss");
  EXPECT_EQ(formats.decimalSeparator, '.');
  EXPECT_EQ(formats.thousandSeparator, ',');
}

TEST(LocaleFormatsTest, AnUninstalledLocaleFallsBackToC) {
  const FormatSettings formats = FormatsFromLocale("xx_NOWHERE.UTF-8");
  EXPECT_EQ(formats.shortDateFormat, "MM/dd/yy");
  EXPECT_EQ(formats.decimalSeparator, '.');
}

}  // namespace
}  // namespace zezivov::platform
