// The option string: layout, round trips, fallbacks of short and malformed strings, reals
// under either decimal separator.
#include <functional>

#include "ProfileTestSupport.h"
#include "settings/OptionColumns.h"
#include "settings/ProfileFields.h"

namespace zezivov::test {
namespace {

class OptionStringTest : public ProfileTest {};

// The text at a 1-based position.
std::string At(const std::string& s, size_t first, size_t width) { return s.substr(first - 1, width); }

TEST_F(OptionStringTest, ColumnsCoverEveryPositionOnce) {
  size_t next = 1;
  for (const OptionColumn& column : OptionColumns()) {
    EXPECT_EQ(column.first, next) << "column at " << column.first;
    next = column.first + column.width;
  }
  EXPECT_EQ(next, kOptionStringLength + 1);
}

TEST_F(OptionStringTest, WholeProfileRoundTripsToTheSameBytes) {
  tSettingsProfile original("Round");
  FillEveryField(original);
  const std::string first = original.EncodeOptions();
  ASSERT_EQ(first.size(), kOptionStringLength);

  tSettingsProfile decoded("Round");
  ASSERT_TRUE(decoded.DecodeOptions(first));
  const std::string second = decoded.EncodeOptions();
  ASSERT_EQ(second.size(), kOptionStringLength);
  // Only the scramble's random padding letter may differ.
  EXPECT_EQ(first.substr(0, 1633), second.substr(0, 1633));
  EXPECT_EQ(first.substr(1634), second.substr(1634));
  decoded.BaseFolderItems = original.BaseFolderItems;  // stored in its own entry
  ExpectSameFields(decoded, original);
}

TEST_F(OptionStringTest, FixedLetterSourceMakesEncodingRepeatable) {
  SetScrambleLetterSource([] { return 0; });
  tSettingsProfile profile("x");
  FillEveryField(profile);
  tSettingsProfile decoded;
  ASSERT_TRUE(decoded.DecodeOptions(profile.EncodeOptions()));
  EXPECT_EQ(decoded.EncodeOptions(), profile.EncodeOptions());
}

TEST_F(OptionStringTest, AgeFilterMovesOnlyTheDatesOnReencoding) {
  tSettingsProfile original;
  FillEveryField(original);
  original.MaxAgeDays = 14;
  std::string first = original.EncodeOptions();
  tSettingsProfile decoded;
  ASSERT_TRUE(decoded.DecodeOptions(first));
  EXPECT_EQ(decoded.MinDate, EncodeDate(2024, 3, 1));  // 14 days before the fixed now
  EXPECT_EQ(decoded.MaxDate, EncodeDate(2024, 3, 15));
  std::string second = decoded.EncodeOptions();
  for (std::string* s : {&first, &second}) {
    s->replace(1667, 30, 30, '#');  // MinDate, MaxDate
    s->replace(1633, 1, 1, '#');    // the scramble's letter
  }
  EXPECT_EQ(first, second);
}

TEST_F(OptionStringTest, CreationValuesEncodeAndDecodeUnchanged) {
  tSettingsProfile fresh;
  tSettingsProfile decoded;
  ASSERT_TRUE(decoded.DecodeOptions(fresh.EncodeOptions()));
  ExpectSameFields(decoded, fresh);
}

TEST_F(OptionStringTest, TextsAreCutAtCharacterBoundariesAndPadded) {
  tSettingsProfile profile;
  profile.LeftPath = "/" + std::string(253, 'a') + "ä";  // 256 bytes: the "ä" would be split
  profile.VolumeLabel = "Label";
  const std::string s = profile.EncodeOptions();
  ASSERT_EQ(s.size(), kOptionStringLength);
  EXPECT_EQ(At(s, 1, 255), "/" + std::string(253, 'a') + " ");
  EXPECT_EQ(At(s, 1219, 50), "Label" + std::string(45, ' '));
}

TEST_F(OptionStringTest, NumbersBeyondTheirColumnsNeverShiftTheLayout) {
  tSettingsProfile profile;
  profile.RepeatDays = 123456;
  profile.RepeatMode = -50;
  profile.MinSize = INT64_MAX;
  profile.SpeedLimitMBps = 1e12;
  const std::string s = profile.EncodeOptions();
  ASSERT_EQ(s.size(), kOptionStringLength);
  EXPECT_EQ(At(s, 1046, 4), "9999");
  EXPECT_EQ(At(s, 1058, 2), "-9");
  EXPECT_EQ(At(s, 1287, 13), "9999999999999");
  EXPECT_EQ(At(s, 1278, 8), "99999.99");
}

TEST_F(OptionStringTest, EncodingsOfTheColumnKinds) {
  tSettingsProfile p;
  FillEveryField(p);
  const std::string s = p.EncodeOptions();
  EXPECT_EQ(At(s, 1021, 5), "JJ JJ");
  EXPECT_EQ(At(s, 1026, 20), "2024-04-0106:45:30  ");
  EXPECT_EQ(At(s, 1046, 14), "9999  23  59 2");
  EXPECT_EQ(At(s, 1088, 20), "    45000.2500000000");
  EXPECT_EQ(At(s, 1278, 8), "12345.67");
  EXPECT_EQ(At(s, 1300, 13), "9999999999999");
  EXPECT_EQ(At(s, 1314, 20), std::string(20, ' '));
  EXPECT_EQ(At(s, 1363, 1), "D");
  EXPECT_EQ(At(s, 1374, 1), "4");
  EXPECT_EQ(At(s, 1663, 1), "\r");
  EXPECT_EQ(At(s, 1719, 16), "4294967295      ");
  EXPECT_EQ(At(s, 1757, 8), "DEADBEEF");
  EXPECT_EQ(At(s, 1773, 13), "123456789    ");
}

TEST_F(OptionStringTest, CommaSeparatorWritesCommaAndEitherSeparatorReadsBack) {
  FormatSettings comma;
  comma.decimalSeparator = ',';
  SetCurrentFormats(comma);
  tSettingsProfile p;
  p.LastRun = 38000.5;
  p.SpeedLimitMBps = 2.5;
  const std::string s = p.EncodeOptions();
  EXPECT_EQ(At(s, 1088, 20), "    38000,5000000000");
  EXPECT_EQ(At(s, 1278, 8), "    2,50");
  for (char separator : {',', '.'}) {
    FormatSettings formats;
    formats.decimalSeparator = separator;
    SetCurrentFormats(formats);
    tSettingsProfile decoded;
    ASSERT_TRUE(decoded.DecodeOptions(s));
    EXPECT_EQ(decoded.LastRun, 38000.5) << separator;
    EXPECT_EQ(decoded.SpeedLimitMBps, 2.5) << separator;
  }
  SetCurrentFormats(comma);
  std::string pointString = s;
  pointString.replace(1087, 20, "    38000.5000000000");
  tSettingsProfile decoded;
  ASSERT_TRUE(decoded.DecodeOptions(pointString));
  EXPECT_EQ(decoded.LastRun, 38000.5);
}

// One table: a string made from the encoding of a fresh profile (or cut short), and what the
// decoded profile must hold.
struct DecodeCase {
  const char* name;
  std::function<std::string(std::string)> make;
  std::function<void(const tSettingsProfile&)> check;
};

std::function<std::string(std::string)> Put(size_t first, std::string text) {
  return [first, text](std::string s) { return s.replace(first - 1, text.size(), text); };
}
std::function<std::string(std::string)> CutTo(size_t length) {
  return [length](std::string s) { return s.substr(0, length); };
}

const DecodeCase kDecodeCases[] = {
    {"short string of 1067 takes the values of later columns", CutTo(1067),
     [](const tSettingsProfile& p) {
       EXPECT_TRUE(p.WarnReadOnly && p.WarnLarger && p.WarnNewer && p.WarnDeletions);
       EXPECT_TRUE(p.WarnMoving && p.RemoveEmptiedFolders && p.ReservedOptions.Flag1701);
       EXPECT_EQ(p.Weekdays, kAllWeekdays);
       EXPECT_EQ(p.MaxVersions, 2);
       EXPECT_EQ(p.RetrySeconds, 30);
       EXPECT_EQ(p.RepeatTimes, 1);
       EXPECT_EQ(p.SpeedLimitMBps, 1.0);
       EXPECT_EQ(p.MaxSize, k64GiB);
       EXPECT_EQ(p.MinDate, EncodeDate(1900, 1, 1));
       EXPECT_EQ(p.MaxDate, EncodeDate(2199, 12, 31));
       EXPECT_EQ(p.FilesPerPackage, 250);
       EXPECT_EQ(p.MaxPackageFileSize, 5242880);
       EXPECT_EQ(p.MaxAgeDays, kAgeFilterOff);
       EXPECT_EQ(p.MediumPathMode, 2);
       EXPECT_EQ(p.BothChangedRule, 5);
       EXPECT_EQ(p.MovedFilesMode, 2);
       EXPECT_EQ(p.ReservedOptions.Number1340, 1);
       EXPECT_EQ(p.ReservedOptions.Digit1370, 1);
       EXPECT_EQ(p.ReservedOptions.Number1655, 3);
     }},
    {"string of 1700 keeps its warnings and pads the flag at 1701", CutTo(1700),
     [](const tSettingsProfile& p) {
       EXPECT_TRUE(p.WarnReadOnly);
       EXPECT_FALSE(p.WarnMoving);
       EXPECT_FALSE(p.RemoveEmptiedFolders);
       EXPECT_TRUE(p.ReservedOptions.Flag1701);
     }},
    {"FilesPerPackage 5 reads as 250", Put(1768, "    5"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.FilesPerPackage, 250); }},
    {"FilesPerPackage 10 reads as 10", Put(1768, "   10"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.FilesPerPackage, 10); }},
    {"MediumPathMode E reads as 2", Put(1363, "E"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.MediumPathMode, 2); }},
    {"BothChangedRule 9 reads as 5", Put(1374, "9"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.BothChangedRule, 5); }},
    {"MovedFilesMode x reads as 2", Put(1664, "x"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.MovedFilesMode, 2); }},
    {"MaxSize blank reads as 64 GiB, MinSize blank as 0", Put(1287, std::string(26, ' ')),
     [](const tSettingsProfile& p) {
       EXPECT_EQ(p.MaxSize, k64GiB);
       EXPECT_EQ(p.MinSize, 0);
     }},
    {"a serial beyond 32 bits falls back to 0 and nothing else changes",
     Put(1719, "4294967296      "),
     [](const tSettingsProfile& p) {
       EXPECT_EQ(p.SystemVolumeSerial, 0u);
       EXPECT_EQ(p.LeftPath, "/l");
       EXPECT_TRUE(p.MoveSourceTracking);
     }},
    {"Weekdays byte 1 (empty set) reads as all days", Put(1663, "\x01"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.Weekdays, kAllWeekdays); }},
    {"Weekdays LF reads as Monday and Thursday", Put(1663, "\n"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.Weekdays, 0x09); }},
    {"a reserved number of 0 at 1655 reads as 3", Put(1655, "       0"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.ReservedOptions.Number1655, 3); }},
    {"number with trailing text falls back", Put(1113, "3x  "),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.MaxVersions, 2); }},
    {"unreadable NextRun is tomorrow at midnight", Put(1026, "garbage!!!garbage!!!"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.NextRun, EncodeDate(2024, 3, 16)); }},
    {"LastRun as a date-time text in the machine's format", Put(1088, "03/15/24 10:30:00   "),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.LastRun, kTestNow); }},
    {"unreadable LastRun is 0", Put(1088, "never               "),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.LastRun, 0); }},
    {"older date texts fill MinDate and MaxDate",
     [](std::string s) {
       s.replace(1313, 20, "2001-02-0303/04/05  ");
       return s.replace(1667, 30, std::string(30, ' '));
     },
     [](const tSettingsProfile& p) {
       EXPECT_EQ(p.MinDate, EncodeDate(2001, 2, 3));
       EXPECT_EQ(p.MaxDate, EncodeDate(2005, 3, 4) + 0.9999999);
     }},
    {"text columns lose leading blanks, tabs and line ends", Put(1, " \t\r\n/x  "),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.LeftPath, "/x"); }},
    {"flags read 1, J, Y in either case as true", Put(1021, "jy"),
     [](const tSettingsProfile& p) { EXPECT_TRUE(p.Ignore2Secs && p.Ignore1Hour); }},
    {"lower-case hex serial reads", Put(1757, "0000beef"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.MediumSerial, 0xBEEFu); }},
};

TEST_F(OptionStringTest, FallbacksAndPaddingOfShortStrings) {
  tSettingsProfile base;
  base.LeftPath = "/l";
  base.MoveSourceTracking = true;
  const std::string encoded = base.EncodeOptions();
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    tSettingsProfile decoded;
    ASSERT_TRUE(decoded.DecodeOptions(c.make(encoded)));
    c.check(decoded);
  }
}

TEST_F(OptionStringTest, StringsBelow1067AreRefusedAndChangeNothing) {
  tSettingsProfile p;
  p.LeftPath = "/keep";
  EXPECT_FALSE(p.DecodeOptions(tSettingsProfile().EncodeOptions().substr(0, 1066)));
  EXPECT_FALSE(p.DecodeOptions(""));
  EXPECT_EQ(p.LeftPath, "/keep");
}

TEST_F(OptionStringTest, TimeCutAfterTheFirstLetterOfAmPmGetsItsM) {
  FormatSettings twelveHour;
  twelveHour.longTimeFormat = "h:nn:ss AM/PM";
  SetCurrentFormats(twelveHour);
  std::string s = tSettingsProfile().EncodeOptions();
  s.replace(1025, 20, "2024-03-20" "6:05:00 P");  // 9 characters + "P" as the 10th
  s.replace(1035, 10, "06:05:00 P");
  tSettingsProfile p;
  ASSERT_TRUE(p.DecodeOptions(s));
  EXPECT_EQ(p.NextRun, EncodeDate(2024, 3, 20) + EncodeTime(18, 5, 0));
}

TEST_F(OptionStringTest, MasksFromTheStringOnlyWhenTheFieldIsEmpty) {
  tSettingsProfile source;
  source.FileMasks = "*.a";
  source.ExcludeMasks = "*.b";
  const std::string s = source.EncodeOptions();
  tSettingsProfile keeps;
  keeps.FileMasks = "complete masks";
  ASSERT_TRUE(keeps.DecodeOptions(s));
  EXPECT_EQ(keeps.FileMasks, "complete masks");
  EXPECT_EQ(keeps.ExcludeMasks, "*.b");
}

}  // namespace
}  // namespace zezivov::test
