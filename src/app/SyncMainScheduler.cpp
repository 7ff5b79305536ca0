// The main window's scheduler controls: the Scheduler page's button, "Start Scheduler Now", and
// the list the page shows.
#include <QAction>
#include <QTabWidget>
#include <QTimer>

#include "app/DesktopScheduler.h"
#include "app/OverviewPage.h"
#include "app/ProfileLists.h"
#include "app/SchedulerPage.h"
#include "app/SyncMain.h"
#include "engine/QuestionRoutines.h"
#include "settings/ProfileClock.h"

namespace zezivov {

SchedulerControl& TFSyncMain::schedulerControl() const { return *scheduler_; }

bool TFSyncMain::schedulerRunning() const { return scheduler_->Active(); }

void TFSyncMain::stopScheduler() { scheduler_->Stop(); }

void TFSyncMain::toggleScheduler() {
  // Right sides listed before now may have changed by the time the scheduler runs the profiles.
  RightListings().Clear();
  SchedulerControl& control = schedulerControl();
  if (control.Active()) {
    control.Stop();
    return;
  }
  // Nobody is there to answer while the program is hidden in the tray (its autostart).
  if (scheduler_->Model().dangerousScheduled && !hiddenInTray_ &&
      DecidePausingScheduler(control.Pause(), kDangerousScheduleText, false, false) != 1) {
    return;
  }
  control.Start();
}

void TFSyncMain::startSchedulerNow() {
  if (schedulerRunning()) return;
  if (!showPage(kSchedulerPage)) return;
  // The question about dangerous profiles is asked about the list as it is now.
  tmPageRefresh_->stop();
  refreshSchedulerPage();
  toggleScheduler();
}

void TFSyncMain::refreshSchedulerPage() { scheduler_->RebuildList(ProfileNow()); }

void TFSyncMain::refreshOverviewPage() {
  // Rebuilt when something changed since, and while it shows hardly anything (a profile added
  // elsewhere then shows without a rebuild of the whole window).
  if (!lists_->overviewStale() && tsOverview_->entryCount() > 1) return;
  ProfileListsRequest request;
  request.selectName = editorProfileName();
  request.fillOverview = true;
  request.moment = ProfileNow();
  rebuildProfileLists(request);
}

void TFSyncMain::ReviewWindowShown(bool shown) {
  reviewShown_ = shown;
  // A scheduled run must not start while an attended run waits in its review.
  actStartSchedulerNow_->setEnabled(!shown);
}

}  // namespace zezivov
