/*
 * TORVLScheduler ties the TdmScheduler base to the main window. Start takes the store's scheduler
 * lock before StartScheduler, and NotifySchedulerState releases it again when the state becomes
 * stopped. A one-second timer calls Tick only while the scheduler is active and its timer is
 * enabled. Each state change is mirrored on the scheduler page, the tray hint and the Exit action.
 * Profile-list refreshes from the base go through PassOverProfiles to the main window's
 * rebuildProfileLists, which also fills the editor list.
 */
#include "app/DesktopScheduler.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include "app/ProfileLists.h"
#include "app/SchedulerPage.h"
#include "app/SyncMain.h"
#include "app/TrayIcon.h"
#include "base/Version.h"
#include "engine/QuestionRoutines.h"
#include "engine/RunLock.h"
#include "host/WindowProfile.h"

namespace zezivov {

namespace {

constexpr int kTickMs = 1000;

}  // namespace

TORVLScheduler::TORVLScheduler(TFSyncMain* main) : TdmScheduler(main), main_(main) {
  timer_.setInterval(kTickMs);
  // The timer is a member, so the connection and its captured this end with the scheduler.
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

// The page and tray are not told: the window is going away with the scheduler.
TORVLScheduler::~TORVLScheduler() = default;

bool TORVLScheduler::Start() {
  // A second Start while active returns true without taking the lock again.
  if (Active()) return true;
  long holder = 0;
  std::string problem;
  const platform::ErrorCode locked = LockScheduler(lock_, holder, problem);
  if (locked != platform::kOk) {
    const std::string text =
        locked == platform::kLockViolation ? problem : "The scheduler cannot start: " + problem;
    // The status line keeps the refusal for a program that was started hidden in the tray,
    // where a message box would pop up out of nowhere.
    main_->schedulerPage()->setStatus(QString::fromStdString(text));
    if (!main_->HiddenInTray()) ShowWarning(text);
    return false;
  }
  // StartScheduler runs only after the lock is held, so two programs never schedule the same store
  // at once.
  StartScheduler();
  return true;
}

void TORVLScheduler::Stop(const std::string& text) {
  // Stopping an inactive scheduler does nothing, so NotifySchedulerState does not release the lock
  // or reset the page twice.
  if (!Active()) return;
  StopScheduler(text);
}

void TORVLScheduler::SetTimerEnabled(bool enabled) {
  // The base records the flag first. The timer then ticks only when the flag is set and the
  // scheduler is active, so enabling it while stopped leaves it still.
  TdmScheduler::SetTimerEnabled(enabled);
  if (enabled && Active()) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

// Scheduled rows are kept only while the scheduler is active; a stopped one lists every profile
// again.
void TORVLScheduler::RebuildList(TDateTime moment) { PassOverProfiles(moment, Active()); }

// The window's pass over the stored profiles, which also fills the editor list.
void TORVLScheduler::PassOverProfiles(TDateTime moment, bool keepScheduledRows) {
  ProfileListsRequest request;
  request.selectName = main_->editorProfileName();
  request.fillGrid = true;
  request.keepScheduledRows = keepScheduledRows;
  request.moment = moment;
  main_->rebuildProfileLists(request);
}

void TORVLScheduler::NotifySchedulerState(int state, const std::string& profileName,
                                          const std::string& statusText) {
  SchedulerPage* page = main_->schedulerPage();
  TrayIcon* tray = main_->trayIcon();
  // Every state but running resets the tray hint to the title, and the started case below then
  // sets its own hint.
  if (state != kSchedulerRunning) tray->setHint(kProgramTitle);
  if (!statusText.empty()) page->setStatus(QString::fromStdString(statusText));
  // The page counts both started and running as active.
  page->setSchedulerActive(state != kSchedulerStopped);
  switch (state) {
    case kSchedulerStopped:
      timer_.stop();
      // Another program may run this store's scheduler from now on.
      lock_.Release();
      page->startButton()->setText("Start Scheduler");
      if (statusText.empty()) page->setStatus(kSchedulerInactiveText);
      // The Exit action and the only-scheduled box are disabled elsewhere while the scheduler
      // runs, and come back here once it stops.
      main_->exitNowAction()->setEnabled(true);
      page->onlyScheduledBox()->setEnabled(true);
      page->grid()->viewport()->update();
      break;
    case kSchedulerStarted:
      tray->setHint(kSchedulerRunningHint);
      // The only-scheduled box stays disabled until the stopped state enables it again.
      page->onlyScheduledBox()->setEnabled(false);
      page->startButton()->setText("Stop Scheduler");
      if (statusText.empty()) page->setStatus(kSchedulerRunningText);
      timer_.start();
      break;
    case kSchedulerRunning:
      // A running state with no profile name keeps the plain running hint.
      tray->setHint(profileName.empty() ? QString(kSchedulerRunningHint)
                                        : QString::fromStdString("Running Profile " + profileName));
      break;
    default:
      break;
  }
}

void TORVLScheduler::NotifySchedulerSensitiveState(bool busy) {
  // The start button is disabled while the base reports it busy, so a start or stop cannot be
  // pressed during that time.
  main_->schedulerPage()->startButton()->setEnabled(!busy);
}

std::unique_ptr<tSyncProfileRun> TORVLScheduler::CreateNewProfile() {
  // Each new run is a tProfile given the main window for both of its arguments.
  return std::make_unique<tProfile>(main_, main_);
}

void TORVLScheduler::UpdateProfileList(bool /*flag*/, TDateTime time) {
  // The flag is ignored: these refreshes always keep the scheduled rows.
  PassOverProfiles(time, true);
}

void TORVLScheduler::ShowPicked(const std::string& name) {
  main_->schedulerPage()->markPicked(name);
}

}  // namespace zezivov
