// The main window's pages on the offscreen platform over a real store: the one way between pages
// (refused while the scheduler runs, whichever way it is asked for), F1 and the Help menu with
// an injected web-address opener, and the Options page's log folder, email choices and tips.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopScheduler.h"
#include "app/EditorPage.h"
#include "app/NotificationGroup.h"
#include "app/OptionsPage.h"
#include "app/SchedulerPage.h"
#include "app/SyncMain.h"
#include "app/TipTexts.h"
#include "base/DateTime.h"
#include "base/FormatSettings.h"
#include "gui/DesktopStoreTest.h"
#include "gui/IniFileReader.h"
#include "host/FolderChooser.h"
#include "host/HelpContexts.h"
#include "host/TipDialog.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "settings/EmailSettings.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileStore.h"
#include "settings/ProgramOptions.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

using test::IniValueOnDisk;

// Profile times such as NextRun are counted in days, so one hour is 1/24 of a day.
constexpr double kHour = 1.0 / 24;

// This exact text is what every refused page change and tip request is expected to ask.
const char* const kStopFirst =
    "WARNING: Please stop the scheduler first. Also, please close this message window now as it "
    "pauses the scheduler.";

// Counts the times a page is shown.
class ShowCounter : public QObject {
 public:
  // Records each watched object that receives a Show event. It returns false so the event still
  // reaches the page.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) shown.insert(watched);
    return false;
  }
  std::set<QObject*> shown;
};

// Messages go to scripted questions, which record what was asked and give scripted answers. The
// web-address opener records each address and returns openerWorks, so a test can make opening
// fail.
class MainPagesTest : public test::DesktopStoreTest {
 protected:
  void SetUp() override {
    DesktopStoreTest::SetUp();
    questions = std::make_shared<test::ScriptedQuestions>();
    InstallQuestionHost(questions);
    platform::SetWebAddressOpener([this](const std::string& address) {
      opened.push_back(address);
      return openerWorks;
    });
  }
  // The window is destroyed first, while the question host and opener it may still use are
  // installed. The tip presenter and folder chooser that some tests set are cleared too.
  void TearDown() override {
    window.reset();
    InstallQuestionHost(nullptr);
    platform::SetWebAddressOpener(nullptr);
    SetTipDialogPresenter(nullptr);
    SetFolderChooser(nullptr);
    DesktopStoreTest::TearDown();
  }

  std::string helpPath() const { return programFolder() + "/help/index.html"; }
  void writeIni(const std::string& content) const { test::WriteFile(iniPath(), content); }
  std::optional<std::string> mainValue(const std::string& key) const {
    return IniValueOnDisk(iniPath(), "Main", key);
  }

  // A scheduled profile, stored before the window opens.
  void addScheduledProfile(const std::string& name) {
    // The profile is written through the settings store to the test's INI file and flushed, so the
    // window reads it from disk when it opens.
    ASSERT_TRUE(OpenSettingsFile(iniPath()));
    tSettingsProfile profile(name);
    profile.LeftPath = temp() / (name + "-left");
    profile.RightPath = temp() / (name + "-right");
    std::filesystem::create_directories(profile.LeftPath);
    std::filesystem::create_directories(profile.RightPath);
    profile.LeftToRight = true;
    profile.Scheduled = true;
    // First run one hour from now, repeating every hour, giving the scheduler page exactly one
    // row.
    profile.NextRun = now + kHour;
    profile.Repeat = true;
    profile.RepeatMode = 1;
    profile.RepeatHours = 1;
    ASSERT_TRUE(AddProfile(profile).Done());
    ASSERT_TRUE(FlushSettings());
  }

  // Every window reads the test's INI file through the prepended /INI= argument. Assigning to
  // window destroys any earlier window.
  TFSyncMain& open(std::vector<std::string> args = {}) {
    args.insert(args.begin(), "/INI=" + iniPath());
    window = std::make_unique<TFSyncMain>(ParseCommandLine(args));
    window->show();
    return *window;
  }
  // Keys reach the menus' shortcuts only in the active window.
  void activate() const {
    window->activateWindow();
    // Waits until the window system reports the window active, then lets pending events run before
    // any key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QCoreApplication::processEvents();
  }
  // Changes to page through the routine and waits for its refresh.
  void goTo(int page) const {
    QSignalSpy refreshed(window.get(), &TFSyncMain::pageRefreshed);
    ASSERT_TRUE(window->showPage(page));
    // showPage returning false means the change was refused. The refresh is awaited because it
    // arrives a moment after the change.
    ASSERT_TRUE(refreshed.wait(10000));
  }
  int currentPage() const { return window->pages()->currentIndex(); }
  // Returns null when no item has that caption; one test relies on this to check that an item is
  // absent.
  QAction* helpItem(const QString& caption) const {
    for (QAction* action : window->helpMenu()->actions()) {
      if (action->text() == caption) return action;
    }
    return nullptr;
  }
  // Closes the window so that it stores what it stores and writes the INI file back.
  void closeWindow() {
    window->close();
    window.reset();
  }

  bool openerWorks = true;
  std::vector<std::string> opened;
  std::shared_ptr<test::ScriptedQuestions> questions;
  std::unique_ptr<TFSyncMain> window;
};

// Seven routes are checked, covering the mouse, the keyboard, the menus and a direct
// setCurrentIndex. Each one must be refused while the scheduler runs and then lead to its target
// once the scheduler is stopped.
TEST_F(MainPagesTest, LeavingTheRunningSchedulerIsRefusedOnEveryRouteAndThePageNeverShows) {
  struct Route {
    const char* name;
    int target;
    std::function<void(TFSyncMain&)> go;
    // A change made past the routine (the tab widget's own setCurrentIndex) has shown its page
    // by the time it is taken back; every way a person has never shows it.
    bool pastTheRoutine = false;
  };
  // From the scheduler tab, Right and Ctrl+Tab are expected to reach the Options page. F5 leads to
  // the editor and F8 to Options.
  const Route routes[] = {
      {"tab click", TFSyncMain::kOptionsPage,
       [](TFSyncMain& w) {
         QTabBar* tabs = w.pages()->tabBar();
         QTest::mouseClick(tabs, Qt::LeftButton, {},
                           tabs->tabRect(TFSyncMain::kOptionsPage).center());
       }},
      {"arrow key on the tabs", TFSyncMain::kOptionsPage,
       [](TFSyncMain& w) { QTest::keyClick(w.pages()->tabBar(), Qt::Key_Right); }},
      {"Ctrl+Tab", TFSyncMain::kOptionsPage,
       [](TFSyncMain& w) { QTest::keyClick(w.pages(), Qt::Key_Tab, Qt::ControlModifier); }},
      {"F5", TFSyncMain::kEditorPage, [](TFSyncMain& w) { QTest::keyClick(&w, Qt::Key_F5); }},
      {"F8", TFSyncMain::kOptionsPage, [](TFSyncMain& w) { QTest::keyClick(&w, Qt::Key_F8); }},
      {"Help About", TFSyncMain::kAboutPage, [this](TFSyncMain&) { helpItem("About")->trigger(); }},
      {"setCurrentIndex", TFSyncMain::kOverviewPage,
       [](TFSyncMain& w) { w.pages()->setCurrentIndex(TFSyncMain::kOverviewPage); }, true},
  };
  addScheduledProfile("Night");
  open();
  activate();
  goTo(TFSyncMain::kSchedulerPage);
  ASSERT_EQ(window->schedulerPage()->grid()->rowCount(), 1);
  ShowCounter counter;
  // A filter on every page tells whether a refused change still showed a page for a moment.
  for (int page = 0; page < TFSyncMain::kPageCount; ++page) {
    window->pages()->widget(page)->installEventFilter(&counter);
  }
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    questions->asked.clear();
    counter.shown.clear();
    // The start button toggles: this click starts the scheduler, and the same click further down
    // stops it.
    window->schedulerPage()->startButton()->click();
    ASSERT_TRUE(window->schedulerControl().Active());
    route.go(*window);
    EXPECT_EQ(currentPage(), TFSyncMain::kSchedulerPage);
    EXPECT_EQ(questions->asked, std::vector<std::string>{kStopFirst});
    // Only the direct setCurrentIndex may have shown a page, because that change happens before it
    // is taken back.
    EXPECT_TRUE(route.pastTheRoutine || counter.shown.empty()) << "a page was shown";
    EXPECT_TRUE(window->schedulerControl().Active());
    // Stopped, the same way leads to the page, which is refreshed a moment later.
    window->schedulerPage()->startButton()->click();
    ASSERT_FALSE(window->schedulerControl().Active());
    QSignalSpy refreshed(window.get(), &TFSyncMain::pageRefreshed);
    route.go(*window);
    EXPECT_EQ(currentPage(), route.target);
    ASSERT_TRUE(refreshed.wait(10000));
    // The signal's first argument is the index of the refreshed page.
    EXPECT_EQ(refreshed.at(0).at(0).toInt(), route.target);
    // The single question is still the refusal; the allowed change asks nothing.
    EXPECT_EQ(questions->asked.size(), 1u);
    // Back on the scheduler page, ready for the next route, which is allowed now that the
    // scheduler is stopped.
    goTo(TFSyncMain::kSchedulerPage);
  }
}

// Leaving the editor offers to save; the page reached then shows the stored profile in the
// editor, so a declined change is gone and an accepted one is kept.
TEST_F(MainPagesTest, LeavingTheEditorOffersToSaveThenTheEditorShowsTheStoredProfile) {
  addScheduledProfile("Night");
  // The window opens with Night in the editor. AvoidTip=J keeps the tip dialog from being offered,
  // as the tip tests show.
  WriteSetting("CurrentProfileName", "Night", kMainSection);
  WriteSetting("StartupOption", "2", kMainSection);
  WriteSetting("AvoidTip", "J", kMainSection);
  ASSERT_TRUE(FlushSettings());
  // Answer 0 is No and 1 is Yes. The first round closes on Options, where the second opens.
  for (const int answer : {0, 1}) {
    SCOPED_TRACE(answer == 1 ? "Yes" : "No");
    open();
    activate();
    // The first round closes on the Options page, which the second opens on.
    if (currentPage() != TFSyncMain::kEditorPage) goTo(TFSyncMain::kEditorPage);
    ASSERT_EQ(window->editorProfileName(), "Night");
    auto* box = window->editorPage()->findChild<QCheckBox*>("cbIgnore2Secs");
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->isChecked());
    // Flipping the box gives the editor an unsaved change, so leaving it asks.
    box->click();
    questions->asked.clear();
    questions->answers = {answer};
    QSignalSpy refreshed(window.get(), &TFSyncMain::pageRefreshed);
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(questions->asked,
              std::vector<std::string>{"Save changes to current profile \"Night\" ?"});
    EXPECT_EQ(currentPage(), TFSyncMain::kOptionsPage);
    ASSERT_TRUE(refreshed.wait(10000));
    // After Yes the change is stored and shown. After No the editor reloads the stored profile, so
    // the box is unchecked again.
    EXPECT_EQ(box->isChecked(), answer == 1);
    EXPECT_FALSE(window->editorPage()->contentChanged());
    tSettingsProfile stored("Night");
    ASSERT_TRUE(LoadProfile(stored));
    EXPECT_EQ(stored.Ignore2Secs, answer == 1);
    closeWindow();
  }
}

TEST_F(MainPagesTest, ShowTipsNowIsRefusedWhileTheSchedulerRuns) {
  int shown = 0;
  SetTipDialogPresenter([&shown](TLxTipDialog&) { ++shown; });
  addScheduledProfile("Night");
  WriteSetting("AvoidTip", "J", kMainSection);
  ASSERT_TRUE(FlushSettings());
  open();
  // Starting the scheduler from the menu action runs it, so the tips request below is refused with
  // the same message.
  window->startSchedulerNowAction()->trigger();
  ASSERT_TRUE(window->schedulerControl().Active());
  helpItem("Show Tips Now...")->trigger();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(questions->asked, std::vector<std::string>{kStopFirst});
  window->schedulerPage()->startButton()->click();
  helpItem("Show Tips Now...")->trigger();
  EXPECT_EQ(shown, 1);
}

// Each page has its own anchor: 100, 500, 1000, 1500 and 10. With the tab bar focused the shown
// page's anchor is used, and on the About page it is 10, the Introduction's anchor.
TEST_F(MainPagesTest, F1OpensTheHelpAboutThePageOrTheFocusedControl) {
  struct Case {
    const char* name;
    int page;
    std::function<QWidget*(TFSyncMain&)> focus;  // null: the tabs have the focus
    int context;
  };
  const Case cases[] = {
      {"editor's name", TFSyncMain::kEditorPage,
       [](TFSyncMain& w) { return static_cast<QWidget*>(w.editorPage()->nameEdit()); }, 100},
      {"overview, tabs focused", TFSyncMain::kOverviewPage, nullptr, 500},
      {"scheduler grid", TFSyncMain::kSchedulerPage,
       [](TFSyncMain& w) { return static_cast<QWidget*>(w.schedulerPage()->grid()); }, 1000},
      {"options' log folder", TFSyncMain::kOptionsPage,
       [](TFSyncMain& w) { return static_cast<QWidget*>(w.optionsPage()->logFolderEdit()); }, 1500},
      {"about, tabs focused", TFSyncMain::kAboutPage, nullptr, 10},
  };
  test::WriteFile(helpPath(), "<html></html>");
  writeIni("[Main]\nStartupOption=2\nAvoidTip=J\n");
  open();
  activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    if (currentPage() != c.page) goTo(c.page);
    // A case with no focus function focuses the tab bar, which belongs to no page.
    QWidget* focus = c.focus ? c.focus(*window) : window->pages()->tabBar();
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_EQ(opened,
              std::vector<std::string>{"file://" + helpPath() + "#" + std::to_string(c.context)});
  }
  EXPECT_TRUE(questions->asked.empty());
}

// Each menu item opens its anchor. With no help file, the warning names the path searched under
// the temporary share folder and nothing is opened. When the opener fails, it has still been
// asked, and the warning gives the full address.
TEST_F(MainPagesTest, HelpMenuOpensEachSectionAndTellsWhatWentWrong) {
  struct Case {
    const char* item;
    bool helpPresent;
    bool openerWorks;
    std::string anchor;
    std::string warning;  // "" for none
  };
  const std::string address = "file://" + helpPath() + "#1000";
  const Case cases[] = {
      {"Introduction", true, true, "#10", ""},
      {"Edit Profiles", true, true, "#100", ""},
      {"Profile Overview", true, true, "#500", ""},
      {"The Scheduler", true, true, "#1000", ""},
      {"Help On Options", true, true, "#1500", ""},
      {"The Scheduler", false, true, "",
       "WARNING: The help file was not found: " + temp() / "share/zezivov/help/index.html"},
      {"The Scheduler", true, false, "#1000", "WARNING: The help could not be opened: " + address},
  };
  open();
  // The menu has no "Visit Website" item.
  EXPECT_EQ(helpItem("Visit Website"), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.helpPresent ? "" : ", no help file") +
                 (c.openerWorks ? "" : ", opener fails"));
    // The help file is removed each time and written back only when the case wants it.
    std::filesystem::remove(helpPath());
    if (c.helpPresent) test::WriteFile(helpPath(), "<html></html>");
    openerWorks = c.openerWorks;
    opened.clear();
    questions->asked.clear();
    helpItem(c.item)->trigger();
    EXPECT_EQ(opened, c.anchor.empty()
                          ? std::vector<std::string>{}
                          : std::vector<std::string>{"file://" + helpPath() + c.anchor});
    EXPECT_EQ(questions->asked,
              c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
  }
}

// EmailOptions is a bit mask. 0 leaves every box clear and 31 checks all five. Clicking "Send
// email when tasks complete" toggles its bit of value 1, so 0 becomes 1 and 31 becomes 30.
TEST_F(MainPagesTest, EmailOptionsSetTheBoxesAndEachClickIsStored) {
  struct Case {
    int stored;
    bool on;            // every box checked, the dependent controls enabled
    int afterFirstBox;  // "EmailOptions" after a click on "Send email when tasks complete"
  };
  const Case cases[] = {{0, false, 1}, {31, true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    writeIni("[Main]\nStartupOption=2\nAvoidTip=J\nEmailOptions=" + std::to_string(c.stored) +
             "\n");
    open();
    NotificationGroup& group = *window->optionsPage()->notificationGroup();
    const int bits[] = {kEmailWhenComplete, kEmailScheduledTasks, kEmailManualTasks,
                        kEmailAttachLog, kEmailEvenWhenNothingDone};
    for (const int bit : bits) {
      EXPECT_EQ(group.box(bit)->isChecked(), c.on) << bit;
      // When the options are off, only the first box stays enabled; the others and the settings
      // button follow it.
      EXPECT_EQ(group.box(bit)->isEnabled(), bit == kEmailWhenComplete || c.on) << bit;
    }
    EXPECT_EQ(group.settingsButton()->isEnabled(), c.on);
    group.box(kEmailWhenComplete)->click();
    // The click is written to the settings at once. The check after closing confirms that the same
    // value reaches the file on disk.
    EXPECT_EQ(ReadSetting("EmailOptions", kMainSection), std::to_string(c.afterFirstBox));
    EXPECT_EQ(group.settingsButton()->isEnabled(), !c.on);
    EXPECT_EQ(group.box(kEmailAttachLog)->isEnabled(), !c.on);
    closeWindow();
    EXPECT_EQ(mainValue("EmailOptions"), std::to_string(c.afterFirstBox));
  }
}

// An unknown StartupOption 3 falls back to restoring the previous state, which is written back as
// "1". CurrentState=J then requests no autostart and leaves none pending.
TEST_F(MainPagesTest, UnknownStartupOptionKeepsTheFirstChoiceAndStartsNothing) {
  writeIni("[Main]\nStartupOption=3\nCurrentState=J\nAvoidTip=J\n");
  open();
  EXPECT_FALSE(window->autostartRequested());
  EXPECT_FALSE(window->autostartPending());
  EXPECT_EQ(window->optionsPage()->startupOption(), kStartupRestorePrevious);
  closeWindow();
  EXPECT_EQ(mainValue("StartupOption"), "1");
}

// The tip is offered at the first activation unless AvoidTip is J or the window starts with /U or
// /m. The options box shows whether tips are on, and only a shown tip stores CurrentTip as "1",
// the tip after tip 0.
TEST_F(MainPagesTest, TheTipIsOfferedAtTheFirstActivationUnlessAvoidedOrUnattended) {
  struct Case {
    const char* name;
    std::string main;
    std::vector<std::string> args;
    bool offered;
  };
  const Case cases[] = {
      {"no AvoidTip", "StartupOption=2\n", {}, true},
      {"AvoidTip=N", "StartupOption=2\nAvoidTip=N\n", {}, true},
      {"AvoidTip=J", "StartupOption=2\nAvoidTip=J\n", {}, false},
      {"/U start", "StartupOption=2\n", {"/U"}, false},
      {"/M start", "StartupOption=2\n", {"/m"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> shown;
    SetTipDialogPresenter([&shown](TLxTipDialog& dialog) { shown.push_back(dialog.shownTip()); });
    writeIni("[Main]\n" + c.main);
    open(c.args);
    activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, c.offered ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(window->optionsPage()->showTipsBox()->isChecked(),
              c.main.find("=J") == std::string::npos);
    closeWindow();
    EXPECT_EQ(mainValue("CurrentTip"), c.offered ? std::optional<std::string>("1") : std::nullopt);
  }
}

// With 13 tips the stored value is the tip after the last one shown, wrapping. From 12: 12 then
// stores 0. From 12 with two Next presses: 12, 0, 1 then stores 2. Out-of-range and unreadable
// values start at 0.
TEST_F(MainPagesTest, TipsGoRoundAndTheDialogDecidesTheNextStart) {
  const int count = static_cast<int>(TipsOfTheDay().size());
  ASSERT_EQ(count, 13);
  struct Case {
    const char* name;
    std::string currentTip;  // stored before
    int nexts;               // "&Next Tip" presses
    // Clearing this box on close stores AvoidTip=J; leaving it checked stores N.
    bool showNextTime;       // the dialog's box when closed
    int firstShown;
    std::string storedTip;
    std::string avoidTip;
  };
  const Case cases[] = {
      {"first tip", "0", 0, true, 0, "1", "N"},
      {"last tip wraps", std::to_string(count - 1), 0, true, count - 1, "0", "N"},
      {"next past the last", std::to_string(count - 1), 2, true, count - 1, "2", "N"},
      {"out of range", "99", 0, true, 0, "1", "N"},
      {"negative", "-4", 0, true, 0, "1", "N"},
      {"unreadable", "x", 1, false, 0, "2", "J"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int firstShown = -1;
    SetTipDialogPresenter([&](TLxTipDialog& dialog) {
      firstShown = dialog.shownTip();
      EXPECT_FALSE(dialog.tipLabel()->text().isEmpty());
      for (int i = 0; i < c.nexts; ++i) dialog.nextButton()->click();
      if (dialog.showNextTimeBox()->isChecked() != c.showNextTime) {
        dialog.showNextTimeBox()->click();
      }
      dialog.closeButton()->click();
    });
    writeIni("[Main]\nStartupOption=2\nAvoidTip=J\nCurrentTip=" + c.currentTip + "\n");
    open();
    window->showTipsNow();
    EXPECT_EQ(firstShown, c.firstShown);
    EXPECT_EQ(window->optionsPage()->showTipsBox()->isChecked(), c.showNextTime);
    closeWindow();
    EXPECT_EQ(mainValue("CurrentTip"), c.storedTip);
    EXPECT_EQ(mainValue("AvoidTip"), c.avoidTip);
  }
}

// Next is enabled only with more than one tip, and nextTip() is the one after the tip shown last,
// wrapping. With two tips starting at 1, Next shows 0 then 1 and gives 0. With three starting at
// 1, Next shows 2 then 0 and gives 1. With no tips or one tip, it gives 0.
TEST_F(MainPagesTest, TheTipDialogWorksWithAnyNumberOfTips) {
  struct Case {
    std::vector<std::string> tips;
    int start;
    std::vector<int> shownAfterNexts;  // the tip shown after each "&Next Tip"
    int nextTip;                       // where the next showing starts after those
  };
  const Case cases[] = {
      {{}, 3, {}, 0},
      {{"HELP: one"}, 0, {}, 0},
      {{"A: a", "B: b"}, 1, {0, 1}, 0},
      {{"A: a", "B: b", "C: c"}, 1, {2, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tips.size());
    TLxTipDialog dialog(c.tips);
    dialog.setStartTip(c.start);
    EXPECT_EQ(dialog.nextButton()->isEnabled(), c.tips.size() > 1);
    for (const int expected : c.shownAfterNexts) {
      dialog.nextButton()->click();
      EXPECT_EQ(dialog.shownTip(), expected);
      EXPECT_EQ(dialog.tipLabel()->text().toStdString(), c.tips[static_cast<size_t>(expected)]);
    }
    EXPECT_EQ(dialog.nextTip(), c.nextTip);
    // Without a presenter nothing is shown.
    EXPECT_FALSE(dialog.execute());
  }
}

// Each click is written at once. Checking stores N and unchecking again brings J back, which is
// what reaches the file.
TEST_F(MainPagesTest, TheShowTipsBoxStoresAvoidTip) {
  writeIni("[Main]\nStartupOption=2\nAvoidTip=J\n");
  open();
  QCheckBox* box = window->optionsPage()->showTipsBox();
  EXPECT_FALSE(box->isChecked());
  box->click();
  EXPECT_EQ(ReadSetting("AvoidTip", kMainSection), "N");
  box->click();
  closeWindow();
  EXPECT_EQ(mainValue("AvoidTip"), "J");
}

// An empty edit falls back to the default folder, a typed folder is used but not stored, and a
// folder chosen with the button is used and stored. A later typed folder does not replace the
// chosen one in the store.
TEST_F(MainPagesTest, TheFolderButtonStoresTheLogFolderATypedOneServesUntilExit) {
  std::vector<std::string> titles;
  const std::string chosen = temp() / "chosen-logs";
  SetFolderChooser([&](QWidget*, const QString& title, const QString&) {
    titles.push_back(title.toStdString());
    return QString::fromStdString(chosen);
  });
  writeIni("[Main]\nStartupOption=2\nAvoidTip=J\n");
  open();
  OptionsPage& options = *window->optionsPage();
  // Empty: the default folder serves.
  options.logFolderEdit()->clear();
  EXPECT_EQ(window->LogFolder(), DefaultLogFolder());
  // Typed: it serves, and is not stored.
  QTest::keyClicks(options.logFolderEdit(), QString::fromStdString(temp() / "typed"));
  EXPECT_EQ(window->LogFolder(), temp() / "typed");
  EXPECT_EQ(ReadSetting(kLogFolderKey, kMainSection), "");
  // Chosen with the button: it serves and is stored.
  options.logFolderButton()->click();
  EXPECT_EQ(titles, std::vector<std::string>{"Please choose base folder for log files:"});
  EXPECT_EQ(window->LogFolder(), chosen);
  closeWindow();
  EXPECT_EQ(mainValue("LogFolder"), chosen);
  // A typed folder after the chosen one does not replace it in the store.
  open();
  EXPECT_EQ(window->LogFolder(), chosen);
  window->optionsPage()->logFolderEdit()->setText(QString::fromStdString(temp() / "typed"));
  closeWindow();
  EXPECT_EQ(mainValue("LogFolder"), chosen);
}

// The three storage choices name their files in tooltips: the registry file, Zezivov.ini in the
// program folder, and zezivov/Zezivov.ini in the user's configuration folder.
TEST_F(MainPagesTest, StorageChoicesNameTheirFiles) {
  open();
  QButtonGroup& choices = *window->optionsPage()->preferenceChoices();
  EXPECT_EQ(choices.button(2)->text(), "sep&arate INI File in user's configuration folder");
  EXPECT_EQ(choices.button(0)->toolTip().toStdString(), platform::RegistryFilePath());
  EXPECT_EQ(choices.button(1)->toolTip().toStdString(), programFolder() + "/Zezivov.ini");
  EXPECT_EQ(choices.button(2)->toolTip().toStdString(), configHome() + "/zezivov/Zezivov.ini");
}

}  // namespace
}  // namespace zezivov
