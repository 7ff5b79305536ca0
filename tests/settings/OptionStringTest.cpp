// The option string: layout, round trips, fallbacks of short and malformed strings, reals
// under either decimal separator.
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <variant>

#include "ProfileTestSupport.h"
#include "settings/OptionColumns.h"
#include "settings/ProfileFields.h"

namespace zezivov::test {
namespace {

// Adds nothing to ProfileTest; positions here are 1-based as At reads them, except where a call
// indexes std::string directly.
class OptionStringTest : public ProfileTest {};

// The text at a 1-based position.
std::string At(const std::string& s, size_t first, size_t width) { return s.substr(first - 1, width); }

TEST_F(OptionStringTest, ColumnsCoverEveryPositionOnce) {
  size_t next = 1;
  // Walks the columns in table order, so each must start right after the one before, with the
  // first at 1 and the last ending at kOptionStringLength.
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
  // substr indexes from 0, so the skipped index 1633 is position 1634; everything else must match
  // byte for byte.
  EXPECT_EQ(first.substr(1634), second.substr(1634));
  decoded.BaseFolderItems = original.BaseFolderItems;  // stored in its own entry
  ExpectSameFields(decoded, original);
}

TEST_F(OptionStringTest, FixedLetterSourceMakesEncodingRepeatable) {
  // With the letter source fixed at 0 the padding letter no longer varies, so a whole re-encoding
  // can be compared.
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
  // On decoding, a MaxAgeDays filter rewrites MinDate and MaxDate from the test's fixed now, so
  // only those columns may differ afterwards.
  original.MaxAgeDays = 14;
  std::string first = original.EncodeOptions();
  tSettingsProfile decoded;
  ASSERT_TRUE(decoded.DecodeOptions(first));
  EXPECT_EQ(decoded.MinDate, EncodeDate(2024, 3, 1));  // 14 days before the fixed now
  EXPECT_EQ(decoded.MaxDate, EncodeDate(2024, 3, 15));
  std::string second = decoded.EncodeOptions();
  for (std::string* s : {&first, &second}) {
    // Index 1667 with width 30 covers positions 1668 to 1697, the two 15-wide date columns.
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
  // 254 one-byte letters plus the two-byte "ä" make 256 bytes for a 255-byte column.
  profile.LeftPath = "/" + std::string(253, 'a') + "ä";  // 256 bytes: the "ä" would be split
  profile.VolumeLabel = "Label";
  const std::string s = profile.EncodeOptions();
  ASSERT_EQ(s.size(), kOptionStringLength);
  // Cutting at 255 would leave half of "ä", so the whole character is dropped and a blank pads the
  // column.
  EXPECT_EQ(At(s, 1, 255), "/" + std::string(253, 'a') + " ");
  // Shorter texts are padded with blanks on the right, as the 50-wide label column shows.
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
  // Out-of-range numbers saturate at the widest value the column holds, keeping the sign. 123456
  // in 4 places becomes 9999, -50 in 2 places becomes -9, and 1e12 with two decimals in 8 places
  // becomes 99999.99.
  EXPECT_EQ(At(s, 1046, 4), "9999");
  EXPECT_EQ(At(s, 1058, 2), "-9");
  EXPECT_EQ(At(s, 1287, 13), "9999999999999");
  EXPECT_EQ(At(s, 1278, 8), "99999.99");
}

// ---- extreme values in every column -------------------------------------------------------

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

template <class T>
std::vector<T> ExtremeValues();
template <>
std::vector<std::string> ExtremeValues() {
  // Strings: empty, 300 ASCII letters, and texts whose one-, two- or three-letter prefixes move a
  // column's cut to different bytes inside repeated multi-byte characters; the last two are 300
  // copies of one non-ASCII byte each.
  std::string umlauts, emoji;
  for (int i = 0; i < 150; ++i) umlauts += "\xC3\xA4";
  for (int i = 0; i < 100; ++i) emoji += "\xF0\x9F\x98\x80";
  return {"", std::string(300, 'x'), "x" + umlauts, "xy" + emoji, "xyz" + emoji,
          std::string(300, '\x80'), std::string(300, '\xC3')};
}
template <>
std::vector<bool> ExtremeValues() { return {true, false}; }
template <>
std::vector<std::int32_t> ExtremeValues() { return {INT32_MIN, INT32_MAX, -1, 0, 10}; }
template <>
std::vector<std::int64_t> ExtremeValues() {
  // Includes 13-place edges: -999999999999 is 13 characters with its sign, while -1000000000000
  // and 10000000000000 are 14.
  return {INT64_MIN, INT64_MAX, -1, -999999999999LL, -1000000000000LL, 10000000000000LL};
}
template <>
std::vector<std::uint32_t> ExtremeValues() { return {0, UINT32_MAX}; }
template <>
std::vector<std::uint8_t> ExtremeValues() { return {0, 0x7F, 0xFF}; }
template <>
std::vector<double> ExtremeValues() {
  // Doubles: NaN, the infinities, the largest and smallest magnitudes, values just past what
  // fixed-width real columns print, and dates a day or part of a day outside the calendar from
  // year 1 to 9999.
  return {kNaN, kInf, -kInf, 1e300, -1e300, DBL_MAX, -DBL_MAX, -0.0, DBL_TRUE_MIN, 1e19, -1e19,
          1e9, -1e8, 999999999.99999999, -99999999.9999999999, 9999999.99999999, -999999.99999999,
          EncodeDate(1, 1, 1) - 1, EncodeDate(1, 1, 1) - 0.5, EncodeDate(9999, 12, 31) + 1,
          EncodeDate(9999, 12, 31) + 0.9999999999};
}

template <class T>
std::string Shown(const T& value) {
  // Strings are shown as their first 8 bytes and their size, so traces of 300-byte values stay
  // short.
  if constexpr (std::is_same_v<T, std::string>) {
    return value.substr(0, 8) + "... (" + std::to_string(value.size()) + " bytes)";
  } else {
    return std::to_string(value);
  }
}

// The positions a field owns: both NextRun columns for NextRun, else the column itself.
std::pair<size_t, size_t> OwnPositions(const OptionColumn& c) {
  // NextRun writes a date column and a time column; treating both as one range keeps either half
  // from being compared as if it were a separate field.
  if (c.kind == ColumnKind::kNextRunDate || c.kind == ColumnKind::kNextRunTime) return {1026, 1045};
  return {c.first, c.first + c.width - 1};
}

// A file-age filter (MaxAgeDays 1342, MinAgeDays 1350) sets MinDate and MaxDate on decoding.
bool MovedByAgeFilter(const OptionColumn& tested, const OptionColumn& other) {
  // When the tested column is an age filter, the MinDate and MaxDate columns at 1668 and 1683 are
  // left out of the comparison.
  return (tested.first == 1342 || tested.first == 1350) &&
         (other.first == 1668 || other.first == 1683);
}

bool IsDateField(const FieldPtr<double>& p) {
  for (const ProfileField& f : ProfileFields()) {
    // A member is a date when its top pointer matches a kDateTime entry of ProfileFields.
    if (f.kind == FieldKind::kDateTime && std::get<FieldPtr<double>>(f.field).top == p.top) return true;
  }
  return false;
}

// Each value in the field of column c: the string keeps its length, every other position keeps
// its byte, and every other column decodes as before.
template <class T>
void ExpectColumnHoldsExtremes(const OptionColumn& c, const FieldPtr<T>& field,
                               const tSettingsProfile& base) {
  // Decoded once, so each variant's decoded fields are compared with a decoded base, not with base
  // itself, which fallbacks may alter.
  const std::string baseString = base.EncodeOptions();
  tSettingsProfile baseDecoded;
  ASSERT_TRUE(baseDecoded.DecodeOptions(baseString));
  const auto [first, last] = OwnPositions(c);
  for (const T& value : ExtremeValues<T>()) {
    SCOPED_TRACE("column " + std::to_string(c.first) + " holding " + Shown(value));
    tSettingsProfile p = base;
    field.Of(p) = value;
    const std::string s = p.EncodeOptions();
    ASSERT_EQ(s.size(), kOptionStringLength);
    // For a column at 1219 of width 50, first is 1219 and last is 1268. substr(0, 1218) then holds
    // positions 1 to 1218, and substr(1268) holds position 1269 onwards.
    EXPECT_EQ(s.substr(0, first - 1), baseString.substr(0, first - 1));
    EXPECT_EQ(s.substr(last), baseString.substr(last));
    tSettingsProfile decoded;
    ASSERT_TRUE(decoded.DecodeOptions(s));
    for (const OptionColumn& other : OptionColumns()) {
      // A column is not compared with itself, nor, for a NextRun half, with its other half.
      if (OwnPositions(other) == OwnPositions(c) || MovedByAgeFilter(c, other)) continue;
      std::visit(
          [&](const auto& otherField) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(otherField)>, std::monostate>) {
              EXPECT_TRUE(otherField.Of(decoded) == otherField.Of(baseDecoded))
                  << "column " << other.first;
            }
          },
          other.field);
    }
    if constexpr (std::is_same_v<T, double>) {
      if (IsDateField(field)) {
        // Out-of-calendar doubles put into a date field must decode to a date within the calendar.
        EXPECT_TRUE(IsDateTimeInRange(field.Of(decoded))) << field.Of(decoded);
      }
    }
  }
}

TEST_F(OptionStringTest, ExtremeValuesNeverMoveAnotherColumn) {
  // A fixed letter keeps the scramble's padding byte equal between base and each variant, since
  // the byte comparisons include it.
  SetScrambleLetterSource([] { return 0; });
  for (char separator : {'.', ','}) {
    SCOPED_TRACE(std::string("decimal separator ") + separator);
    FormatSettings formats;
    formats.decimalSeparator = separator;
    SetCurrentFormats(formats);
    tSettingsProfile base;
    FillEveryField(base);
    // Columns whose field is std::monostate have nothing to set and are skipped.
    for (const OptionColumn& column : OptionColumns()) {
      std::visit(
          [&](const auto& field) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(field)>, std::monostate>) {
              ExpectColumnHoldsExtremes(column, field, base);
            }
          },
          column.field);
    }
  }
}

TEST_F(OptionStringTest, EncodingsOfTheColumnKinds) {
  tSettingsProfile p;
  FillEveryField(p);
  const std::string s = p.EncodeOptions();
  // Flags are "J" or blank; NextRun is a 10-character date, an 8-character time and two blanks.
  EXPECT_EQ(At(s, 1021, 5), "JJ JJ");
  EXPECT_EQ(At(s, 1026, 20), "2024-04-0106:45:30  ");
  EXPECT_EQ(At(s, 1046, 14), "9999  23  59 2");
  // Reals are right-aligned with ten decimals in 20 places; the 8-wide speed column uses two.
  EXPECT_EQ(At(s, 1088, 20), "    45000.2500000000");
  EXPECT_EQ(At(s, 1278, 8), "12345.67");
  EXPECT_EQ(At(s, 1300, 13), "9999999999999");
  // The older date texts at 1314 are written blank; decoding falls back to them when MinDate or
  // MaxDate is unusable.
  EXPECT_EQ(At(s, 1314, 20), std::string(20, ' '));
  EXPECT_EQ(At(s, 1363, 1), "D");
  EXPECT_EQ(At(s, 1374, 1), "4");
  EXPECT_EQ(At(s, 1663, 1), "\r");
  // Unsigned numbers are left-aligned and blank-padded; the serial at 1757 is 8 upper-case hex
  // digits.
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
  // Under "," reals are written with a comma, right-aligned as usual.
  EXPECT_EQ(At(s, 1088, 20), "    38000,5000000000");
  EXPECT_EQ(At(s, 1278, 8), "    2,50");
  // Decoding accepts either separator, whatever the current setting.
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
  // Index 1087 is position 1088: a point in LastRun still reads while the comma is current.
  pointString.replace(1087, 20, "    38000.5000000000");
  tSettingsProfile decoded;
  ASSERT_TRUE(decoded.DecodeOptions(pointString));
  EXPECT_EQ(decoded.LastRun, 38000.5);
}

// One table: a string made from the encoding of a fresh profile (or cut short), and what the
// decoded profile must hold.
struct DecodeCase {
  const char* name;
  // Receives the encoding of the base profile and returns the string to decode.
  std::function<std::string(std::string)> make;
  std::function<void(const tSettingsProfile&)> check;
};

std::function<std::string(std::string)> Put(size_t first, std::string text) {
  // Overwrites text.size() bytes starting at 1-based first, so the length stays the same unless
  // the text runs past the end.
  return [first, text](std::string s) { return s.replace(first - 1, text.size(), text); };
}
std::function<std::string(std::string)> CutTo(size_t length) {
  return [length](std::string s) { return s.substr(0, length); };
}

// Cases run in order against one encoding of base. NextRun falls back to tomorrow at midnight,
// 2024-03-16 after the fixed now of 2024-03-15, and out-of-range numbers or dates take their
// fallbacks.
const DecodeCase kDecodeCases[] = {
    {"short string of 1067 takes the values of later columns", CutTo(1067),
     [](const tSettingsProfile& p) {
       // Cut to 1067, the shortest accepted length, every later column takes the fallback checked
       // here.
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
       // Cut to 1700, the warnings are read as written, while the missing flag at 1701 is padded
       // true.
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
       // 4294967296, one past the largest 32-bit value, falls back to 0 without disturbing other
       // columns.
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
    {"a LastRun beyond the calendar is never", Put(1088, "-9999999999999999999"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.LastRun, 0); }},
    {"a LastModified beyond the calendar is 0", Put(1737, "999999999.9999999999"),
     [](const tSettingsProfile& p) { EXPECT_EQ(p.LastModified, 0); }},
    {"MinDate and MaxDate beyond the calendar take their fallbacks",
     Put(1668, "-999999.9999999" "9999999.9999999"),
     [](const tSettingsProfile& p) {
       // Both 15-wide date numbers at 1668 and 1683 lie outside the calendar.
       EXPECT_EQ(p.MinDate, EncodeDate(1900, 1, 1));
       EXPECT_EQ(p.MaxDate, EncodeDate(2199, 12, 31));
     }},
    {"a MinDate beyond the calendar reads the older date text",
     [](std::string s) {
       // Index 1313 is position 1314, the older MinDate text, which is used because the number at
       // 1668 is outside the calendar.
       s.replace(1313, 10, "2001-02-03");
       return s.replace(1667, 15, "     -1000000.0");
     },
     [](const tSettingsProfile& p) { EXPECT_EQ(p.MinDate, EncodeDate(2001, 2, 3)); }},
    {"older date texts fill MinDate and MaxDate",
     [](std::string s) {
       // Two 10-character older texts: MinDate at 1314, MaxDate at 1324.
       s.replace(1313, 20, "2001-02-0303/04/05  ");
       // Blanking both numbers makes the older texts the only source.
       return s.replace(1667, 30, std::string(30, ' '));
     },
     [](const tSettingsProfile& p) {
       EXPECT_EQ(p.MinDate, EncodeDate(2001, 2, 3));
       // MaxDate is taken as the end of its day.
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
  // LeftPath and MoveSourceTracking give the serial case values it can show unchanged.
  base.MoveSourceTracking = true;
  const std::string encoded = base.EncodeOptions();
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    tSettingsProfile decoded;
    // Every case decodes into a fresh profile, so no case sees another's result.
    ASSERT_TRUE(decoded.DecodeOptions(c.make(encoded)));
    c.check(decoded);
  }
}

// What a date field is set to is what it reads back, to the second, across the calendar and on
// both sides of the epoch.
TEST_F(OptionStringTest, DatesReadBackToTheSecond) {
  // The first two lie on either side of the epoch day 1899-12-30; years 1 and 9999 are the
  // calendar's ends.
  const TDateTime moments[] = {
      CombineDateAndTime(EncodeDate(1899, 12, 29), EncodeTime(23, 59, 59)),
      CombineDateAndTime(EncodeDate(1899, 12, 30), EncodeTime(0, 0, 1)),
      CombineDateAndTime(EncodeDate(1, 1, 1), EncodeTime(23, 59, 59)),
      CombineDateAndTime(EncodeDate(1, 1, 1), EncodeTime(0, 0, 0)),
      CombineDateAndTime(EncodeDate(50, 6, 15), EncodeTime(12, 0, 0)),
      CombineDateAndTime(EncodeDate(2024, 1, 1), EncodeTime(23, 59, 59)),
      CombineDateAndTime(EncodeDate(2024, 1, 1), EncodeTime(0, 0, 1)),
      CombineDateAndTime(EncodeDate(9999, 12, 31), EncodeTime(23, 59, 59)),
  };
  for (TDateTime moment : moments) {
    const std::string text = FormatDateTime("yyyy-MM-dd hh:nn:ss", moment);
    SCOPED_TRACE(text);
    tSettingsProfile p;
    // The same moment goes into all five date fields, so one encoding tests every date column.
    p.NextRun = p.LastRun = p.LastModified = p.MinDate = p.MaxDate = moment;
    tSettingsProfile decoded;
    ASSERT_TRUE(decoded.DecodeOptions(p.EncodeOptions()));
    for (const char* name : {"NextRun", "LastRun", "LastModified", "MinDate", "MaxDate"}) {
      // FieldValueText must print each field back as the same second; NextRun and MinDate must
      // also match exactly.
      EXPECT_EQ(FieldValueText(*FindProfileField(name), decoded), text) << name;
    }
    EXPECT_EQ(decoded.NextRun, moment);
    EXPECT_EQ(decoded.MinDate, moment);
  }
}

TEST_F(OptionStringTest, NextRunOutsideTheCalendarIsWrittenBlankAndReadsAsTomorrow) {
  // NaN, huge magnitudes and the day after 9999-12-31 cannot be written as a date.
  for (double nextRun : {std::nan(""), 1e300, -1e300, EncodeDate(9999, 12, 31) + 1.0}) {
    tSettingsProfile p;
    p.NextRun = nextRun;
    const std::string s = p.EncodeOptions();
    ASSERT_EQ(s.size(), kOptionStringLength);
    EXPECT_EQ(At(s, 1026, 20), std::string(20, ' '));
    tSettingsProfile decoded;
    ASSERT_TRUE(decoded.DecodeOptions(s));
    // Blank reads as tomorrow at midnight after the fixed now.
    EXPECT_EQ(decoded.NextRun, EncodeDate(2024, 3, 16));
  }
}

TEST_F(OptionStringTest, StringsBelow1067AreRefusedAndChangeNothing) {
  tSettingsProfile p;
  p.LeftPath = "/keep";
  // 1066 bytes is one short of the shortest accepted string.
  EXPECT_FALSE(p.DecodeOptions(tSettingsProfile().EncodeOptions().substr(0, 1066)));
  EXPECT_FALSE(p.DecodeOptions(""));
  // A refused string leaves the profile as it was.
  EXPECT_EQ(p.LeftPath, "/keep");
}

TEST_F(OptionStringTest, TimeCutAfterTheFirstLetterOfAmPmGetsItsM) {
  FormatSettings twelveHour;
  // "06:05:00 PM" is 11 characters, one more than the 10-wide time column, so the suffix is cut to
  // its first letter.
  twelveHour.longTimeFormat = "h:nn:ss AM/PM";
  SetCurrentFormats(twelveHour);
  std::string s = tSettingsProfile().EncodeOptions();
  s.replace(1025, 20, "2024-03-20" "6:05:00 P");  // 9 characters + "P" as the 10th
  s.replace(1035, 10, "06:05:00 P");
  tSettingsProfile p;
  ASSERT_TRUE(p.DecodeOptions(s));
  // "P" read as "PM" gives 18:05.
  EXPECT_EQ(p.NextRun, EncodeDate(2024, 3, 20) + EncodeTime(18, 5, 0));
}

TEST_F(OptionStringTest, MasksFromTheStringOnlyWhenTheFieldIsEmpty) {
  tSettingsProfile source;
  source.FileMasks = "*.a";
  source.ExcludeMasks = "*.b";
  const std::string s = source.EncodeOptions();
  tSettingsProfile keeps;
  // A non-empty FileMasks is kept over the string's value, while the empty ExcludeMasks takes
  // "*.b" from it.
  keeps.FileMasks = "complete masks";
  ASSERT_TRUE(keeps.DecodeOptions(s));
  EXPECT_EQ(keeps.FileMasks, "complete masks");
  EXPECT_EQ(keeps.ExcludeMasks, "*.b");
}

}  // namespace
}  // namespace zezivov::test
