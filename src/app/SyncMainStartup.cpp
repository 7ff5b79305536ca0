// The main window's first showing and its autostart timer.
#include <QTabWidget>
#include <QTimer>

#include "app/EditorPage.h"
#include "app/OptionsPage.h"
#include "app/OverviewPage.h"
#include "app/SchedulerPage.h"
#include "app/TrayIcon.h"
#include "settings/ProfileStore.h"
#include "settings/RunOutcome.h"
#include "settings/ProgramOptions.h"
#include "app/SyncMain.h"
#include "app/UserReports.h"
#include "base/Text.h"
#include "host/ProfileForm.h"
#include "settings/SettingsStore.h"
#include "settings/StoredFlags.h"

namespace zezivov {

namespace {

bool ReadFlag(const char* key) { return ReadStoredFlag(ReadSetting(key, kMainSection)); }

int StoredPageIndex() {
  long long index = 0;
  if (!ParseInt64(TrimBlanks(ReadSetting("CurrentTabSheet", kMainSection)), index)) return 0;
  return index >= 0 && index < TFSyncMain::kPageCount ? static_cast<int>(index) : 0;
}

}  // namespace

void TFSyncMain::formShow() {
  if (firstShowDone_) return;
  firstShowDone_ = true;
  firstShow();
}

void TFSyncMain::firstShow() {
  // The auxiliary windows' captions are constants of host/DialogTexts.h. The ZIP package options
  // keep their stored values: their page is hidden.
  tsEditProfiles_->form()->hideProPage();
  disableEditingWhenReadOnly();
  decideAutostart(tsOptions_->readSettings());
  pcMain_->setCurrentIndex(kEditorPage);
  selectStartupProfile();
  fillLogFolderDefault();
  chooseStartPage();
  hideEditorWhenReadOnly();
  refreshActivePage();
}

void TFSyncMain::disableEditingWhenReadOnly() {
  if (!iniReadOnly_) return;
  actEditProfiles_->setEnabled(false);
  tsEditProfiles_->setEditingEnabled(false);
  tsOverview_->setEditingEnabled(false);
}

void TFSyncMain::decideAutostart(int startupOption) {
  if (startupOption == kStartupRestorePrevious && ReadFlag("CurrentState")) {
    autostartRequested_ = true;
  } else if (startupOption == kStartupAlwaysScheduler) {
    autostartRequested_ = true;
  }
  if (commandLine_.AutostartRequested) autostartRequested_ = true;
}

void TFSyncMain::selectStartupProfile() {
  // Nobody attends a start-up run with "/U" or "/M": nothing may wait at a save offer.
  tsEditProfiles_->setSaveOffers(!unattendedStart_);
  const std::string name = commandLine_.StartupRun
                               ? commandLine_.RunProfileName
                               : ReadSetting("CurrentProfileName", kMainSection);
  tsEditProfiles_->rebuildProfileList(name);
  tsEditProfiles_->loadProfile(name);
}

void TFSyncMain::fillLogFolderDefault() {
  // Used until the program ends; stored only when a person picks a folder.
  if (tsOptions_->logFolder().isEmpty()) {
    tsOptions_->setLogFolder(QString::fromStdString(DefaultLogFolder()));
  }
}

void TFSyncMain::chooseStartPage() {
  if (!autostartRequested_) {
    pcMain_->setCurrentIndex(StoredPageIndex());
    return;
  }
  autostartPending_ = true;
  // Showing the Scheduler page reads its list.
  if (!commandLine_.StartupRun) pcMain_->setCurrentIndex(kSchedulerPage);
  tmAutostart_->start();
}

void TFSyncMain::hideEditorWhenReadOnly() {
  if (!iniReadOnly_) return;
  if (pcMain_->currentIndex() == kEditorPage) pcMain_->setCurrentIndex(kOverviewPage);
  pcMain_->setTabVisible(kEditorPage, false);
  tsOptions_->setLogOptionsEnabled(false);
}

void TFSyncMain::refreshActivePage() {
  if (pcMain_->currentIndex() == kSchedulerPage) refreshSchedulerPage();
  if (pcMain_->currentIndex() == kOverviewPage) refreshOverviewPage();
}

void TFSyncMain::autostartTimerFired() {
  if (!autostartPending_ || !isVisible()) return;
  tmAutostart_->stop();
  autostartPending_ = false;
  if (commandLine_.StartupRun) {
    runStartupProfile();
  } else {
    startSchedulerFromAutostart();
  }
  emit autostartFinished();
}

void TFSyncMain::runStartupProfile() {
  if (commandLine_.RunMinimized) hideInTray();
  RunOutcome outcome = RunOutcome::kRefused;
  if (ProfileExists(editorProfileName())) {
    outcome = tsEditProfiles_->run(commandLine_.RunUnattended);
  } else {
    // Running another profile than the one named must never happen.
    ReportToUser("There is no profile named \"" + editorProfileName() + "\".", unattendedStart_);
  }
  if (!commandLine_.ExitAfterRun) return;
  // A job that starts the program this way learns how the run ended.
  exitCode_ = RunExitCode(outcome);
  close();
}

void TFSyncMain::startSchedulerFromAutostart() {
  if (!tsScheduler_->hasProfiles() || schedulerRunning()) return;
  // Hidden first, so that the question about dangerous profiles is not asked: nobody may be
  // there to answer it.
  hideInTray();
  toggleScheduler();
}

void TFSyncMain::hideInTray() {
  // Where the desktop has no tray the window is minimised, never hidden out of reach; the mark
  // is set either way, so that runs behave as for a hidden program.
  hiddenInTray_ = true;
  tray_->hideProgram();
}

}  // namespace zezivov
