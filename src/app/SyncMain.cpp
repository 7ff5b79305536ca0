// The main window's creation, closing and destruction.
#include "app/SyncMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "app/AboutPage.h"
#include "app/DesktopScheduler.h"
#include "app/EditorPage.h"
#include "app/EditorRunner.h"
#include "app/OptionsPage.h"
#include "app/OverviewActions.h"
#include "app/OverviewPage.h"
#include "app/ProfileLists.h"
#include "app/SchedulerPage.h"
#include "app/TrayIcon.h"
#include "app/UserReports.h"
#include "base/Version.h"
#include "engine/QuestionRoutines.h"
#include "host/HelpContexts.h"
#include "host/CopyingStatusForm.h"
#include "host/ProfileForm.h"
#include "host/SyncStatusForm.h"
#include "host/WindowProfile.h"
#include "settings/ProgramOptions.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "settings/StoredFlags.h"

namespace zezivov {

namespace {

// The autostart timer repeats at this interval once started; unlike the page refresh timer, it is
// not single-shot.
constexpr int kAutostartIntervalMs = 100;

}  // namespace

TFSyncMain::TFSyncMain(const CommandLine& commandLine, QWidget* parent)
    : tLxForm(parent), commandLine_(commandLine) {
  setObjectName("FSyncMain");
  resize(760, 560);
  // The pages exist before chooseSettingsBackEnd, which shows the chosen location on the Options
  // page.
  createPages();
  createMenus();
  SetSettingsKeyPath(kDefaultSettingsKeyPath);
  unattendedStart_ = IsUnattendedStart(commandLine_);
  // The key path and the failure reporter are in place before the settings location is activated.
  InstallSettingsFailureReporter(unattendedStart_);
  chooseSettingsBackEnd();
  setWindowTitle(QString(kProgramTitle) + " " + kVersionText);
  // The right-listing cache (ProfileOwner) starts empty with the window and dies with it.
  tmAutostart_ = new QTimer(this);
  tmAutostart_->setInterval(kAutostartIntervalMs);
  connect(tmAutostart_, &QTimer::timeout, this, &TFSyncMain::autostartTimerFired);
  tmPageRefresh_ = new QTimer(this);
  // Single-shot: each start refreshes the shown page once, kPageRefreshDelayMs later.
  tmPageRefresh_->setSingleShot(true);
  tmPageRefresh_->setInterval(kPageRefreshDelayMs);
  connect(tmPageRefresh_, &QTimer::timeout, this, &TFSyncMain::refreshShownPage);
  tray_ = new TrayIcon(this);
  connect(tray_, &TrayIcon::clicked, this, &TFSyncMain::restoreFromTray);
  actExitNow_ = new QAction("E&xit Now", this);
  // The tray's exit goes through close(), so closeEvent's refusal during a run applies to it too.
  connect(actExitNow_, &QAction::triggered, this, &QWidget::close);
  auto* trayMenu = new QMenu(this);
  trayMenu->addAction(actExitNow_);
  tray_->setMenu(trayMenu);
  // The scheduler and the profile lists are made after the pages and the tray icon, and both die
  // with the window.
  scheduler_ = std::make_unique<TORVLScheduler>(this);
  lists_ = std::make_unique<ProfileLists>(tsEditProfiles_, tsOverview_, tsScheduler_,
                                          scheduler_.get());
  // The editor's rebuilds go through the same pass as every other rebuild, with only selectName
  // set in the request.
  tsEditProfiles_->setListRebuilder([this](const std::string& selectName) {
    ProfileListsRequest request;
    request.selectName = selectName;
    rebuildProfileLists(request);
  });
  overviewActions_ = std::make_unique<OverviewActions>(this);
  // The lambdas read overviewActions_ when a click arrives; it has already been created above.
  connect(tsOverview_, &OverviewPage::runClicked, this, [this] { overviewActions_->runChecked(); });
  connect(tsOverview_, &OverviewPage::scheduleClicked, this,
          [this] { overviewActions_->scheduleChecked(); });
  connect(tsOverview_, &OverviewPage::editClicked, this,
          [this] { overviewActions_->editSelected(); });
  // Kept as read until the overview is filled: a start that never shows it stores them back.
  tsOverview_->setStoredState(ReadSetting("CurrentMultCollapsedList", kMainSection),
                              ReadSetting("CurrentMultChecks", kMainSection));
  connect(tsScheduler_, &SchedulerPage::startStopClicked, this, &TFSyncMain::toggleScheduler);
  connect(tsScheduler_, &SchedulerPage::onlyScheduledToggled, this,
          &TFSyncMain::refreshSchedulerPage);
  connect(tsEditProfiles_->form(), &TProfileForm::startSchedulerRequested, this,
          &TFSyncMain::startSchedulerNow);
}

TFSyncMain::~TFSyncMain() {
  // Settings are flushed on destruction only in INI mode with a writable file.
  if (SettingsInIniMode() && !IniReadOnly()) FlushSettings();
}

void TFSyncMain::createPages() {
  pcMain_ = new PageTabs(this);
  pcMain_->setObjectName("pcMain");
  // Page requests from the tabs go through showPage, so its refusal while the scheduler runs
  // applies to them too.
  pcMain_->setPageRequestHandler([this](int page) { showPage(page); });
  tsOptions_ = new OptionsPage(pcMain_);
  tsOptions_->setObjectName("tsOptions");
  tsScheduler_ = new SchedulerPage(pcMain_);
  tsScheduler_->setObjectName("tsScheduler");
  tsOverview_ = new OverviewPage(pcMain_);
  tsOverview_->setObjectName("tsOverview");
  tsAbout_ = new AboutPage(pcMain_);
  tsAbout_->setObjectName("tsAbout");
  tsEditProfiles_ = new EditorPage(pcMain_);
  tsEditProfiles_->setObjectName("tsEditProfiles");
  // The lambda lets the editor read the current run flag whenever it asks.
  tsEditProfiles_->setRunInProgressQuery([this] { return runInProgress_; });
  tsEditProfiles_->setRunner(std::make_unique<DesktopEditorRunner>(this, this));
  connect(tsEditProfiles_, &EditorPage::exitRequested, this, &QWidget::close);
  // The tab order must follow the Page enum, because widget(page) looks pages up by these indices;
  // for example, kSchedulerPage is index 2, the Scheduler page.
  pcMain_->addTab(tsEditProfiles_, "Edit Profiles");
  pcMain_->addTab(tsOverview_, "Profile Overview");
  pcMain_->addTab(tsScheduler_, "Scheduler");
  pcMain_->addTab(tsOptions_, "Options");
  pcMain_->addTab(tsAbout_, "About");
  // F1 on a page opens the help about it; the About page has the introduction's.
  for (const auto& [page, context] : {std::pair{kEditorPage, kEditorHelp},
                                      {kOverviewPage, kOverviewHelp},
                                      {kSchedulerPage, kSchedulerHelp},
                                      {kOptionsPage, kOptionsHelp}}) {
    SetHelpContext(pcMain_->widget(page), context);
  }
  setCentralWidget(pcMain_);
  connect(pcMain_, &QTabWidget::currentChanged, this, &TFSyncMain::pageChanged);
}

void TFSyncMain::createMenus() {
  QMenu* areas = menuBar()->addMenu("Areas");
  // Every page action goes through showPage; the returned action lets the caller keep the "Edit
  // Profiles" entry.
  auto addPageAction = [this, areas](const char* caption, QKeySequence key, int page) {
    QAction* action = areas->addAction(caption);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, page] { showPage(page); });
    return action;
  };
  actEditProfiles_ = addPageAction("Edit Profiles", QKeySequence(Qt::Key_F5), kEditorPage);
  addPageAction("Profile Overview", QKeySequence(Qt::Key_F6), kOverviewPage);
  addPageAction("Go To Scheduler", QKeySequence(Qt::Key_F7), kSchedulerPage);
  actStartSchedulerNow_ = areas->addAction("Start Scheduler Now");
  actStartSchedulerNow_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F7));
  connect(actStartSchedulerNow_, &QAction::triggered, this, &TFSyncMain::startSchedulerNow);
  addPageAction("Options", QKeySequence(Qt::Key_F8), kOptionsPage);
  areas->addSeparator();
  connect(areas->addAction("E&xit"), &QAction::triggered, this, &QWidget::close);
  createHelpMenu();
}

void TFSyncMain::chooseSettingsBackEnd() {
  const SettingsLocation location = ChooseSettingsLocation(commandLine_.IniPathOverride);
  const std::string label = ActivateSettingsLocation(location);
  // The read-only state is read only after the location has been activated.
  iniReadOnly_ = IniReadOnly();
  tsOptions_->showSettingsLocation(location, QString::fromStdString(label));
}

void TFSyncMain::closeEvent(QCloseEvent* event) {
  // The running profile's windows and its owner must outlive the run.
  if (runInProgress_) {
    // The window stays open with no save offer and nothing stored.
    event->ignore();
    ShowWarning(kFinishRunFirstText);
    return;
  }
  // Closing goes through the save offer, as leaving the page does.
  tsEditProfiles_->offerToSave();
  storeMainState();
  tLxForm::closeEvent(event);
}

void TFSyncMain::changeEvent(QEvent* event) {
  tLxForm::changeEvent(event);
  // A state change that leaves the window visible and not minimized means it is no longer hidden
  // in the tray.
  if (event->type() == QEvent::WindowStateChange && !isMinimized() && isVisible()) {
    hiddenInTray_ = false;
  }
  // Everything below runs only when the window gains activation.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // A window waiting for the user keeps the focus.
  for (QWidget* waiting : {static_cast<QWidget*>(ReviewWindow()),
                           static_cast<QWidget*>(CopyingWindow())}) {
    // The review window is tried before the copying window; the first one that is visible and
    // enabled takes the focus, and firstActivation is skipped for this event.
    if (waiting != nullptr && waiting->isVisible() && waiting->isEnabled()) {
      waiting->activateWindow();
      return;
    }
  }
  firstActivation();
}

void TFSyncMain::restoreFromTray() {
  hiddenInTray_ = false;
  tray_->restoreProgram(CopyingWindow());
}

void TFSyncMain::SetTrayBusy(bool busy) { tray_->setBusy(busy); }

void TFSyncMain::SetTrayBlinking(bool blinking) { tray_->setBlinking(blinking); }

int TFSyncMain::LogMode() const { return tsOptions_->logMode(); }

std::string TFSyncMain::LogFolder() const {
  const std::string folder = tsOptions_->logFolder().toStdString();
  // An empty folder on the Options page falls back to DefaultLogFolder, which is worked out afresh
  // on every call.
  return folder.empty() ? DefaultLogFolder() : folder;
}

void TFSyncMain::storeMainState() {
  // A start-up run (often started by cron) must not change the state a person left behind, such
  // as switching off the scheduler they had running.
  if (!commandLine_.StartupRun) {
    // The scheduler's state is written before it is stopped below; otherwise the stored state
    // would always say it was not running.
    WriteSetting("CurrentState", StoredFlagText(schedulerRunning()), kMainSection);
  }
  // The scheduler is stopped on every close, start-up runs included.
  stopScheduler();
  if (!commandLine_.StartupRun) {
    WriteSetting("CurrentProfileName", editorProfileName(), kMainSection);
    WriteSetting("CurrentTabSheet", std::to_string(pcMain_->currentIndex()), kMainSection);
  }
  // These three settings are written in start-up runs as well.
  WriteSetting("StartupOption", std::to_string(tsOptions_->startupOption()), kMainSection);
  WriteSetting("CurrentMultCollapsedList", tsOverview_->collapsedGroupsText(), kMainSection);
  WriteSetting("CurrentMultChecks", tsOverview_->checkedProfilesText(), kMainSection);
}

void TFSyncMain::rebuildProfileLists(const ProfileListsRequest& request) {
  lists_->rebuild(request);
}

const std::string& TFSyncMain::editorProfileName() const {
  return tsEditProfiles_->currentProfileName();
}

TProfileForm* TFSyncMain::EditorForm() const { return tsEditProfiles_->form(); }

TDateTime TFSyncMain::editorLastRun() const { return tsEditProfiles_->form()->lastRunShown(); }

const std::string& TFSyncMain::editorSavedOptions() const {
  return tsEditProfiles_->savedOptions();
}

void TFSyncMain::ShowLastRun(const std::string& name, TDateTime lastRun) {
  tsEditProfiles_->lastRunChanged(name, lastRun);
}

void TFSyncMain::ProfileSaved(const std::string& name, const std::string& optionString) {
  tsEditProfiles_->profileSaved(name, optionString);
}

}  // namespace zezivov
