#pragma once
// The scheduler bound to the main window: a one-second Qt timer drives the ticks, its states show
// on the Scheduler page and in the tray icon's hint, its runs are window-bound profiles of the
// main window, and its list is drawn in the Scheduler page's grid. One scheduler per settings
// store: it holds the store's scheduler lock while it runs.
#include <QTimer>
#include <memory>
#include <string>

#include "app/SchedulerControl.h"
#include "engine/schedule/Scheduler.h"
#include "platform/ProcessLock.h"

namespace zezivov {

class TFSyncMain;

inline constexpr const char* kSchedulerInactiveText = "Scheduler is inactive.";
inline constexpr const char* kSchedulerRunningText = "Scheduler is running.";
inline constexpr const char* kSchedulerRunningHint = "Scheduler Is Running";
inline constexpr const char* kStopSchedulerFirstText =
    "Please stop the scheduler first. Also, please close this message window now as it pauses "
    "the scheduler.";
inline constexpr const char* kDangerousScheduleText =
    "Some of your profiles are considered dangerous because they use Exact Mirror mode\r\n"
    "with some of the confirmations turned off when running from the scheduler.\r\n\r\n"
    "Are you sure that you want to schedule these?\r\n\r\n"
    "Some may overwrite newer files with older ones, as well as delete files so that the \r\n"
    "mirror closely matches the model. If you want to revise your profiles, please answer No.";

class TORVLScheduler : public TdmScheduler, public SchedulerControl {
 public:
  explicit TORVLScheduler(TFSyncMain* main);
  ~TORVLScheduler() override;

  // SchedulerControl. Active() answers TdmScheduler's Active.
  bool Active() const override { return TdmScheduler::Active; }
  bool Start() override;
  void Stop(const std::string& text = "") override;
  SchedulerPause* Pause() override { return this; }

  // A paused scheduler's Qt timer stops, so that no tick is queued behind the question.
  void SetTimerEnabled(bool enabled) override;

  // Reads the list afresh as of moment and draws it. While the scheduler runs, the rows it shows
  // as scheduled stay so and no next run is moved (the scheduler's own rebuild).
  void RebuildList(TDateTime moment);
  // The one-second timer fires ticks now.
  bool TimerRunning() const { return timer_.isActive(); }

 protected:
  void NotifySchedulerState(int state, const std::string& profileName = "",
                            const std::string& statusText = "") override;
  void NotifySchedulerSensitiveState(bool busy) override;
  std::unique_ptr<tSyncProfileRun> CreateNewProfile() override;
  void UpdateProfileList(bool flag, TDateTime time) override;
  void ShowPicked(const std::string& name) override;

 private:
  void PassOverProfiles(TDateTime moment, bool keepScheduledRows);

  TFSyncMain* main_;
  QTimer timer_;
  platform::ProcessLock lock_;
};

}  // namespace zezivov
