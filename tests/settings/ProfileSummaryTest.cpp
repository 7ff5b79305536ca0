// The profile summary: its lines for the direction, the schedule, the last run and the sides.
#include "ProfileTestSupport.h"

namespace zezivov::test {
namespace {

// Only left to right, with no schedule, last run or items, so each test adds just the line it
// checks.
class ProfileSummaryTest : public ProfileTest {
 protected:
  tSettingsProfile Plain() {
    tSettingsProfile p("Daily Backup");
    p.LeftPath = "/home/u/work";
    p.RightPath = "/media/stick";
    p.LeftToRight = true;
    return p;
  }
};

// Every line, including the last, ends in CRLF. Both flags are on, but the plain profile has no
// schedule or last run to show.
TEST_F(ProfileSummaryTest, PlainProfileHasFourLines) {
  tSettingsProfile p = Plain();
  EXPECT_EQ(p.ProfileSummary(true, true),
            "Name: Daily Backup\r\nL -> R\r\nLEFT SIDE: /home/u/work\r\nRIGHT SIDE: /media/stick\r\n");
}

// Both directions give "L <> R"; only right to left gives "L <- R".
TEST_F(ProfileSummaryTest, DirectionLines) {
  tSettingsProfile p = Plain();
  p.RightToLeft = true;
  EXPECT_NE(p.ProfileSummary(false, false).find("\r\nL <> R\r\n"), std::string::npos);
  p.LeftToRight = false;
  EXPECT_NE(p.ProfileSummary(false, false).find("\r\nL <- R\r\n"), std::string::npos);
}

struct ScheduleCase {
  const char* name;
  bool repeat;
  int days, hours, minutes;
  bool shutdown;
  std::string expected;  // the schedule part, "" for none
};

// A line appears only for every minute, every N minutes under an hour, exactly daily, or on
// shutdown. The shutdown line shows even with repeat off. Any other combination gives no line,
// since the summary could not state it correctly.
TEST_F(ProfileSummaryTest, ScheduleLineOnlyWhereItIsTrue) {
  const ScheduleCase cases[] = {
      {"every minute", true, 0, 0, 1, false, "Run Every Minute\r\n\r\n"},
      {"every 15 minutes", true, 0, 0, 15, false, "Run Every 15 Minutes\r\n\r\n"},
      {"every 2 hours", true, 0, 2, 0, false, ""},
      {"2 hours 30 minutes", true, 0, 2, 30, false, ""},
      {"daily", true, 1, 0, 0, false, "Run Daily At 06:45:00 (next: 04/01/24)\r\n\r\n"},
      {"one day and an hour", true, 1, 1, 0, false, ""},
      {"two days", true, 2, 0, 0, false, ""},
      {"no repeat", false, 0, 0, 5, false, ""},
      {"shutdown", false, 1, 0, 0, true, "Run Profile Upon Windows Shutdown\r\n\r\n"},
  };
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(c.name);
    tSettingsProfile p = Plain();
    p.Scheduled = true;
    p.Repeat = c.repeat;
    p.RepeatDays = c.days;
    p.RepeatHours = c.hours;
    p.RepeatMinutes = c.minutes;
    p.RunOnShutdown = c.shutdown;
    p.NextRun = EncodeDate(2024, 4, 1) + EncodeTime(6, 45, 0);
    // The next run is printed as 04/01/24 in the default formats the fixture sets. Each schedule
    // line is followed by a blank line.
    EXPECT_EQ(p.ProfileSummary(true, false),
              "Name: Daily Backup\r\nL -> R\r\n" + c.expected +
                  "LEFT SIDE: /home/u/work\r\nRIGHT SIDE: /media/stick\r\n");
    EXPECT_EQ(p.ProfileSummary(false, false).find("Run "), std::string::npos);
  }
}

// The last run and its result appear only when the second flag is on, followed by a blank line.
// The favorites line comes right after the left side.
TEST_F(ProfileSummaryTest, LastRunLinesAndFavorites) {
  tSettingsProfile p = Plain();
  p.LastRun = kTestNow;
  p.LastResult = "OK: 3 files copied";
  p.FavoritesProfile = true;
  EXPECT_EQ(p.ProfileSummary(false, true),
            "Name: Daily Backup\r\nL -> R\r\nLast Run: 03/15/24, 10:30:00\r\n"
            "Result: OK: 3 files copied\r\n\r\nLEFT SIDE: /home/u/work\r\n"
            "Internet Favorites\r\nRIGHT SIDE: /media/stick\r\n");
  EXPECT_EQ(p.ProfileSummary(false, false).find("Last Run"), std::string::npos);
}

TEST_F(ProfileSummaryTest, ItemsSideShowsMyDocuments) {
  SetDocumentsFolder(home() + "/Documents");
  tSettingsProfile p = Plain();
  p.LeftPath = "*";
  // LeftPath "*" means the side is given by base folder items. A single item that is the documents
  // folder is shown by the name "My Documents".
  p.BaseFolderItems = ItemPathToStoredForTest(home() + "/Documents") + "*";
  EXPECT_NE(p.ProfileSummary(false, false).find("\r\nLEFT SIDE: My Documents\r\n"),
            std::string::npos);
  // With two items the side becomes a "LEFT FOLDERS" list: backslashes are shown as slashes and
  // the parts after "*" are dropped.
  p.BaseFolderItems += ",\\srv\\projects*/\\r";
  EXPECT_NE(p.ProfileSummary(false, false)
                .find("\r\nLEFT FOLDERS:\r\nMy Documents\r\n/srv/projects\r\n\r\nRIGHT SIDE"),
            std::string::npos);
  // A documents folder equal to the home folder is not taken as one, so the plain path is shown.
  SetDocumentsFolder(home());  // the home folder itself: no documents folder
  p.BaseFolderItems = ItemPathToStoredForTest(home()) + "*";
  EXPECT_NE(p.ProfileSummary(false, false).find("LEFT SIDE: " + home() + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zezivov::test
