// The main window's navigation between its pages, its Help menu with F1, and the tip of the day.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "app/DesktopScheduler.h"
#include "app/EditorPage.h"
#include "app/OptionsPage.h"
#include "app/SyncMain.h"
#include "engine/QuestionRoutines.h"
#include "host/HelpContexts.h"

namespace zezivov {

bool TFSyncMain::showPage(int page) {
  if (page < 0 || page >= kPageCount) return false;
  if (page == shownPage_ && pcMain_->currentIndex() == page) return true;
  if (schedulerRunning() && page != kSchedulerPage) {
    // The scheduler's runs and states show on its page; the page stays while it runs.
    if (shownPage_ != kSchedulerPage || pcMain_->currentIndex() != kSchedulerPage) {
      pcMain_->showPage(kSchedulerPage);
      shownPage_ = kSchedulerPage;
      tmPageRefresh_->start();
    }
    WarnPausingScheduler(scheduler_->Pause(), kStopSchedulerFirstText);
    return false;
  }
  if (shownPage_ == kEditorPage) tsEditProfiles_->offerToSave();
  pcMain_->showPage(page);
  shownPage_ = page;
  tmPageRefresh_->start();
  return true;
}

void TFSyncMain::pageChanged(int page) {
  if (pcMain_->changingPage()) return;
  // Changed past the routine (setCurrentIndex, a tab hidden): taken back before anything of the
  // page happens, and asked for through the routine.
  if (pcMain_->isTabVisible(shownPage_)) {
    pcMain_->showPage(shownPage_);
  } else {
    shownPage_ = page;
  }
  showPage(page);
}

void TFSyncMain::refreshShownPage() {
  const int page = pcMain_->currentIndex();
  if (page == kSchedulerPage) {
    refreshSchedulerPage();
  } else if (page == kOverviewPage) {
    refreshOverviewPage();
  } else if (!runInProgress_) {
    // Profiles change on other pages and in other programs; the editor shows the stored state.
    // A running profile's editor is left to the run, which reports its saves.
    tsEditProfiles_->loadProfile(editorProfileName());
  }
  emit pageRefreshed(page);
}

void TFSyncMain::createHelpMenu() {
  mnHelp_ = menuBar()->addMenu("Help");
  auto addHelp = [this](const char* caption, int context) {
    connect(mnHelp_->addAction(caption), &QAction::triggered, this,
            [context] { ShowHelp(context); });
  };
  addHelp("Introduction", kIntroductionHelp);
  QAction* contextHelp = mnHelp_->addAction("Context-Sensitive Help");
  contextHelp->setShortcut(QKeySequence(Qt::Key_F1));
  connect(contextHelp, &QAction::triggered, this, [this] { ShowHelp(focusedHelpContext()); });
  mnHelp_->addSeparator();
  addHelp("Edit Profiles", kEditorHelp);
  addHelp("Profile Overview", kOverviewHelp);
  addHelp("The Scheduler", kSchedulerHelp);
  addHelp("Help On Options", kOptionsHelp);
  mnHelp_->addSeparator();
  connect(mnHelp_->addAction("Show Tips Now..."), &QAction::triggered, this,
          &TFSyncMain::showTipsNow);
  mnHelp_->addSeparator();
  connect(mnHelp_->addAction("About"), &QAction::triggered, this, [this] { showPage(kAboutPage); });
}

int TFSyncMain::focusedHelpContext() const {
  // The tabs and the menu bar belong to no page: there the page shown answers.
  QWidget* page = pcMain_->currentWidget();
  QWidget* focused = focusWidget();
  if (focused == nullptr || page == nullptr || !page->isAncestorOf(focused)) focused = page;
  return HelpContextOf(focused);
}

void TFSyncMain::showTipsNow() {
  if (schedulerRunning()) {
    WarnPausingScheduler(scheduler_->Pause(), kStopSchedulerFirstText);
    return;
  }
  // A modal tip inside a run's event processing would hold the run until it is closed.
  if (runInProgress_) {
    ShowWarning(kFinishRunFirstText);
    return;
  }
  tsOptions_->showTips(true);
}

void TFSyncMain::firstActivation() {
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  // Nobody attends a "/U" or "/M" start, a start-up run or the scheduler: no tip waits there.
  if (tmAutostart_->isActive() || autostartPending_ || schedulerRunning() || iniReadOnly_ ||
      commandLine_.RunUnattended || runInProgress_) {
    return;
  }
  // After the activation has been handled; a run or the scheduler may have started meanwhile.
  QTimer::singleShot(0, this, [this] {
    if (!runInProgress_ && !schedulerRunning() && !hiddenInTray_) tsOptions_->showTips(false);
  });
}

}  // namespace zezivov
