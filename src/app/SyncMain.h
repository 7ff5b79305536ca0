#pragma once
// The main window: its creation (settings back end, title, pages), the first showing (start-up
// options, page choice, automatic start), the autostart timer, and what it stores on close.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/PageTabs.h"
#include "engine/ProfileOwner.h"
#include "host/DesktopHost.h"
#include "host/LxForm.h"

class QAction;
class QCloseEvent;
class QMenu;
class QTabWidget;
class QTimer;

namespace zezivov {

class AboutPage;
class EditorPage;
class OptionsPage;
class OverviewActions;
class OverviewPage;
class ProfileLists;
struct ProfileListsRequest;
class SchedulerControl;
class SchedulerPage;
class TORVLScheduler;
class TrayIcon;

inline constexpr const char* kFinishRunFirstText =
    "Please finish or cancel the running profile first.";

class TFSyncMain : public tLxForm, public ProfileOwner, public DesktopHost {
  Q_OBJECT

 public:
  // Pages in their order; "CurrentTabSheet" stores the index.
  enum Page { kEditorPage = 0, kOverviewPage, kSchedulerPage, kOptionsPage, kAboutPage, kPageCount };

  explicit TFSyncMain(const CommandLine& commandLine, QWidget* parent = nullptr);
  ~TFSyncMain() override;

  QTabWidget* pages() const { return pcMain_; }
  EditorPage* editorPage() const { return tsEditProfiles_; }
  OverviewPage* overviewPage() const { return tsOverview_; }
  OptionsPage* optionsPage() const { return tsOptions_; }
  SchedulerPage* schedulerPage() const { return tsScheduler_; }
  AboutPage* aboutPage() const { return tsAbout_; }
  QAction* editProfilesAction() const { return actEditProfiles_; }
  QAction* startSchedulerNowAction() const { return actStartSchedulerNow_; }
  QAction* exitNowAction() const { return actExitNow_; }

  bool iniReadOnly() const { return iniReadOnly_; }
  // The program's exit code: a "/RUNX=" run's result (2 when no profile has the name).
  int exitCode() const { return exitCode_; }
  bool autostartRequested() const { return autostartRequested_; }
  bool autostartPending() const { return autostartPending_; }
  // The profile the editor shows.
  const std::string& editorProfileName() const;

  // What a running profile reaches of the main window.
  std::string CurrentProfileName() const override { return editorProfileName(); }
  TProfileForm* EditorForm() const override;
  void SetRunInProgress(bool running) override { runInProgress_ = running; }
  bool RunInProgress() const override { return runInProgress_; }
  void ShowLastRun(const std::string& name, TDateTime lastRun) override;
  void ProfileSaved(const std::string& name, const std::string& optionString) override;
  bool runInProgress() const { return runInProgress_; }
  // The last-run time and the saved option string of the profile in the editor, as the runs
  // of that profile reported them.
  TDateTime editorLastRun() const;
  const std::string& editorSavedOptions() const;

  // What a window-bound profile reaches of the main window.
  QWidget* MainWindow() override { return this; }
  bool HiddenInTray() const override { return hiddenInTray_; }
  void SetTrayBusy(bool busy) override;
  void SetTrayBlinking(bool blinking) override;
  void HideInTray() override { hideInTray(); }
  void ReviewWindowShown(bool shown) override;
  int LogMode() const override;
  std::string LogFolder() const override;
  // A review window is shown ("Start Scheduler Now" is off meanwhile).
  bool reviewShown() const { return reviewShown_; }
  TrayIcon* trayIcon() const { return tray_; }
  // Brings the program back from the tray.
  void restoreFromTray();

  // The scheduler, as its controls reach it; the scheduler itself (its ticks) for tests.
  SchedulerControl& schedulerControl() const;
  TORVLScheduler* scheduler() const { return scheduler_.get(); }
  // The scheduler button: stops a running scheduler, or starts it (asking first when a listed
  // scheduled profile is dangerous and the program is not hidden in the tray).
  void toggleScheduler();
  // "Start Scheduler Now": unless the scheduler runs, shows the Scheduler page and acts as its
  // button.
  void startSchedulerNow();
  // Reads the Scheduler page's list afresh as of now and draws it.
  void refreshSchedulerPage();
  // The one pass that fills the editor list, and as asked the grid and the overview.
  void rebuildProfileLists(const ProfileListsRequest& request);
  ProfileLists& profileLists() const { return *lists_; }
  OverviewActions& overviewActions() const { return *overviewActions_; }

  // The one routine for every change of page (tabs, keys, menus, the pages' own buttons). While
  // the scheduler runs, only the Scheduler page may be shown: anything else is refused with a
  // message, and the page asked for is never shown. Leaving the editor page offers to save its
  // changes. The page shown is refreshed a moment later (pageRefreshed). False when refused.
  bool showPage(int page);
  // The delay between a change of page and its refresh.
  static constexpr int kPageRefreshDelayMs = 50;

  // Help: the context of the focused control (or of the page shown), and the Help menu.
  int focusedHelpContext() const;
  QMenu* helpMenu() const { return mnHelp_; }
  // "Show Tips Now...": refused while the scheduler runs, and while a run goes on.
  void showTipsNow();

 signals:
  // The autostart timer has done its one piece of work.
  void autostartFinished();
  // The page shown has been refreshed after a change of page.
  void pageRefreshed(int page);

 protected:
  void formShow() override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Creation.
  void createPages();
  void createMenus();
  void chooseSettingsBackEnd();

  // First showing.
  void firstShow();
  void disableEditingWhenReadOnly();
  void decideAutostart(int startupOption);
  void selectStartupProfile();
  void fillLogFolderDefault();
  void chooseStartPage();
  void hideEditorWhenReadOnly();
  void refreshActivePage();
  void refreshOverviewPage();

  // Autostart.
  void autostartTimerFired();
  void runStartupProfile();
  void startSchedulerFromAutostart();
  void hideInTray();

  // Closing.
  void storeMainState();

  // Navigation, help and tips.
  void createHelpMenu();
  void pageChanged(int page);
  void refreshShownPage();
  void firstActivation();

  bool schedulerRunning() const;
  void stopScheduler();

  CommandLine commandLine_;
  bool unattendedStart_ = false;
  bool iniReadOnly_ = false;
  bool firstShowDone_ = false;
  bool autostartRequested_ = false;
  bool autostartPending_ = false;
  bool runInProgress_ = false;
  bool hiddenInTray_ = false;
  int exitCode_ = 0;
  bool reviewShown_ = false;
  int shownPage_ = kEditorPage;
  bool firstActivationDone_ = false;

  PageTabs* pcMain_ = nullptr;
  EditorPage* tsEditProfiles_ = nullptr;
  OverviewPage* tsOverview_ = nullptr;
  OptionsPage* tsOptions_ = nullptr;
  SchedulerPage* tsScheduler_ = nullptr;
  AboutPage* tsAbout_ = nullptr;
  QAction* actEditProfiles_ = nullptr;
  QAction* actStartSchedulerNow_ = nullptr;
  QAction* actExitNow_ = nullptr;
  QTimer* tmAutostart_ = nullptr;
  QTimer* tmPageRefresh_ = nullptr;
  QMenu* mnHelp_ = nullptr;
  TrayIcon* tray_ = nullptr;
  // Made after the pages and the tray icon, whose states it shows.
  std::unique_ptr<TORVLScheduler> scheduler_;
  std::unique_ptr<ProfileLists> lists_;
  std::unique_ptr<OverviewActions> overviewActions_;
};

}  // namespace zezivov
