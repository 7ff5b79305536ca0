// The scheduler bound to the main window, on the offscreen platform over a real store and real
// trees, with an injected clock: its states on the Scheduler page and in the tray hint, the
// button with its question about dangerous profiles, the page it does not let go of, the
// automatic start, one scheduler per store, and a tick that runs a due profile.
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopScheduler.h"
#include "app/EditorPage.h"
#include "app/SchedulerPage.h"
#include "app/SyncMain.h"
#include "app/TrayIcon.h"
#include "base/FormatSettings.h"
#include "engine/RunLock.h"
#include "engine/schedule/ScheduleModel.h"
#include "gui/DesktopStoreTest.h"
#include "gui/ScriptedMessages.h"
#include "host/ProfileForm.h"
#include "platform/ProcessLock.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"
#include "support/ProcessRunner.h"
#include "support/ScheduledProfile.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

// TDateTime counts days, so one second is 1/86400 and kHour is 1/24; now + 10 * kSecond moves the
// fixture's 10:00:20 to 10:00:30.
constexpr double kSecond = 1.0 / 86400;
constexpr double kHour = 1.0 / 24;

// Exactly what the user reads; written out here so that a changed word fails.
const char* const kDangerousQuestion =
    "Some of your profiles are considered dangerous because they use Exact Mirror mode\r\n"
    "with some of the confirmations turned off when running from the scheduler.\r\n\r\n"
    "Are you sure that you want to schedule these?\r\n\r\n"
    "Some may overwrite newer files with older ones, as well as delete files so that the \r\n"
    "mirror closely matches the model. If you want to revise your profiles, please answer No.";
// The warning shown when the Scheduler page is left while the scheduler is active; the question
// host records it with a "WARNING: " mark in front.
const char* const kStopFirst =
    "Please stop the scheduler first. Also, please close this message window now as it pauses "
    "the scheduler.";

// Reaches the window's scheduler states directly, as the engine reports them.
class StateProbe : public TORVLScheduler {
 public:
  using TORVLScheduler::NotifySchedulerState;
  using TORVLScheduler::TORVLScheduler;
};

// Each test gets its own INI store, formats and movable clock from DesktopStoreTest, adds profiles
// first, then opens one main window held in window.
class DesktopSchedulerTest : public test::DesktopStoreTest {
 protected:
  void SetUp() override {
    DesktopStoreTest::SetUp();
    // Opened before any profile is added, so that AddProfile and FlushSettings in addProfile write
    // to this test's INI file, which open() then hands to the window with /INI=.
    ASSERT_TRUE(OpenSettingsFile(iniPath()));
  }
  void TearDown() override {
    // The window goes first, while the question host, the clock and the formats are still the
    // test's; the base TearDown restores them afterwards.
    window.reset();
    InstallQuestionHost(nullptr);
    DesktopStoreTest::TearDown();
  }

  // A scheduled left-to-right profile with one file to copy, repeating hourly; stored before the
  // window opens.
  void addProfile(const std::string& name, TDateTime nextRun,
                  const std::function<void(tSettingsProfile&)>& edit = {}) {
    // The profile's name also names its folders under temp(), such as Night-left and Night-right,
    // which later checks read.
    tSettingsProfile profile = test::HourlyScheduledProfile(temp().path(), name, nextRun);
    if (edit) edit(profile);
    ASSERT_TRUE(AddProfile(profile).Done());
    // Writes the store to disk, so a window opened afterwards finds the profile.
    ASSERT_TRUE(FlushSettings());
  }
  void addDangerous(const std::string& name) {
    // Exact Mirror together with UADeleteFiles is the mix that makes the Start button ask
    // kDangerousQuestion; the run is set an hour ahead of now.
    addProfile(name, now + kHour, [](tSettingsProfile& p) {
      p.ExactMirror = true;
      p.UADeleteFiles = true;
    });
  }

  TFSyncMain& open(std::vector<std::string> args = {}) {
    // /INI= always goes first, so the window reads this test's store whatever else is passed; a
    // window that is already open is replaced.
    args.insert(args.begin(), "/INI=" + iniPath());
    window = std::make_unique<TFSyncMain>(ParseCommandLine(args));
    window->show();
    return *window;
  }
  // The window on its Scheduler page, its list read.
  TFSyncMain& openOnSchedulerPage() {
    open();
    // The wait for pageRefreshed happens only when the page actually changes; a window that
    // already opens on the Scheduler page is returned at once.
    if (window->pages()->currentIndex() != TFSyncMain::kSchedulerPage) {
      QSignalSpy refreshed(window.get(), &TFSyncMain::pageRefreshed);
      window->pages()->setCurrentIndex(TFSyncMain::kSchedulerPage);
      // EXPECT rather than ASSERT, because this helper returns a reference; a missed refresh after
      // 10 s is recorded and the test goes on.
      EXPECT_TRUE(refreshed.wait(10000));
    }
    return *window;
  }

  SchedulerPage& page() const { return *window->schedulerPage(); }
  std::string status() const { return page().statusLabel()->text().toStdString(); }
  std::string hint() const { return window->trayIcon()->hint().toStdString(); }
  bool active() const { return window->schedulerControl().Active(); }
  // The same button starts an inactive scheduler and stops an active one, so pressing it twice
  // returns to the start.
  void pressButton() const { page().startButton()->click(); }

  std::unique_ptr<TFSyncMain> window;
};

TEST_F(DesktopSchedulerTest, StatesShowOnThePageAndInTheTrayHint) {
  struct Case {
    const char* name;
    int state;
    std::string profileName;
    std::string text;
    std::string status;  // "" for unchanged
    std::string hint;
    std::string caption;  // "" for unchanged
    bool filterEnabled;
  };
  // Passed as the text with state 3; a non-empty text becomes the status word for word.
  const std::string next = "Scheduler is running. Next profile starts on 02/06/2025 at 11:00:00";
  // State 1 stops and state 2 starts, whether or not a text comes with them; state 3 with a
  // profile name only changes the hint, and state 3 with a text changes the status as well.
  const Case cases[] = {
      {.name = "stopped", .state = 1, .status = "Scheduler is inactive.", .hint = "Zezivov",
       .caption = "Start Scheduler", .filterEnabled = true},
      {.name = "stopped with a reason", .state = 1,
       .text = "No more profiles to start - scheduler is inactive.",
       .status = "No more profiles to start - scheduler is inactive.", .hint = "Zezivov",
       .caption = "Start Scheduler", .filterEnabled = true},
      {.name = "started", .state = 2, .status = "Scheduler is running.",
       .hint = "Scheduler Is Running", .caption = "Stop Scheduler", .filterEnabled = false},
      {.name = "running a profile", .state = 3, .profileName = "Night",
       .hint = "Running Profile Night", .filterEnabled = false},
      {.name = "waiting for the next", .state = 3, .text = next, .status = next,
       .hint = "Scheduler Is Running", .filterEnabled = false},
  };
  openOnSchedulerPage();
  // Calls NotifySchedulerState on the window directly, so each state is shown without a timer or a
  // real run.
  StateProbe probe(window.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each field is given a sentinel first, so every check tells whether this notification rewrote
    // it or left it alone.
    page().setStatus("before");
    page().startButton()->setText("before");
    // Stopping enables the filter and starting disables it; a running profile leaves it.
    page().onlyScheduledBox()->setEnabled(c.state == 2);
    window->trayIcon()->setHint("before");
    // Disabled beforehand, so only a notification that enables Exit Now can make it true; just the
    // stopped state is expected to.
    window->exitNowAction()->setEnabled(false);
    probe.NotifySchedulerState(c.state, c.profileName, c.text);
    EXPECT_EQ(status(), c.status.empty() ? "before" : c.status);
    EXPECT_EQ(hint(), c.hint);
    EXPECT_EQ(page().startButton()->text().toStdString(), c.caption.empty() ? "before" : c.caption);
    EXPECT_EQ(page().onlyScheduledBox()->isEnabled(), c.filterEnabled);
    EXPECT_EQ(window->exitNowAction()->isEnabled(), c.state == 1);
  }
}

TEST_F(DesktopSchedulerTest, ButtonAsksBeforeSchedulingDangerousProfiles) {
  struct Case {
    const char* name;
    bool dangerous;
    // Queued to ScriptedMessages in order; the dangerous cases consume exactly one answer and the
    // safe case none, which the size check below confirms.
    std::deque<bool> answers;
    bool started;
  };
  const Case cases[] = {
      {.name = "answered No", .dangerous = true, .answers = {false}, .started = false},
      {.name = "answered Yes", .dangerous = true, .answers = {true}, .started = true},
      {.name = "nothing dangerous", .dangerous = false, .answers = {}, .started = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on its own store.
    const std::string name = std::string(c.name) + (c.dangerous ? " mirror" : " copy");
    if (c.dangerous) {
      addDangerous(name);
    } else {
      addProfile(name, now + kHour);
    }
    // Set up before the window opens, so that every message the window shows is answered from
    // c.answers.
    test::ScriptedMessages messages(c.answers);
    openOnSchedulerPage();
    EXPECT_EQ(status(), "Scheduler is inactive.");
    EXPECT_EQ(page().startButton()->text(), "&Start Scheduler");
    pressButton();
    ASSERT_EQ(messages.requests().size(), c.answers.size());
    if (c.dangerous) {
      EXPECT_EQ(messages.requests()[0].text, kDangerousQuestion);
      EXPECT_TRUE(messages.requests()[0].yesNo);
    }
    EXPECT_EQ(active(), c.started);
    // Checked beside Active because a started scheduler must also have its timer armed, and a
    // refused one must not.
    EXPECT_EQ(window->scheduler()->TimerRunning(), c.started);
    EXPECT_EQ(status(), c.started ? "Scheduler is running." : "Scheduler is inactive.");
    EXPECT_EQ(hint(), c.started ? "Scheduler Is Running" : "Zezivov");
    if (c.started) {
      // A second press stops it: the timer is disarmed and the caption goes back to Start.
      pressButton();
      EXPECT_FALSE(active());
      EXPECT_FALSE(window->scheduler()->TimerRunning());
      EXPECT_EQ(status(), "Scheduler is inactive.");
      EXPECT_EQ(page().startButton()->text(), "Start Scheduler");
    }
    // The window is destroyed before its profile is deleted, so the next case opens a fresh window
    // on a store without it.
    window.reset();
    ASSERT_TRUE(DeleteProfile(name).Done());
    ASSERT_TRUE(FlushSettings());
  }
}

TEST_F(DesktopSchedulerTest, LeavingTheSchedulerPageWhileItRunsIsRefused) {
  // Records whether the scheduler's timer could fire while each warning was open.
  struct PauseWitness : test::ScriptedQuestions {
    std::function<bool()> timerRunning;
    std::vector<bool> runningWhileOpen;
    void ShowWarning(const std::string& text) override {
      ScriptedQuestions::ShowWarning(text);
      // The timer state is sampled while the warning is still open; false here shows that the
      // message pauses the scheduler.
      runningWhileOpen.push_back(timerRunning());
    }
  };
  addProfile("Night", now + kHour);
  auto witness = std::make_shared<PauseWitness>();
  // Installed before the window opens, so the warning on leaving the page reaches the witness.
  InstallQuestionHost(witness);
  openOnSchedulerPage();
  // Set only once the window exists; the lambda reads window on every call.
  witness->timerRunning = [this] { return window->scheduler()->TimerRunning(); };
  pressButton();
  ASSERT_TRUE(active());
  // The switch is refused: the page stays on Scheduler and one warning is shown.
  window->pages()->setCurrentIndex(TFSyncMain::kOptionsPage);
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kSchedulerPage);
  EXPECT_EQ(witness->asked, std::vector<std::string>{std::string("WARNING: ") + kStopFirst});
  EXPECT_EQ(witness->runningWhileOpen, std::vector<bool>{false});
  // The timer runs again once the message is closed.
  EXPECT_TRUE(window->scheduler()->TimerEnabled());
  EXPECT_TRUE(window->scheduler()->TimerRunning());
  // Once stopped, the page can be left, and no second warning is recorded.
  pressButton();
  window->pages()->setCurrentIndex(TFSyncMain::kOptionsPage);
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kOptionsPage);
  EXPECT_EQ(witness->asked.size(), 1u);
}

TEST_F(DesktopSchedulerTest, StartSchedulerNowShowsThePageAndStartsUnlessAReviewIsShown) {
  addProfile("Night", now + kHour);
  test::ScriptedMessages messages;
  open();
  ASSERT_EQ(window->pages()->currentIndex(), TFSyncMain::kEditorPage);
  // While a review window is shown, Start Scheduler Now is disabled; hiding the review enables it
  // again.
  window->ReviewWindowShown(true);
  EXPECT_FALSE(window->startSchedulerNowAction()->isEnabled());
  window->ReviewWindowShown(false);
  ASSERT_TRUE(window->startSchedulerNowAction()->isEnabled());
  // Fired from the editor page, it switches to the Scheduler page, reads the list (one row) and
  // starts; the profile is not dangerous, so nothing is asked.
  window->startSchedulerNowAction()->trigger();
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kSchedulerPage);
  EXPECT_TRUE(active());
  ASSERT_EQ(page().grid()->rowCount(), 1);
  // Once running, the action leaves it running.
  window->startSchedulerNowAction()->trigger();
  EXPECT_TRUE(active());
  EXPECT_TRUE(messages.requests().empty());
}

// The simplified schedule's "&Start Scheduler" in the editor does what "Start Scheduler Now" does.
TEST_F(DesktopSchedulerTest, TheEditorsStartSchedulerButtonStartsIt) {
  addProfile("Night", now + kHour);
  test::ScriptedMessages messages;
  open();
  // Looked up by object name in the editor's form; null if the form has no such button.
  auto* button = window->editorPage()->form()->control<QPushButton>("btStartScheduler");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "&Start Scheduler");
  button->click();
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kSchedulerPage);
  EXPECT_TRUE(active());
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(DesktopSchedulerTest, AutostartStartsHiddenWithoutTheQuestion) {
  addDangerous("Mirror");
  test::ScriptedMessages messages;  // any question fails the test
  open({"/AUTOSTART"});
  // autostartFinished marks the end of the automatic start; the test waits up to 60 s for it.
  QSignalSpy finished(window.get(), &TFSyncMain::autostartFinished);
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_TRUE(active());
  // Autostart leaves the window hidden in the tray and starts even a dangerous profile without
  // asking.
  EXPECT_TRUE(window->HiddenInTray());
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kSchedulerPage);
  EXPECT_TRUE(messages.requests().empty());
  // The state the next start restores.
  window->close();
  window.reset();
  EXPECT_EQ(ReadSetting("CurrentState", kMainSection), "J");
}

TEST_F(DesktopSchedulerTest, AnotherProgramsSchedulerOnTheStoreRefusesTheStart) {
  test::ScriptedMessages messages;
  openOnSchedulerPage();
  // The terminal program's scheduler on the same store.
  QProcess other;
  // zezivov-cli runs its scheduler on the same INI file in a separate process.
  other.start(QString::fromStdString(test::BuiltProgram("zezivov-cli")),
              {"--ini", QString::fromStdString(iniPath()), "scheduler"});
  ASSERT_TRUE(other.waitForStarted());
  const long otherId = other.processId();
  // Polls for up to 60 s until the scheduler lock names the child's pid, so the press below
  // happens only while the other program holds the lock.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return platform::LockOwnerId(SchedulerLockPath()) == otherId; }, 60000));
  pressButton();
  EXPECT_FALSE(active());
  // The refusal names the holder's pid, is shown with the caption Zezivov and also becomes the
  // status, and the button keeps its Start caption.
  const std::string refusal =
      "The scheduler already runs in another program (process " + std::to_string(otherId) + ").";
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].text, refusal);
  EXPECT_EQ(messages.requests()[0].caption, "Zezivov");
  EXPECT_EQ(status(), refusal);
  EXPECT_EQ(page().startButton()->text(), "&Start Scheduler");
  other.terminate();
  // Waiting for the child to finish makes sure its lock is released before the next press.
  ASSERT_TRUE(other.waitForFinished(60000));
  // Once the other one has ended, this one starts, and holds the lock until stopped.
  pressButton();
  ASSERT_TRUE(active());
  // A separate lock object in this process: TryLock reports kLockViolation while the window's
  // scheduler holds the lock, and kOk once the scheduler has been stopped.
  platform::ProcessLock probe;
  EXPECT_EQ(probe.TryLock(SchedulerLockPath()), platform::kLockViolation);
  EXPECT_EQ(platform::LockOwnerId(SchedulerLockPath()), static_cast<long>(::getpid()));
  pressButton();
  EXPECT_EQ(probe.TryLock(SchedulerLockPath()), platform::kOk);
}

TEST_F(DesktopSchedulerTest, ATickRunsTheDueProfileAndShowsItsNextRun) {
  // Due at 10:00:20 + 10 s = 10:00:30, repeating hourly.
  addProfile("Night", now + 10 * kSecond);
  test::ScriptedMessages messages;
  openOnSchedulerPage();
  ASSERT_EQ(page().grid()->rowCount(), 1);
  // The cell text holds the date and the time joined by \x01, which the grid shows as two lines.
  EXPECT_EQ(page().cellText(0, kNextRunColumn), "02/06/2025\x01" "10:00:30");
  pressButton();
  ASSERT_TRUE(active());
  TORVLScheduler& scheduler = *window->scheduler();
  // A tick before the due time copies nothing and only reports the next start.
  scheduler.Tick();
  EXPECT_EQ(status(), "Scheduler is running. Next profile starts on 02/06/2025 at 10:00:30");
  EXPECT_FALSE(test::FileExists(temp() / "Night-right/a.txt"));

  // now becomes 10:01:20, past 10:00:30, so this tick runs the profile; a.txt ends up holding the
  // profile's name.
  now += 60 * kSecond;
  scheduler.Tick();
  EXPECT_EQ(test::ReadFile(temp() / "Night-right/a.txt"), "Night");
  tSettingsProfile stored("Night");
  ASSERT_TRUE(LoadProfile(stored));
  // The next run moves one hour from the scheduled 10:00:30 to 11:00:30, not from the tick's
  // 10:01:20.
  EXPECT_NEAR(stored.NextRun, EncodeDate(2025, 6, 2) + EncodeTime(11, 0, 30, 0), kSecond / 10);
  EXPECT_NEAR(stored.LastRun, now, kSecond);
  // The grid shows the new schedule and the run, from the list read after the run.
  ASSERT_EQ(page().grid()->rowCount(), 1);
  EXPECT_EQ(page().cellText(0, kNextRunColumn), "02/06/2025\x01" "11:00:30");
  // The last-run cell begins with the 19-character stamp of the tick time followed by \x01;
  // substr(20) skips both and leaves the stored result.
  EXPECT_EQ(page().cellText(0, kLastRunColumn).rfind("02/06/2025 10:01:20\x01", 0), 0u);
  EXPECT_EQ(page().cellText(0, kLastRunColumn).substr(20), stored.LastResult);
  EXPECT_EQ(page().grid()->currentRow(), 0);
  EXPECT_EQ(status(), "Scheduler is running. Next profile starts on 02/06/2025 at 11:00:30");
  EXPECT_EQ(hint(), "Scheduler Is Running");
  EXPECT_TRUE(page().startButton()->isEnabled());
  EXPECT_TRUE(scheduler.TimerEnabled());
  // The run has finished by the time Tick returns: the file is already copied and no run is in
  // progress.
  EXPECT_FALSE(window->runInProgress());
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(DesktopSchedulerTest, TheGridDrawsTheListAndCanShowOnlyScheduledProfiles) {
  addProfile("Night", now + kHour);
  // Off is not scheduled; Passed is scheduled, but its next run lies an hour before now.
  addProfile("Off", now + kHour, [](tSettingsProfile& p) { p.Scheduled = false; });
  addProfile("Passed", now - kHour);
  openOnSchedulerPage();
  QTableWidget& grid = *page().grid();
  ASSERT_EQ(grid.rowCount(), 3);
  std::vector<std::string> nextRuns;
  for (int row = 0; row < 3; ++row) {
    nextRuns.push_back(page().cellText(row, kNameColumn) + "=" +
                       page().cellText(row, kNextRunColumn));
  }
  // Only Night shows a next run, 10:00:20 plus one hour = 11:00:20; Off and Passed have empty
  // next-run cells.
  EXPECT_EQ(nextRuns, (std::vector<std::string>{"Night=02/06/2025\x01" "11:00:20", "Off=",
                                                "Passed="}));
  EXPECT_EQ(page().cellText(0, kFoldersColumn),
            "L: " + std::string(temp() / "Night-left") + "\x01" "R: " +
                std::string(temp() / "Night-right"));
  EXPECT_EQ(page().cellText(0, kLastRunColumn), "");
  // The two parts of a cell show on two lines.
  EXPECT_EQ(grid.item(0, kNextRunColumn)->text(), "02/06/2025\n11:00:20");
  // The filter keeps Night alone: Passed, though Scheduled, is left out like Off.
  page().onlyScheduledBox()->setChecked(true);
  ASSERT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(page().cellText(0, kNameColumn), "Night");
}

TEST(ScheduleCellTextsTest, EachCellAsTheRowHasIt) {
  // The next-run cell writes the month as a number even with this format, while the last-run cell
  // follows it and spells the month out.
  SetCurrentFormats(FormatSettings{"dd-MMM-yyyy", "hh:nn:ss", '.', ','});
  const TDateTime at = EncodeDate(2025, 6, 2) + EncodeTime(10, 5, 0, 0);
  struct Case {
    const char* name;
    ScheduleRow row;
    // In order: next run, name, folders, last run with its result.
    std::array<std::string, 4> cells;
  };
  const Case cases[] = {
      {"scheduled, never run",
       {.name = "A", .shownScheduled = true, .nextRun = at, .leftPath = "/l", .rightPath = "/r"},
       {"02-06-2025\x01" "10:05:00", "A", "L: /l\x01R: /r", ""}},
      {"not shown as scheduled, has run",
       {.name = "B", .shownScheduled = false, .nextRun = at, .leftPath = "/l", .rightPath = "",
        .lastRun = at, .lastResult = "OK"},
       {"", "B", "L: /l\x01R: ", "02-Jun-2025 10:05:00\x01OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScheduleCellTexts(c.row), c.cells);
  }
  // This plain TEST has no fixture TearDown, so the default formats are restored here; EXPECT
  // failures above do not skip this line.
  SetCurrentFormats(FormatSettings{});
}

}  // namespace
}  // namespace zezivov
