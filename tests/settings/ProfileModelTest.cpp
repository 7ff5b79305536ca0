// The operations of the profile record: scrambling, weekdays, danger test, age dates, the
// computer stamp and the editor's defaults.
#include <cmath>

#include "ProfileTestSupport.h"
#include "platform/Machine.h"
#include "platform/Volumes.h"
#include "settings/ProfileNames.h"

namespace zezivov::test {
namespace {

// Uses the shared fixture, so every date computed here is relative to the fixed test clock on
// Friday 2024-03-15 10:30.
class ProfileModelTest : public ProfileTest {};

// Text is padded at the front to the next square length, read column by column, and each character
// is mirrored. With " 0@", three characters are padded to "a 0@", which gives the rows "a " and
// "0@". Reading the columns gives "a0 @", and mirroring turns that into "z0@ ".
TEST_F(ProfileModelTest, ScrambleIsASquareTranspositionWithMirroredLetters) {
  SetScrambleLetterSource([] { return 0; });  // padding letter "a"
  EXPECT_EQ(Scramble("AB"), "zZzY");            // "aaAB" read column-wise, each mirrored
  // The length argument keeps only that many trailing characters, which drops the padding; zero
  // keeps the padding as well.
  EXPECT_EQ(Unscramble("zZzY", 2), "AB");
  EXPECT_EQ(Unscramble("zZzY", 0), "aaAB");
  EXPECT_EQ(Scramble(" 0@"), "z0@ ");  // blank and at sign swap, zero stays
  const std::vector<std::string> texts = {"x", "pass word 123", std::string(15, 'q'),
                                          std::string(99, 'Z')};
  // The lengths 1, 13, 15 and 99 fall between squares, so each round trip has to strip a different
  // amount of padding.
  for (const std::string& text : texts) {
    EXPECT_EQ(Unscramble(Scramble(text), static_cast<int>(text.size())), text);
    EXPECT_EQ(UnscrambleTagged(ScrambleTagged(text)), text);
  }
  EXPECT_EQ(UnscrambleTagged(ScrambleTagged("")), "");
  // Without a tag no length is known, so all nine characters of the 3 by 3 square come back,
  // padding included.
  EXPECT_EQ(UnscrambleTagged(Scramble("no tag")), "aaano tag");  // untagged: all of it
}

TEST_F(ProfileModelTest, WeekdaysAllowTheirDaysAndAnEmptySetAllowsEvery) {
  tSettingsProfile p;
  p.Weekdays = 0x01 | 0x10;  // Monday, Friday
  // The added half day shows that the time of day does not matter, only the weekday of the date.
  EXPECT_TRUE(p.WeekdayAllowed(EncodeDate(2024, 3, 11) + 0.5));   // Monday
  EXPECT_FALSE(p.WeekdayAllowed(EncodeDate(2024, 3, 12)));        // Tuesday
  EXPECT_TRUE(p.WeekdayAllowed(kTestNow));                        // Friday
  EXPECT_FALSE(p.WeekdayAllowed(EncodeDate(2024, 3, 17)));        // Sunday
  // Zero means no day is selected, and that allows every day rather than none.
  p.Weekdays = 0;
  EXPECT_TRUE(p.WeekdayAllowed(EncodeDate(2024, 3, 17)));
}

// Danger needs ExactMirror together with UADeleteFiles, and either the argument true or
// UnattendedAlways. UAOverwriteNewer without a mirror is not dangerous.
TEST_F(ProfileModelTest, DangerousUnattendedNeedsMirrorAndAPermission) {
  tSettingsProfile p;
  p.ExactMirror = true;
  p.UADeleteFiles = true;
  EXPECT_TRUE(p.IsDangerousUnattended(true));
  EXPECT_FALSE(p.IsDangerousUnattended(false));
  p.UnattendedAlways = true;
  EXPECT_TRUE(p.IsDangerousUnattended(false));
  p.UADeleteFiles = false;
  EXPECT_FALSE(p.IsDangerousUnattended(true));
  p.UAOverwriteNewer = true;
  p.ExactMirror = false;
  EXPECT_FALSE(p.IsDangerousUnattended(true));
}

// With no age filter set, UpdateAgeDates leaves the dates alone. MinAgeDays 3 sets MaxDate to
// 2024-03-12, three days before the clock's date, with the time cut off.
TEST_F(ProfileModelTest, AgeDatesCountBackFromNowOnlyWithAFilter) {
  tSettingsProfile p;
  p.MinDate = 1;
  p.MaxDate = 2;
  p.UpdateAgeDates();
  EXPECT_EQ(p.MinDate, 1);
  p.MinAgeDays = 3;
  p.UpdateAgeDates();
  EXPECT_EQ(p.MinDate, std::floor(kTestNow - kAgeFilterOff));
  EXPECT_EQ(p.MaxDate, EncodeDate(2024, 3, 12));
}

// A name of blanks only counts as missing. The computer name is cut to 16 characters. Forcing the
// stamp overwrites values that are already there.
TEST_F(ProfileModelTest, StampFillsOnlyWhatIsMissingUnlessForced) {
  tSettingsProfile p;
  p.ComputerName = "  ";
  p.StampComputer(false);
  EXPECT_EQ(p.ComputerName, platform::ComputerName().substr(0, 16));
  EXPECT_EQ(p.SystemVolumeSerial, platform::SystemVolumeSerial());
  p.ComputerName = "ELSEWHERE";
  p.SystemVolumeSerial = 99;
  p.StampComputer(false);
  EXPECT_EQ(p.ComputerName, "ELSEWHERE");
  EXPECT_EQ(p.SystemVolumeSerial, 99u);
  p.StampComputer(true);
  EXPECT_EQ(p.ComputerName, platform::ComputerName().substr(0, 16));
  EXPECT_EQ(p.SystemVolumeSerial, platform::SystemVolumeSerial());
}

// MoveFiles was set beforehand, so its coming back false shows the editor defaults are applied.
// MediumPathMode has no control, so it keeps its creation value.
TEST_F(ProfileModelTest, NewEmptyProfileIsTheEditorsAndKeepsCreationValuesElsewhere) {
  tSettingsProfile p("New");
  p.MoveFiles = true;
  p.ApplyNewEmptyProfile();
  EXPECT_TRUE(p.IncludeSubfolders && p.LeftToRight && p.RightToLeft);
  EXPECT_FALSE(p.MoveFiles || p.ExactMirror);
  EXPECT_EQ(p.FileMasks, "(all)");
  EXPECT_EQ(p.ExcludeMasks, "(none)");
  EXPECT_EQ(p.VersionsFolder, "Older");
  EXPECT_EQ(p.MaxSize, k64GiB);
  EXPECT_EQ(p.MinDate, EncodeDate(1900, 1, 1));
  EXPECT_EQ(p.MaxDate, EncodeDate(2199, 12, 31) + 0.99999);
  EXPECT_TRUE(p.Repeat && p.SimplifiedPage && p.DetectMoved && p.WaitForFileAccess);
  EXPECT_EQ(p.RepeatDays, 1);
  EXPECT_EQ(p.WaitMinutes, 10);
  EXPECT_EQ(p.MediumPathMode, 2);  // no control: the creation value
  EXPECT_EQ(p.FilesPerPackage, 250);
}

// What "set" would store as something else is refused, and the field keeps its value.
TEST_F(ProfileModelTest, FieldInputThatWouldBeStoredAsSomethingElseIsRefused) {
  // Each case checks only the start of the problem text; for the dates only the field name is
  // fixed. The field's text before and after must match, so a refused input writes nothing.
  const struct {
    const char* field;
    const char* text;
    const char* problem;
  } cases[] = {
      {"Weekdays", "-------", "Weekdays: set at least one day"},
      {"LeftPath", "", "LeftPath: must not be empty"},
      {"LeftPath", "   ", "LeftPath: must not be empty"},
      {"RightPath", "", "RightPath: must not be empty"},
      {"RightPath", " \t ", "RightPath: control characters"},
      {"NextRun", "0000-12-31 00:00:00", "NextRun: "},
      {"MinDate", "10000-01-01 00:00:00", "MinDate: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.text);
    tSettingsProfile p;
    FillEveryField(p);
    const ProfileField& field = *FindProfileField(c.field);
    const std::string before = FieldValueText(field, p);
    const std::string problem = SetFieldValue(field, c.text, p);
    EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
    EXPECT_EQ(FieldValueText(field, p), before);
  }
}

// What "set" accepts reads back as given from the stored option string.
TEST_F(ProfileModelTest, AcceptedFieldInputReadsBackAsGiven) {
  // Each value goes through the full encoded option string and is decoded into a fresh record. The
  // dates cover year 1, years below 100, the instants on either side of the TDateTime zero at
  // 1899-12-30, and the last second of 9999.
  const struct {
    const char* field;
    const char* text;
  } cases[] = {
      {"Weekdays", "M------"},           {"Weekdays", "------S"},
      {"Weekdays", "MTWTFSS"},           {"LeftPath", "*"},
      {"NextRun", "0001-01-01 00:00:00"}, {"NextRun", "0099-12-31 23:59:59"},
      {"NextRun", "1899-12-29 23:59:59"}, {"NextRun", "1899-12-30 00:00:01"},
      {"NextRun", "9999-12-31 23:59:59"}, {"LastRun", "0050-06-15 12:00:00"},
      {"LastRun", "1899-12-29 23:59:59"}, {"MinDate", "2024-01-01 23:59:59"},
      {"MaxDate", "0001-01-01 23:59:59"}, {"LastModified", "9999-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.text);
    tSettingsProfile p;
    const ProfileField& field = *FindProfileField(c.field);
    ASSERT_EQ(SetFieldValue(field, c.text, p), "");
    tSettingsProfile decoded;
    ASSERT_TRUE(decoded.DecodeOptions(p.EncodeOptions()));
    EXPECT_EQ(FieldValueText(field, decoded), c.text);
  }
}

// The lists group profiles by the first word of their names.
TEST_F(ProfileModelTest, NamesSplitIntoGroupWordAndRest) {
  // The group is the first word when a blank, colon, parenthesis, comma or semicolon follows it
  // and something comes after. Leading blanks are trimmed. A name with no rest, or one that begins
  // with a separator, gets no group at all.
  const struct {
    const char* name;
    const char* group;
    const char* rest;
  } cases[] = {
      {"Work docs", "Work", "docs"},       {"  Work:  mail ", "Work", "mail"},
      {"Backup(daily)", "Backup", "(daily)"}, {"a,b", "a", "b"},
      {"x;y", "x", "y"},                   {"(alone)", "", ""},
      {"Single", "", ""},                  {"Trailing ", "", ""},
      {": colon", "", ""},
  };
  for (const auto& c : cases) {
    const ProfileGroupSplit split = SplitProfileGroup(c.name);
    EXPECT_EQ(split.group, c.group) << c.name;
    EXPECT_EQ(split.rest, c.rest) << c.name;
  }
}

}  // namespace
}  // namespace zezivov::test
