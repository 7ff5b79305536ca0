// The main window's first showing and its autostart timer.
#include <QTabWidget>
#include <QTimer>

#include "app/OptionsPage.h"
#include "app/SchedulerPage.h"
#include "settings/ProfileStore.h"
#include "settings/ProgramOptions.h"
#include "app/SyncMain.h"
#include "app/UserReports.h"
#include "base/Text.h"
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
  // The auxiliary windows' captions are constants of host/DialogTexts.h; the ZIP package options
  // page is hidden here once the profile editor has it.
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
  // Save, Save As, Rename and Delete join this once the profile editor exists.
  if (iniReadOnly_) actEditProfiles_->setEnabled(false);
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
  // The profile lists and the editor arrive with their own work; until then the editor's profile
  // is just the name.
  editorProfileName_ = commandLine_.StartupRun ? commandLine_.RunProfileName
                                               : ReadSetting("CurrentProfileName", kMainSection);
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
  if (!commandLine_.StartupRun) {
    pcMain_->setCurrentIndex(kSchedulerPage);
    tsScheduler_->rebuildGrid();
  }
  tmAutostart_->start();
}

void TFSyncMain::hideEditorWhenReadOnly() {
  if (!iniReadOnly_) return;
  if (pcMain_->currentIndex() == kEditorPage) pcMain_->setCurrentIndex(kOverviewPage);
  pcMain_->setTabVisible(kEditorPage, false);
  // The overview's Edit button joins this once the overview exists.
  tsOptions_->setLogOptionsEnabled(false);
}

void TFSyncMain::refreshActivePage() {
  // The overview's refresh arrives with the overview.
  if (pcMain_->currentIndex() == kSchedulerPage) tsScheduler_->rebuildGrid();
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
  if (ProfileExists(editorProfileName_)) {
    // The run itself (the editor's "Run", attended or unattended as RunUnattended says) is
    // started here once the run control exists.
  } else {
    // Running another profile than the one named must never happen.
    ReportToUser("There is no profile named \"" + editorProfileName_ + "\".", unattendedStart_);
  }
  if (commandLine_.ExitAfterRun) close();
}

void TFSyncMain::startSchedulerFromAutostart() {
  if (!tsScheduler_->hasProfiles()) return;
  hideInTray();
  // The scheduler is started here once it exists (without its question about dangerous
  // profiles: the program is hidden).
}

void TFSyncMain::hideInTray() {
  // Until the tray icon exists, the window is minimised, never hidden out of reach.
  showMinimized();
}

}  // namespace zezivov
