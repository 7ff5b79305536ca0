// The main window on the offscreen platform: its title and pages, the first showing, and the
// "Main" keys it stores on close.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/AboutPage.h"
#include "app/CommandLine.h"
#include "app/OptionsPage.h"
#include "app/SchedulerPage.h"
#include "app/SyncMain.h"
#include "app/TrayIcon.h"
#include "host/SyncStatusForm.h"
#include "host/WindowProfile.h"
#include "gui/IniFileReader.h"
#include "gui/ScriptedMessages.h"
#include "platform/Registry.h"
#include "settings/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

using test::IniValueOnDisk;

// Builds main windows that read and write an INI file inside the test's temporary folder, and
// reads that file back once a window is gone.
class MainWindowTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    test::IsolatedTest::SetUp();
    // The store folder must exist before writeIni or the window can put Zezivov.ini into it.
    std::filesystem::create_directories(temp() / "store");
  }

  std::string iniPath() const { return temp() / "store/Zezivov.ini"; }

  void writeIni(const std::string& content) const { test::WriteFile(iniPath(), content); }

  // Puts /INI= with the test's path ahead of the given switches, so the settings go to that file
  // and not to the registry. The window is shown before it is returned. The registry tests further
  // down build their windows without this switch.
  std::unique_ptr<TFSyncMain> open(std::vector<std::string> args) const {
    args.insert(args.begin(), "/INI=" + iniPath());
    auto window = std::make_unique<TFSyncMain>(ParseCommandLine(args));
    window->show();
    return window;
  }

  // Reads the key from the file on disk, not from the window, so it sees only what was actually
  // written. An absent key gives an empty optional.
  std::optional<std::string> mainValue(const std::string& key) const {
    return IniValueOnDisk(iniPath(), "Main", key);
  }

  // Shows the window and lets its autostart timer do its work.
  static void waitForAutostart(TFSyncMain& window) {
    // The spy has to exist before the event loop runs again, because wait() only counts emissions
    // made after the spy was created. wait() spins the event loop for up to 60000 ms and returns
    // false on timeout, which fails the test.
    QSignalSpy finished(&window, &TFSyncMain::autostartFinished);
    ASSERT_TRUE(finished.wait(60000));
  }
};

TEST_F(MainWindowTest, OpensWithTitleAndFivePages) {
  auto window = open({});
  EXPECT_EQ(window->windowTitle(), "Zezivov 1.26a");
  QTabWidget* pages = window->pages();
  ASSERT_EQ(pages->count(), 5);
  const char* names[] = {"Edit Profiles", "Profile Overview", "Scheduler", "Options", "About"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pages->tabText(i), names[i]);
  // With no stored tab sheet and no switches, the window opens on the editor page and asks for no
  // automatic start.
  EXPECT_EQ(pages->currentIndex(), TFSyncMain::kEditorPage);
  EXPECT_FALSE(window->autostartRequested());
}

TEST_F(MainWindowTest, AboutPageShowsVersionAndBuildFivePixelsApart) {
  auto window = open({});
  // The About page is made current before the label positions are read. Then the build label's
  // left edge must lie 5 pixels past the version label's right edge.
  window->pages()->setCurrentIndex(TFSyncMain::kAboutPage);
  QLabel* version = window->aboutPage()->versionLabel();
  QLabel* build = window->aboutPage()->buildLabel();
  EXPECT_EQ(version->text(), "v1.26a");
  EXPECT_EQ(build->text(), "build 100");
  EXPECT_EQ(build->x(), version->x() + version->width() + 5);
}

TEST_F(MainWindowTest, WritesMainKeysOnClose) {
  // CurrentTabSheet holds the zero-based page index: 3 opens the fourth page, Options. After
  // switching to About, 4 is stored.
  writeIni("[Main]\r\nCurrentProfileName=Docs\r\nCurrentTabSheet=3\r\n");
  auto window = open({});
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kOptionsPage);
  window->pages()->setCurrentIndex(TFSyncMain::kAboutPage);
  // Closing is what stores the Main keys, and the window is destroyed before the file is read.
  window->close();
  window.reset();
  // CurrentState N and StartupOption 1 are written even though the file held neither key.
  EXPECT_EQ(mainValue("CurrentState"), "N");
  EXPECT_EQ(mainValue("CurrentProfileName"), "Docs");
  EXPECT_EQ(mainValue("CurrentTabSheet"), "4");
  EXPECT_EQ(mainValue("StartupOption"), "1");
  const std::optional<std::string> placement = mainValue("PosFSyncMain");
  ASSERT_TRUE(placement);
  // Only the length of the stored window placement is checked, not its contents.
  EXPECT_EQ(placement->size(), 22u);
}

TEST_F(MainWindowTest, StartupRunDoesNotWriteTheStateKeys) {
  // The file holds non-default values for all four state keys, plus an entry for the Night profile
  // so the run has a profile to find.
  writeIni(
      "[Main]\nCurrentState=J\nCurrentProfileName=Old\nCurrentTabSheet=4\nStartupOption=2\n"
      "[Profiles]\nopt_Night=" + std::string(1785, 'x') + "\n");
  test::ScriptedMessages messages;
  // The window ends hidden after the run. On destruction, the four keys must still hold the values
  // written above.
  auto window = open({"/RUNX=Night", "/U"});
  waitForAutostart(*window);
  EXPECT_FALSE(window->isVisible());
  window.reset();
  // No message box was asked for during the whole run.
  EXPECT_TRUE(messages.requests().empty());
  EXPECT_EQ(mainValue("CurrentState"), "J");
  EXPECT_EQ(mainValue("CurrentProfileName"), "Old");
  EXPECT_EQ(mainValue("CurrentTabSheet"), "4");
  EXPECT_EQ(mainValue("StartupOption"), "2");
}

TEST_F(MainWindowTest, RunWithUnknownProfileReportsTheNameAndStaysOpen) {
  // Only a profile named Other exists, so the requested name is unknown.
  writeIni("[Profiles]\nopt_Other=" + std::string(1785, 'x') + "\n");
  test::ScriptedMessages messages;
  auto window = open({"/RUN=Missing"});
  waitForAutostart(*window);
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].text, "There is no profile named \"Missing\".");
  EXPECT_EQ(messages.requests()[0].caption, "Zezivov");
  EXPECT_TRUE(window->isVisible());
  // The unknown name is still put into the editor.
  EXPECT_EQ(window->editorProfileName(), "Missing");
}

TEST_F(MainWindowTest, UnattendedRunxWithUnknownProfileShowsNoBoxAndCloses) {
  test::ScriptedMessages messages;
  // The same unknown name as above, but with /M and /RUNX: no box is asked for and the window ends
  // hidden.
  auto window = open({"/M", "/RUNX=Missing"});
  waitForAutostart(*window);
  EXPECT_TRUE(messages.requests().empty());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, MinimisedStartupRunHidesTheWindowFirst) {
  writeIni("[Profiles]\nopt_Night=" + std::string(1785, 'x') + "\n");
  test::ScriptedMessages messages;
  auto window = open({"/RUN=Night", "/M"});
  waitForAutostart(*window);
  EXPECT_TRUE(messages.requests().empty());
  EXPECT_TRUE(window->isMinimized());
  // Without a tray (offscreen) the program is minimised, never hidden out of reach; runs see it
  // as hidden all the same.
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->HiddenInTray());
  EXPECT_EQ(window->editorProfileName(), "Night");
}

TEST_F(MainWindowTest, ClosingDuringARunIsRefused) {
  test::ScriptedMessages messages;
  auto window = open({});
  // While a run is marked in progress, close() is refused and one message with kFinishRunFirstText
  // is asked for. Once the flag is cleared, the same call closes the window.
  window->SetRunInProgress(true);
  window->close();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].text, kFinishRunFirstText);
  window->SetRunInProgress(false);
  window->close();
  EXPECT_FALSE(window->isVisible());
}

// Counts the times a window became the active one.
class ActivationCounter : public QObject {
 public:
  // The counter does not own the window. In the test it is declared after the window, so it is
  // destroyed first, and Qt drops the filter along with it.
  explicit ActivationCounter(QWidget* window) : window_(window) { window->installEventFilter(this); }
  int count = 0;

 protected:
  // Counts only activation changes that leave the watched window active, so losing activation is
  // not counted. Returning false lets the event reach the window unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::ActivationChange &&
        window_->isActiveWindow()) {
      ++count;
    }
    return false;
  }

 private:
  QWidget* window_;
};

// A review waiting for the user keeps the focus: activating the main window hands it back.
TEST_F(MainWindowTest, ActivatingTheMainWindowHandsTheFocusToAWaitingReview) {
  auto window = open({});
  // Both windows are waited for until exposed before any activation is asked for.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  tProfile profile(window.get(), window.get(), "p");
  profile.CreateReviewWindow();
  profile.ShowReviewWindow(true, false);
  TFSyncStatus* review = ReviewWindow();
  ASSERT_NE(review, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
  // The user clicks the review, then the main window.
  review->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == review; }, 5000));
  // Made only after the review holds activation, so it counts just the main window's later
  // activation.
  ActivationCounter mainActivations(window.get());
  window->activateWindow();
  // First the main window must become active at least once; only then is the review expected to
  // take activation back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return mainActivations.count > 0; }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == review; }, 5000));
  // Without a waiting window the main window keeps it.
  profile.ShowReviewWindow(false, false);
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 5000));
  profile.FreeReviewWindow();
}

TEST_F(MainWindowTest, TrayIconShowsIdleBusyAndBlinking) {
  auto window = open({});
  TrayIcon& tray = *window->trayIcon();
  // Icons are compared as 16-pixel images, since QIcon has no equality operator.
  const QImage idle = IdleTrayImage().pixmap(16).toImage();
  const QImage busy = BusyTrayImage().pixmap(16).toImage();
  EXPECT_EQ(tray.shownIcon().pixmap(16).toImage(), idle);
  window->SetTrayBusy(true);
  EXPECT_EQ(tray.shownIcon().pixmap(16).toImage(), busy);
  window->SetTrayBlinking(true);
  EXPECT_TRUE(tray.blinking());
  // Turning blinking off shows the busy icon again, because busy is still set.
  window->SetTrayBlinking(false);
  EXPECT_FALSE(tray.blinking());
  EXPECT_EQ(tray.shownIcon().pixmap(16).toImage(), busy);
  window->SetTrayBusy(false);
  EXPECT_EQ(tray.shownIcon().pixmap(16).toImage(), idle);
}

TEST_F(MainWindowTest, RestorePreviousStartsAutomaticallyAfterSchedulerRan) {
  writeIni("[Main]\nCurrentState=J\nCurrentTabSheet=4\n");
  auto window = open({});
  // CurrentState=J with no StartupOption requests an automatic start and opens Scheduler, even
  // though CurrentTabSheet=4 names About. autostartPending is already true before the event loop
  // has run.
  EXPECT_TRUE(window->autostartRequested());
  EXPECT_TRUE(window->autostartPending());
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kSchedulerPage);
  waitForAutostart(*window);
  // No profile is in the scheduler grid: the program stays open on the Scheduler page.
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kSchedulerPage);
}

TEST_F(MainWindowTest, StartupOptionDecidesTheAutomaticStart) {
  struct Case {
    const char* content;
    bool autostart;
    int selectedOption;
  };
  // Each row holds the stored keys, whether an automatic start is requested, and which startup
  // option the Options page shows. StartupOption=3 and a missing one both show as 1, and only N
  // with 4, and Y alone, start automatically.
  const Case cases[] = {
      {"[Main]\nCurrentState=J\nStartupOption=2\n", false, 2},
      {"[Main]\nCurrentState=N\nStartupOption=1\n", false, 1},
      {"[Main]\nCurrentState=N\nStartupOption=4\n", true, 4},
      {"[Main]\nCurrentState=J\nStartupOption=3\n", false, 1},
      {"[Main]\nCurrentState=Y\n", true, 1},
  };
  // Each row rewrites the file and opens a new window; the previous row's window is destroyed at
  // the end of its iteration.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    writeIni(c.content);
    auto window = open({});
    EXPECT_EQ(window->autostartRequested(), c.autostart);
    EXPECT_EQ(window->optionsPage()->startupOption(), c.selectedOption);
  }
}

TEST_F(MainWindowTest, AutostartSwitchOpensTheSchedulerPage) {
  // The /autostart switch wins over StartupOption=2 and over CurrentTabSheet=1.
  writeIni("[Main]\nStartupOption=2\nCurrentTabSheet=1\n");
  auto window = open({"/autostart"});
  EXPECT_TRUE(window->autostartRequested());
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kSchedulerPage);
}

TEST_F(MainWindowTest, SchedulerPageExplainsAnEmptyGrid) {
  // Index 2 opens Scheduler. The file names no profiles, so the grid is empty and the explaining
  // label shows.
  writeIni("[Main]\nCurrentTabSheet=2\n");
  auto window = open({});
  ASSERT_EQ(window->pages()->currentIndex(), TFSyncMain::kSchedulerPage);
  QLabel* empty = window->schedulerPage()->emptyGridLabel();
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text().toStdString(),
            "No profiles are scheduled. This may be caused by scheduled dates to lie in the past. "
            "To activate some profiles, you can easily do this from the \"Overview\" tab sheet. "
            "\n\nIf you want to have the scheduled date for a profile to be updated "
            "automatically so that it always lies in the future, please go to the \"Edit "
            "Profiles\" tabsheet, and select the \"Auto-Update\" option among the  \"Schedule\" "
            "options.");
  QTableWidget* grid = window->schedulerPage()->grid();
  EXPECT_EQ(grid->rowCount(), 0);
  ASSERT_EQ(grid->columnCount(), 4);
  const char* headers[] = {"Next Run", "Profile Name", "Left/Right Folders", "Last Run"};
  // Expected widths in pixels, in header order.
  const int widths[] = {70, 150, 220, 150};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(grid->horizontalHeaderItem(i)->text(), headers[i]);
    EXPECT_EQ(grid->columnWidth(i), widths[i]);
  }
}

TEST_F(MainWindowTest, EmptyLogFolderGetsTheDefaultWithoutStoringIt) {
  auto window = open({});
  // With no LogFolder key, the Options page shows the Logs folder under programFolder().
  EXPECT_EQ(window->optionsPage()->logFolder().toStdString(), programFolder() + "/Logs");
  window->close();
  window.reset();
  // The default shown is not written back on close.
  EXPECT_FALSE(mainValue("LogFolder"));
}

TEST_F(MainWindowTest, StoredLogFolderIsKept) {
  writeIni("[Main]\nLogFolder=/data/logs\n");
  auto window = open({});
  EXPECT_EQ(window->optionsPage()->logFolder(), "/data/logs");
}

TEST_F(MainWindowTest, IniFromCommandLineShowsItsPathAndHidesTheChoice) {
  auto window = open({});
  window->pages()->setCurrentIndex(TFSyncMain::kOptionsPage);
  EXPECT_EQ(window->optionsPage()->locationLabel()->text().toStdString(),
            "Current INI file:\n" + iniPath());
  EXPECT_TRUE(window->optionsPage()->locationLabel()->isVisibleTo(window->optionsPage()));
  // Because the INI path came from the command line, the location label shows it and the
  // Preferences group is hidden on the Options page.
  EXPECT_FALSE(window->optionsPage()->preferencesGroup()->isVisibleTo(window->optionsPage()));
  EXPECT_TRUE(window->editProfilesAction()->isEnabled());
}

TEST_F(MainWindowTest, RegistryModeStoresTheMainKeysInTheRegistry) {
  // No /INI switch is given, so the Main keys go to the registry under Software\Zezivov.
  auto window = std::make_unique<TFSyncMain>(ParseCommandLine({}));
  window->show();
  EXPECT_FALSE(SettingsInIniMode());
  EXPECT_FALSE(window->optionsPage()->locationLabel()->isVisibleTo(window->optionsPage()));
  EXPECT_TRUE(window->optionsPage()->preferencesGroup()->isVisibleTo(window->optionsPage()));
  window->close();
  window.reset();
  EXPECT_EQ(platform::RegistryReadValue("Software\\Zezivov", "CurrentState"), "N");
  EXPECT_EQ(platform::RegistryReadValue("Software\\Zezivov", "StartupOption"), "1");
  // No Zezivov.ini is made in the program folder in this mode.
  EXPECT_FALSE(test::FileExists(programFolder() + "/Zezivov.ini"));
}

TEST_F(MainWindowTest, PreferencesChoiceOpensTheProgramFolderIni) {
  // Preferences=1 is written before the window exists, and the write must return 0. With it set,
  // the program folder's Zezivov.ini becomes the settings file and is created.
  ASSERT_EQ(platform::RegistryWriteValue("Software\\Zezivov", "Preferences", "1"), 0u);
  auto window = std::make_unique<TFSyncMain>(ParseCommandLine({}));
  window->show();
  EXPECT_EQ(SettingsFilePath(), programFolder() + "/Zezivov.ini");
  EXPECT_EQ(window->optionsPage()->locationLabel()->text().toStdString(),
            "Current INI file:\n" + programFolder() + "/Zezivov.ini");
  EXPECT_TRUE(test::FileExists(programFolder() + "/Zezivov.ini"));
}

}  // namespace
}  // namespace zezivov
