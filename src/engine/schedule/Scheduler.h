#pragma once
// The scheduler: it runs scheduled profiles unattended at their next runs while it is active.
// It owns the whole algorithm; the front end (the desktop's main window, the terminal program's
// "tick" and "scheduler") supplies a one-second timer that calls Tick while TimerEnabled, the
// profile objects, and the display of its states. Time comes only from ProfileNow().
#include <memory>
#include <optional>
#include <string>

#include "engine/QuestionRoutines.h"
#include "engine/SyncProfileRun.h"
#include "engine/schedule/ScheduleModel.h"
#include "settings/RunOutcome.h"

namespace zezivov {

class ProfileOwner;

enum SchedulerState { kSchedulerStopped = 1, kSchedulerStarted = 2, kSchedulerRunning = 3 };

extern const char* const kNoMoreProfilesText;  // "No more profiles to start - scheduler ..."

// How one scheduled profile's turn ended.
struct ScheduledRun {
  std::string name;
  bool loaded = false;  // false: the profile vanished from the store; nothing ran
  bool due = false;     // false: unscheduled or moved to a later time meanwhile; nothing ran
  RunOutcome outcome = RunOutcome::kRefused;
  std::string result;   // the profile's one-line result
  std::string storeProblem;  // why the new schedule is not stored, or ""
  std::unique_ptr<tSyncProfileRun> profile;
};

// What a turn decided for the profile's schedule.
struct ScheduleDecision {
  bool again = false;  // stays scheduled, at next
  TDateTime next = 0;
  bool countChanged = false;  // RepeatTimes (and perhaps Repeat) changed
};

class TdmScheduler : public SchedulerPause {
 public:
  explicit TdmScheduler(ProfileOwner* owner);
  ~TdmScheduler() override;
  TdmScheduler(const TdmScheduler&) = delete;
  TdmScheduler& operator=(const TdmScheduler&) = delete;

  void StartScheduler();
  void StopScheduler(const std::string& message = "");
  // One tick: runs every profile that is due, one after the other, then waits for the next.
  // Does nothing while the timer is off (a tick or a question is in progress) or while the
  // owner runs a profile (a tick inside an attended review would nest runs).
  void Tick();
  // Loads the profile called name afresh and runs it unattended.
  ScheduledRun RunProfile(const std::string& name);

  bool TimerEnabled() const override { return timerEnabled_; }
  void SetTimerEnabled(bool enabled) override { timerEnabled_ = enabled; }

  bool Active = false;
  bool NextPicked = false;
  TDateTime NextStart = kFarFuture;
  // The picked profile; the model's rows may be rebuilt between ticks, so it is held by name.
  std::string NextName;

  const ScheduleModel& Model() const { return model_; }
  // The list the ticks pick from (the front end's rebuild of its profile list).
  void SetModel(ScheduleModel model) { model_ = std::move(model); }

  static constexpr TDateTime kFarFuture = 2147483647.0;

 protected:
  // States 1 stopped, 2 started, 3 running (with the profile's name while it runs).
  virtual void NotifySchedulerState(int state, const std::string& profileName = "",
                                    const std::string& statusText = "") = 0;
  // The front end's scheduler control is off while busy.
  virtual void NotifySchedulerSensitiveState(bool busy) = 0;
  virtual void ShowCountdown(int /*seconds*/, const std::string& /*name*/) {}
  // Scheduled runs are shown for review when this answers true.
  virtual bool ReviewScheduledRuns() { return false; }
  virtual std::unique_ptr<tSyncProfileRun> CreateNewProfile() = 0;
  // Rebuilds the list as of time, keeping the rows shown as scheduled (the default rebuilds the
  // model alone; a window also redraws its grid).
  virtual void UpdateProfileList(bool flag, TDateTime time);
  // A profile's turn has ended (ran, vanished, or found running elsewhere): for logs and lines.
  virtual void ReportRun(const ScheduledRun& /*run*/) {}
  // The picked row changed (a window marks it as current).
  virtual void ShowPicked(const std::string& /*name*/) {}

  ProfileOwner* Owner() const { return owner_; }

 private:
  // The earliest due row among those shown as scheduled; false when none is left.
  bool PickNext();
  // Runs the picked profile and schedules it again, or not.
  void RunPicked(TDateTime& tick);
  // Decides and stores the profile's next run after its run; the decision when the store could
  // not be written.
  std::optional<ScheduleDecision> Reschedule(ScheduledRun& run, TDateTime tick);
  void KeepInList(const std::string& name, const ScheduleDecision& decision);

  ProfileOwner* owner_;
  ScheduleModel model_;
  bool timerEnabled_ = false;
};

// "Scheduler is running. Next profile starts on DATE at TIME", in the machine's formats.
std::string NextProfileStatusText(TDateTime start);

}  // namespace zezivov
