// The operations of the profile record: scrambling, weekdays, danger test, age dates, the
// computer stamp and the editor's defaults.
#include "ProfileTestSupport.h"
#include <cmath>

#include "platform/Machine.h"
#include "platform/Volumes.h"

namespace zezivov::test {
namespace {

class ProfileModelTest : public ProfileTest {};

TEST_F(ProfileModelTest, ScrambleIsASquareTranspositionWithMirroredLetters) {
  SetScrambleLetterSource([] { return 0; });  // padding letter "a"
  EXPECT_EQ(Scramble("AB"), "zZzY");            // "aaAB" read column-wise, each mirrored
  EXPECT_EQ(Unscramble("zZzY", 2), "AB");
  EXPECT_EQ(Unscramble("zZzY", 0), "aaAB");
  EXPECT_EQ(Scramble(" 0@"), "z0@ ");  // blank and at sign swap, zero stays
  const std::vector<std::string> texts = {"x", "pass word 123", std::string(15, 'q'),
                                          std::string(99, 'Z')};
  for (const std::string& text : texts) {
    EXPECT_EQ(Unscramble(Scramble(text), static_cast<int>(text.size())), text);
    EXPECT_EQ(UnscrambleTagged(ScrambleTagged(text)), text);
  }
  EXPECT_EQ(UnscrambleTagged(ScrambleTagged("")), "");
  EXPECT_EQ(UnscrambleTagged(Scramble("no tag")), "aaano tag");  // untagged: all of it
}

TEST_F(ProfileModelTest, WeekdaysAllowTheirDaysAndAnEmptySetAllowsEvery) {
  tSettingsProfile p;
  p.Weekdays = 0x01 | 0x10;  // Monday, Friday
  EXPECT_TRUE(p.WeekdayAllowed(EncodeDate(2024, 3, 11) + 0.5));   // Monday
  EXPECT_FALSE(p.WeekdayAllowed(EncodeDate(2024, 3, 12)));        // Tuesday
  EXPECT_TRUE(p.WeekdayAllowed(kTestNow));                        // Friday
  EXPECT_FALSE(p.WeekdayAllowed(EncodeDate(2024, 3, 17)));        // Sunday
  p.Weekdays = 0;
  EXPECT_TRUE(p.WeekdayAllowed(EncodeDate(2024, 3, 17)));
}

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

}  // namespace
}  // namespace zezivov::test
