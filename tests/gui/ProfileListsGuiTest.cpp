// The main window's three lists of stored profiles (the editor list, the Scheduler page's grid,
// the overview) filled by one pass, on the offscreen platform over a real INI file that
// zezivov-cli changes too: grouping, the grid's rows and the next runs it moves, the overview's
// kept state, running several profiles and scheduling them.
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>

#include "app/OverviewPage.h"
#include "app/ProfileLists.h"
#include "app/SchedulerPage.h"
#include "base/FormatSettings.h"
#include "engine/RunLock.h"
#include "gui/EditorTestSupport.h"
#include "gui/IniFileReader.h"
#include "support/ForeignLock.h"
#include "host/CopyingResultForm.h"
#include "host/SyncStatusForm.h"
#include "host/WindowProfile.h"
#include "platform/MessagePump.h"
#include "platform/ProcessLock.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsStore.h"

namespace zezivov {
namespace {

using test::EditorTest;
using test::kEditorNow;

// TDateTime counts in days, so a minute is 1/1440 of one; the big grid test adds 35 of them to
// move the clock from the first pass (about 10:30) to 11:05.
const TDateTime kMinute = 1.0 / 1440;

// A tree as lines: top-level captions, children indented by two blanks.
std::vector<std::string> TreeLines(const QTreeWidget* tree) {
  // Reads only two levels: top-level items and their direct children. Deeper items would not
  // appear, which is enough for the grouped lists here.
  std::vector<std::string> lines;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* top = tree->topLevelItem(i);
    lines.push_back(top->text(0).toStdString());
    for (int c = 0; c < top->childCount(); ++c) {
      lines.push_back("  " + top->child(c)->text(0).toStdString());
    }
  }
  return lines;
}

// Gives every test fixed date and time formats and a clock it controls, over the editor fixture's
// INI file and zezivov-cli helpers.
class ProfileListsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ::setenv("ZEZIVOV_RUN_USER_ROOT", (temp() / "no-run-user").c_str(), 1);
    // The expected grid cells below are written in these formats (day/month/year dates, hh:nn:ss
    // times), so they must be set before any list is filled.
    SetCurrentFormats(FormatSettings{"dd/MM/yyyy", "hh:nn:ss", '.', ','});
    now = kEditorNow;
    // The lambda reads the member at each call rather than a copy, so a test moves the profile
    // clock just by assigning now.
    SetProfileClock([this] { return now; });
  }
  void TearDown() override {
    EditorTest::TearDown();
    // Restores the default formats after the base teardown so the next test starts from them.
    SetCurrentFormats(FormatSettings{});
    ::unsetenv("ZEZIVOV_RUN_USER_ROOT");
  }

  // Shows the page through the window's page routine and waits for its refresh.
  void showPage(int page) {
    // Already on that page: no switch is made, so there is no refresh to wait for.
    if (window().pages()->currentIndex() == page) return;
    // The spy is armed before showPage, so a refresh emitted while showPage is still running is
    // counted too.
    QSignalSpy refreshed(&window(), &TFSyncMain::pageRefreshed);
    window().showPage(page);
    // Gives the refresh up to ten seconds. ASSERT ends this helper on a timeout, and the test is
    // marked failed.
    ASSERT_TRUE(refreshed.wait(10000));
  }
  OverviewPage& overview() const { return *window().overviewPage(); }
  SchedulerPage& scheduler() const { return *window().schedulerPage(); }
  void click(const char* name) { QTest::mouseClick(overview().button(name), Qt::LeftButton); }
  std::string field(const std::string& profile, const std::string& name) const {
    // The leading newline lets the first line match the same "\n<name>=" search as every other
    // line. It also stops a field whose name ends with the wanted one from matching mid-line. For
    // "NextRun=x", start is 0 + 7 + 2 = 9, the first character of the value.
    const std::string all = "\n" + cli({"fields", profile});
    const size_t at = all.find("\n" + name + "=");
    // A distinct marker, so a missing field never compares equal to a field stored empty.
    if (at == std::string::npos) return "(none)";
    const size_t start = at + name.size() + 2;
    // On the last line find returns npos, and substr then takes the rest of the text.
    return all.substr(start, all.find('\n', start) - start);
  }
  // Every field line of "fields" but those named.
  std::map<std::string, std::string> fieldsBut(const std::string& profile,
                                               const std::vector<std::string>& left) const {
    std::map<std::string, std::string> fields;
    const std::string all = cli({"fields", profile});
    size_t at = 0;
    while (at < all.size()) {
      const size_t end = all.find('\n', at);
      const std::string line = all.substr(at, end - at);
      const size_t eq = line.find('=');
      // Splits at the first '=', so values may contain '='. Lines without one are skipped.
      if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
      // A last line with no newline ends the loop after being parsed.
      if (end == std::string::npos) break;
      at = end + 1;
    }
    // Drops the fields a test lets change, so the remaining map can be compared whole before and
    // after.
    for (const std::string& name : left) fields.erase(name);
    return fields;
  }
  // Row order as the grid currently shows it, so it reflects the "only scheduled" filter when that
  // is ticked.
  std::vector<std::string> gridNames() const {
    std::vector<std::string> names;
    for (int row = 0; row < scheduler().grid()->rowCount(); ++row) {
      names.push_back(scheduler().cellText(row, kNameColumn));
    }
    return names;
  }
  std::string gridNextRun(const std::string& name) const {
    for (int row = 0; row < scheduler().grid()->rowCount(); ++row) {
      if (scheduler().cellText(row, kNameColumn) == name) {
        return scheduler().cellText(row, kNextRunColumn);
      }
    }
    // Differs from the empty string, which a row with no shown next run has.
    return "(no row)";
  }
  // A stored option string of that length, which no list may show.
  void storeShortOptionString(const std::string& name, size_t length) {
    // Writes the key straight into the profiles section of the INI file, with no other fields for
    // that profile. It flushes to disk before switching the settings back, so the window reads the
    // entry when it opens.
    ASSERT_TRUE(OpenSettingsFile(iniPath(), IniStartCheck::kTestOnly));
    WriteSetting("opt_" + name, std::string(length, 'N'), kProfilesSection);
    ASSERT_TRUE(FlushSettings());
    UseRegistrySettings();
  }

  // Set to kEditorNow in SetUp before any window exists.
  TDateTime now = 0;
};

// Fills the editor list, the overview and the grid from the same eight names plus one bare option
// string. This checks that the two trees group alike and the grid stays flat.
TEST_F(ProfileListsTest, TheThreeListsGroupAlikeAndHideShortOptionStrings) {
  for (const char* name : {"Work docs", "Home", "Work: mail", "(private)", "Solo (one)",
                           "Pair,x", "(a) b", "(a) c"}) {
    newProfile(name);
  }
  // 1000 characters stored under "Short"; none of the three lists may show it.
  storeShortOptionString("Short", 1000);
  open("Home");
  // "Work docs" and "Work: mail" share the group "Work", with the colon dropped, and the children
  // show the rest of each name. A name with no partner keeps its full caption at the top level,
  // for example "Solo (one)". A group sits where its first member was created.
  const std::vector<std::string> grouped = {"Work",  "  docs", "  mail", "Home",
                                            "(private)", "Solo (one)", "Pair,x",
                                            "(a)",   "  b",    "  c"};
  EXPECT_EQ(TreeLines(page().profileList()), grouped);
  showPage(TFSyncMain::kOverviewPage);
  EXPECT_EQ(TreeLines(overview().tree()), grouped);
  // Groups have no check box; every profile has one.
  EXPECT_FALSE(overview().tree()->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
  EXPECT_EQ(overview().tree()->topLevelItem(0)->child(0)->checkState(0), Qt::Unchecked);
  // A child caption is only the tail of the name, so the tooltip holds the full profile name.
  EXPECT_EQ(overview().tree()->topLevelItem(0)->child(1)->toolTip(0), "Work: mail");
  showPage(TFSyncMain::kSchedulerPage);
  // The grid is not grouped: full names in creation order, and still no "Short".
  EXPECT_EQ(gridNames(), (std::vector<std::string>{"Work docs", "Home", "Work: mail",
                                                   "(private)", "Solo (one)", "Pair,x",
                                                   "(a) b", "(a) c"}));
}

TEST_F(ProfileListsTest, TheOverviewShowsScheduleAndFolders) {
  newProfile("Night");
  cli({"set", "Night", "Scheduled=J", "NextRun=2024-03-15 11:00:00"});
  newProfile("Day");
  open("Day");
  showPage(TFSyncMain::kOverviewPage);
  QTreeWidget* tree = overview().tree();
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->headerItem()->text(0), "Profile Name");
  EXPECT_EQ(tree->headerItem()->text(1), "Scheduled");
  EXPECT_EQ(tree->headerItem()->text(2), "Brief Info");
  // A scheduled profile reads "yes". Otherwise the cell holds a single blank, as the next line
  // checks.
  EXPECT_EQ(tree->topLevelItem(0)->text(1), "yes");
  EXPECT_EQ(tree->topLevelItem(1)->text(1), " ");
  // Brief Info joins the profile's left and right folders with "  <->  "; newProfile places them
  // under temp()/trees/<name>.
  EXPECT_EQ(tree->topLevelItem(0)->text(2).toStdString(),
            std::string(temp() / "trees/Night/left") + "  <->  " +
                std::string(temp() / "trees/Night/right"));
}

// Five profiles cover the next-run rules. "ahead" is shown while still ahead and left as stored.
// "passed" and "off" are never shown or moved. "auto-update" repeats hourly: 09:00 passes 10:00,
// which is still behind 10:30, and lands on 11:00; at 11:05 it moves on to 12:00. "simplified" is
// set from the pass moment, not from its stored value a day ahead, so the pass 35 minutes later
// moves it by exactly 35 minutes.
TEST_F(ProfileListsTest, TheGridListsMovesAndKeepsNextRuns) {
  struct Case {
    const char* name;
    std::vector<std::string> set;
    std::string shown;       // the Next Run cell at 10:30
    std::string stored;      // NextRun stored after that pass
    std::string shownLater;  // the cell at 11:05, when the scheduler keeps its rows
    std::string shownAfter;  // the cell at 11:05 in a pass of its own
    std::string storedAfter;
  };
  const std::vector<Case> cases = {
      {.name = "ahead",
       .set = {"Scheduled=J", "NextRun=2024-03-15 11:00:00"},
       .shown = "15/03/2024\x01" "11:00:00", .stored = "2024-03-15 11:00:00",
       .shownLater = "15/03/2024\x01" "11:00:00", .shownAfter = "",
       .storedAfter = "2024-03-15 11:00:00"},
      {.name = "passed",
       .set = {"Scheduled=J", "NextRun=2024-03-15 10:00:00"},
       .shown = "", .stored = "2024-03-15 10:00:00", .shownLater = "", .shownAfter = "",
       .storedAfter = "2024-03-15 10:00:00"},
      {.name = "auto-update",
       .set = {"Scheduled=J", "AutoUpdate=J", "Repeat=J", "RepeatMode=1", "RepeatDays=0",
               "RepeatHours=1", "RepeatMinutes=0", "NextRun=2024-03-15 09:00:00"},
       .shown = "15/03/2024\x01" "11:00:00", .stored = "2024-03-15 11:00:00",
       .shownLater = "15/03/2024\x01" "11:00:00", .shownAfter = "15/03/2024\x01" "12:00:00",
       .storedAfter = "2024-03-15 12:00:00"},
      {.name = "simplified",
       .set = {"Scheduled=J", "UseSimplified=J", "AutoUpdate=J", "Repeat=J", "RepeatMode=1",
               "RepeatDays=0", "RepeatHours=0", "RepeatMinutes=10",
               "NextRun=2024-03-16 10:00:00"},
       .shown = "15/03/2024\x01" "10:30:15", .stored = "2024-03-15 10:30:15",
       .shownLater = "15/03/2024\x01" "10:30:15", .shownAfter = "15/03/2024\x01" "11:05:15",
       .storedAfter = "2024-03-15 11:05:15"},
      {.name = "off",
       .set = {"Scheduled=N", "NextRun=2024-03-15 11:00:00"},
       .shown = "", .stored = "2024-03-15 11:00:00", .shownLater = "", .shownAfter = "",
       .storedAfter = "2024-03-15 11:00:00"},
  };
  // All profiles are created and configured through the CLI before the window opens, so the first
  // pass sees them only in the store.
  for (const Case& c : cases) {
    newProfile(c.name);
    std::vector<std::string> set = {"set", c.name};
    set.insert(set.end(), c.set.begin(), c.set.end());
    cli(set);
  }
  open("ahead");
  // Showing the Scheduler page is the first pass, at kEditorNow. It both fills the cells and
  // stores the advanced next runs.
  showPage(TFSyncMain::kSchedulerPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gridNextRun(c.name), c.shown);
    EXPECT_EQ(field(c.name, "NextRun"), c.stored);
  }
  // Another program's edit made meanwhile survives the next advance.
  cli({"set", "auto-update", "RunOnShutdown=J"});
  // Read now so the test can later prove that moving a next run does not count as editing the
  // profile.
  const std::string lastModified = field("auto-update", "LastModified");
  now = kEditorNow + 35 * kMinute;
  // With keepScheduledRows the pass at 11:05 keeps the cells from the first pass and stores
  // nothing. That is why this loop expects shownLater, which equals shown in every case, and the
  // stored values unchanged.
  ProfileListsRequest kept;
  kept.selectName = "ahead";
  kept.fillGrid = true;
  kept.keepScheduledRows = true;
  kept.moment = now;
  window().rebuildProfileLists(kept);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " kept");
    EXPECT_EQ(gridNextRun(c.name), c.shownLater);
    EXPECT_EQ(field(c.name, "NextRun"), c.stored);
  }
  // A pass of its own at 11:05. "ahead" has now passed and its cell empties without a write, while
  // the auto-updating profiles move and are stored again.
  window().refreshSchedulerPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " later");
    EXPECT_EQ(gridNextRun(c.name), c.shownAfter);
    EXPECT_EQ(field(c.name, "NextRun"), c.storedAfter);
  }
  EXPECT_EQ(field("auto-update", "RunOnShutdown"), "J");
  // An advance is no edit of the profile.
  EXPECT_EQ(field("auto-update", "LastModified"), lastModified);
  // Leaves only the two auto-updating profiles. "ahead" and "passed" are scheduled but their runs
  // have passed, and "off" is not scheduled.
  scheduler().onlyScheduledBox()->setChecked(true);
  EXPECT_EQ(gridNames(), (std::vector<std::string>{"auto-update", "simplified"}));
  // Closing the window must not restore the values the window read before the CLI edit and the
  // later advance.
  close();
  // Closing writes nothing back over them.
  EXPECT_EQ(field("auto-update", "RunOnShutdown"), "J");
  EXPECT_EQ(field("simplified", "NextRun"), "2024-03-15 11:05:15");
}

// With the INI file made read-only, the grid still shows the advanced next run (11:00), but the
// stored value stays at 09:00.
TEST_F(ProfileListsTest, AReadOnlyStoreGetsNoAdvance) {
  newProfile("auto");
  cli({"set", "auto", "Scheduled=J", "AutoUpdate=J", "Repeat=J", "RepeatMode=1", "RepeatDays=0",
       "RepeatHours=1", "RepeatMinutes=0", "NextRun=2024-03-15 09:00:00"});
  // Only the owner's read bit remains, so the advance has no way to write.
  std::filesystem::permissions(iniPath(), std::filesystem::perms::owner_read);
  open();
  showPage(TFSyncMain::kSchedulerPage);
  EXPECT_EQ(gridNextRun("auto"), "15/03/2024\x01" "11:00:00");
  EXPECT_EQ(field("auto", "NextRun"), "2024-03-15 09:00:00");
}

TEST_F(ProfileListsTest, TheOverviewKeepsItsChecksAndCollapsedGroups) {
  for (const char* name : {"Bücher A", "Bücher B", "Work x", "Work y", "Home"}) newProfile(name);
  // Makes the window open on the overview page, as the assert below confirms. The overview is then
  // filled at startup.
  cli({"option", "CurrentTabSheet=1"});
  open("Home");
  ASSERT_EQ(window().pages()->currentIndex(), TFSyncMain::kOverviewPage);
  QTreeWidget* tree = overview().tree();
  ASSERT_EQ(TreeLines(tree), (std::vector<std::string>{"Bücher", "  A", "  B", "Work", "  x",
                                                       "  y", "Home"}));
  // Groups start expanded when nothing collapsed is stored.
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  tree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
  // Top-level item 2 is "Home", a profile without a group, so it takes a check box itself.
  tree->topLevelItem(2)->setCheckState(0, Qt::Checked);
  tree->topLevelItem(1)->setExpanded(false);
  // Closing stores the checked profiles and collapsed groups in the Main section. Checks are full
  // profile names in tree order; collapsed entries are group captions.
  close();
  const std::string checks = "\xFF" "Bücher A\xFF\xFFHome\xFF";
  const std::string collapsed = "\xFFWork\xFF";
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "CurrentMultChecks"), checks);
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "CurrentMultCollapsedList"), collapsed);

  open("Home");
  tree = overview().tree();
  // Reopening restores both the checks and the collapsed "Work" group from the stored text.
  EXPECT_EQ(overview().checkedNames(), (std::vector<std::string>{"Bücher A", "Home"}));
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  EXPECT_FALSE(tree->topLevelItem(1)->isExpanded());
  // A start that never shows the overview keeps what it read.
  close();
  // Starts on the editor page instead, so the overview is never filled; the next assert finds it
  // empty.
  cli({"option", "CurrentTabSheet=0"});
  open("Home");
  EXPECT_EQ(overview().tree()->topLevelItemCount(), 0);
  close();
  // An overview that was never filled writes the values it read back unchanged, not an empty list.
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "CurrentMultChecks"), checks);
  EXPECT_EQ(test::IniValueOnDisk(iniPath(), "Main", "CurrentMultCollapsedList"), collapsed);
}

TEST(OverviewStateTextTest, EnclosedNamesAndTheCollapsedLimit) {
  // Each name is wrapped in a marker byte on both sides, and the parser takes them back in order.
  EXPECT_EQ(EncloseNames({"a", "Bücher"}), "\xFF" "a\xFF\xFF" "Bücher\xFF");
  EXPECT_EQ(EnclosedNames("\xFF" "a\xFF\xFF" "b\xFF"), (std::vector<std::string>{"a", "b"}));
  // A name that ends beyond the limit does not count.
  const std::string far = "\xFF" + std::string(250, 'x') + "\xFF\xFFlate\xFF";
  EXPECT_EQ(EnclosedNames(far, 255).size(), 1u);
  EXPECT_EQ(EnclosedNames(far).size(), 2u);
}

TEST_F(ProfileListsTest, AllNoneAndEditWithoutASelection) {
  for (const char* name : {"Work x", "Work y", "Home"}) newProfile(name);
  open("Home");
  showPage(TFSyncMain::kOverviewPage);
  click("btAll");
  EXPECT_EQ(overview().checkedNames().size(), 3u);
  click("btNone");
  EXPECT_TRUE(overview().checkedNames().empty());
  // Item 0 is the "Work" group, not a profile, so Edit must warn and stay on the overview.
  overview().tree()->setCurrentItem(overview().tree()->topLevelItem(0));
  click("btEditProfile");
  EXPECT_EQ(warnings(), (std::vector<std::string>{kSelectProfileToEditText}));
  EXPECT_EQ(window().pages()->currentIndex(), TFSyncMain::kOverviewPage);
  // Selecting a real profile makes Edit switch to the editor with that profile open.
  overview().selectProfile("Work y");
  click("btEditProfile");
  EXPECT_EQ(window().pages()->currentIndex(), TFSyncMain::kEditorPage);
  EXPECT_EQ(page().currentProfileName(), "Work y");
}

TEST_F(ProfileListsTest, AnUnattendedMultipleRunGoesOnAndNamesWhatFailed) {
  for (const char* name : {"A", "B", "C"}) newProfile(name);
  // B's source folder is removed so that its run fails and its result is stored as LastResult.
  std::filesystem::remove_all(temp() / "trees/B/left");
  open("A");
  showPage(TFSyncMain::kOverviewPage);
  click("btAll");
  overview().unattendedBox()->setChecked(true);
  // Another holder owns C's run lock, so the multiple run must skip C instead of waiting.
  test::ForeignLock lock(RunLockPath("C"));
  ASSERT_TRUE(lock.held());
  // While A is being run (its copy not there yet), its run lock is held: the multiple run takes
  // the same lock as every other run.
  std::vector<bool> heldDuringA;
  const std::string lockA = RunLockPath("A");
  const std::string copyA = temp() / "trees/A/right/a.txt";
  // The hook runs on each message-pump turn during the run. Until A's copy exists it probes A's
  // lock and records whether the probe was refused.
  platform::SetMessagePumpHook([&] {
    if (test::FileExists(copyA)) return;
    platform::ProcessLock probe;
    heldDuringA.push_back(probe.TryLock(lockA) == platform::kLockViolation);
  });
  click("btRun");
  platform::SetMessagePumpHook(nullptr);
  // At least one probe must have happened, or the check below would pass on nothing.
  ASSERT_FALSE(heldDuringA.empty());
  EXPECT_EQ(std::count(heldDuringA.begin(), heldDuringA.end(), false), 0);
  EXPECT_EQ(test::ReadFile(temp() / "trees/A/right/a.txt"), "a");
  EXPECT_FALSE(test::FileExists(temp() / "trees/C/right/a.txt"));
  // The pages are enabled again once the run ends, even though two profiles failed.
  EXPECT_TRUE(window().pages()->isEnabled());
  const std::vector<std::string> shown = warnings();
  ASSERT_EQ(shown.size(), 1u);
  const std::string bResult = field("B", "LastResult");
  EXPECT_FALSE(bResult.empty());
  // One warning lists every profile that failed or was skipped, in order, separated by CRLF. B
  // shows its stored LastResult text and C shows the skip reason.
  EXPECT_EQ(shown[0], "These profiles were not run, or their runs did not end well:\r\n\r\nB: " +
                          bResult +
                          "\r\nC: skipped: another run of this profile is in progress");
}

TEST_F(ProfileListsTest, AnAttendedMultipleRunCancelsOnlyTheReviewEscaped) {
  for (const char* name : {"A", "B"}) newProfile(name);
  open("A");
  showPage(TFSyncMain::kOverviewPage);
  click("btAll");
  // The first review is canceled, the second started.
  int reviews = 0;
  // Polls every 10 ms because the review and result windows appear while click() is still running
  // the profiles. The modalResult check keeps a review that has already been answered from being
  // clicked again.
  QTimer answerer;
  answerer.setInterval(10);
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    TFSyncStatus* review = ReviewWindow();
    if (review != nullptr && review->isVisible() && review->startButton()->isEnabled() &&
        review->modalResult() == 0) {
      (reviews++ == 0 ? review->cancelButton() : review->startButton())->click();
    }
    TFCopyingResult* result = ResultWindow();
    if (result != nullptr && result->isVisible() && result->okButton()->isEnabled()) {
      result->okButton()->click();
    }
  });
  answerer.start();
  click("btRun");
  answerer.stop();
  // One review per profile: A's is canceled and B's is started.
  EXPECT_EQ(reviews, 2);
  EXPECT_FALSE(test::FileExists(temp() / "trees/A/right/a.txt"));
  EXPECT_EQ(test::ReadFile(temp() / "trees/B/right/a.txt"), "a");
  ASSERT_EQ(warnings().size(), 1u);
  // Only the canceled profile appears in the warning; the completed one does not.
  EXPECT_NE(warnings()[0].find("\r\nA: "), std::string::npos);
  EXPECT_EQ(warnings()[0].find("\r\nB: "), std::string::npos);
}

TEST_F(ProfileListsTest, ScheduleChangesOnlyTheScheduleByName) {
  newProfile("Medium");
  // Medium's next run has already passed and repeats daily; the fields added below are part of its
  // stored setup.
  std::vector<std::string> set = {"set", "Medium", "NextRun=2024-03-14 08:00:00",
                                  "RepeatDays=1", "RepeatHours=0", "RepeatMinutes=0"};
  set.insert(set.end(), test::kFieldsWithoutControl.begin(), test::kFieldsWithoutControl.end());
  cli(set);
  newProfile("Other");
  cli({"set", "Other", "Scheduled=J", "NextRun=2024-03-16 08:00:00"});
  newProfile("Gone");
  open("Other");
  showPage(TFSyncMain::kOverviewPage);
  overview().entryOf("Medium")->setCheckState(0, Qt::Checked);
  overview().entryOf("Gone")->setCheckState(0, Qt::Checked);
  // Only these fields may change when Schedule is applied; every other field must stay as it was.
  const std::vector<std::string> schedule = {"Scheduled", "AutoUpdate", "NextRun",
                                             "LastModified"};
  const auto mediumBefore = fieldsBut("Medium", schedule);
  // Another program changes the store behind the overview.
  cli({"delete", "Gone"});
  newProfile("Added");
  const std::string addedBefore = cli({"fields", "Added"});
  // Applies the schedule by name without asking anything. Checked profiles are switched on,
  // unchecked ones such as "Other" are switched off, and "Gone" is not recreated.
  click("btSchedule");
  EXPECT_TRUE(questions().asked.empty());
  EXPECT_EQ(fieldsBut("Medium", schedule), mediumBefore);
  EXPECT_EQ(field("Medium", "Scheduled"), "J");
  EXPECT_EQ(field("Medium", "AutoUpdate"), "J");
  // The passed next run moved forward by whole days to the next allowed weekday (Monday),
  // keeping its time.
  EXPECT_EQ(field("Medium", "NextRun"), "2024-03-18 08:00:00");
  EXPECT_EQ(field("Other", "Scheduled"), "N");
  // "Added" was not in the overview, so it is left byte-for-byte as the CLI wrote it.
  EXPECT_EQ(cli({"fields", "Added"}), addedBefore);
  EXPECT_EQ(cli({"list"}).find("Gone"), std::string::npos);
  // After scheduling, the window moves to the Scheduler page.
  EXPECT_EQ(window().pages()->currentIndex(), TFSyncMain::kSchedulerPage);
  // The editor shows its profile's stored schedule and has nothing to save.
  EXPECT_EQ(page().currentProfileName(), "Other");
  EXPECT_FALSE(page().contentChanged());
  close();
  // Closing does not save the editor's older view of "Other" over the stored "N".
  EXPECT_EQ(field("Other", "Scheduled"), "N");
  EXPECT_EQ(cli({"list"}).find("Gone"), std::string::npos);
}

TEST_F(ProfileListsTest, ScheduleWithNothingCheckedSaysHow) {
  newProfile("One");
  newProfile("Two");
  open("One");
  showPage(TFSyncMain::kOverviewPage);
  click("btSchedule");
  // With no profile checked, Schedule only warns and the page stays where it was.
  EXPECT_EQ(warnings(), (std::vector<std::string>{kPlaceCheckmarksText}));
  EXPECT_EQ(window().pages()->currentIndex(), TFSyncMain::kOverviewPage);
}

}  // namespace
}  // namespace zezivov
