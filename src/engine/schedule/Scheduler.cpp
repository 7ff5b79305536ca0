#include "engine/schedule/Scheduler.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/FormatSettings.h"
#include "engine/NextRun.h"
#include "engine/ProfileOwner.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"

namespace zezivov {

const char* const kNoMoreProfilesText = "No more profiles to start - scheduler is inactive.";

namespace {

constexpr double kSecond = 1.0 / 86400;
// A profile found running elsewhere, which has no repeat of its own, is tried again this late.
constexpr double kRetryAfterLockedElsewhere = 60 * kSecond;

// The repeat decision, and the next run that follows from it.
ScheduleDecision Decide(tSyncProfileRun& profile, RunOutcome outcome, TDateTime start) {
  // Another process running it is neither a success nor a failure of the profile.
  const bool lockedElsewhere = outcome == RunOutcome::kAlreadyRunning;
  ScheduleDecision decision;
  if (profile.Repeat) {
    decision.again = true;
    if (profile.RepeatMode == 0) {
      decision.again = lockedElsewhere || RunWithoutError(outcome);
    } else if (profile.RepeatMode == 2 && !lockedElsewhere) {
      if (profile.RepeatTimes > 0) {
        --profile.RepeatTimes;
        if (profile.RepeatTimes == 0) profile.Repeat = false;  // this run still reschedules
        decision.countChanged = true;
      } else {
        decision.again = false;
      }
    }
  }
  if (decision.again) {
    const auto next = ComputeNextRun(profile, start, NextRunCaller::kScheduler);
    decision.again = next.has_value() && *next > start;
    if (decision.again) decision.next = *next;
  } else if (lockedElsewhere) {
    decision.again = true;
    decision.next = std::max(start, ProfileNow()) + kRetryAfterLockedElsewhere;
  }
  return decision;
}

}  // namespace

std::string NextProfileStatusText(TDateTime start) {
  const FormatSettings& formats = CurrentFormats();
  return "Scheduler is running. Next profile starts on " +
         FormatDateTime(formats.shortDateFormat, start) + " at " +
         FormatDateTime(formats.longTimeFormat, start);
}

TdmScheduler::TdmScheduler(ProfileOwner* owner) : owner_(owner) {}

TdmScheduler::~TdmScheduler() = default;

void TdmScheduler::StartScheduler() {
  NextPicked = false;
  NotifySchedulerState(kSchedulerStarted);
  timerEnabled_ = true;
  Active = true;
}

void TdmScheduler::StopScheduler(const std::string& message) {
  NextPicked = false;
  timerEnabled_ = false;
  Active = false;
  NotifySchedulerState(kSchedulerStopped, "", message);
}

void TdmScheduler::UpdateProfileList(bool /*flag*/, TDateTime time) {
  ScheduleModelRequest request;
  request.moment = time;
  request.keepScheduledRows = true;
  request.keptNames = model_.ScheduledNames();
  model_ = BuildScheduleModel(request);
}

bool TdmScheduler::PickNext() {
  const ScheduleRow* best = nullptr;
  for (const ScheduleRow& row : model_.rows) {
    if (!row.shownScheduled || row.nextRun == 0) continue;
    if (best == nullptr || row.nextRun < best->nextRun) best = &row;
  }
  if (best == nullptr) return false;
  const bool changed = !NextPicked || NextName != best->name || NextStart != best->nextRun;
  NextPicked = true;
  NextName = best->name;
  NextStart = best->nextRun;
  if (changed) {
    ShowPicked(NextName);
    NotifySchedulerState(kSchedulerRunning, "", NextProfileStatusText(NextStart));
  }
  return true;
}

void TdmScheduler::Tick() {
  if (!timerEnabled_ || !Active) return;
  if (owner_ != nullptr && owner_->RunInProgress()) return;
  timerEnabled_ = false;
  TDateTime tick = ProfileNow();
  for (;;) {
    if (!PickNext()) {
      StopScheduler(kNoMoreProfilesText);
      model_.rows.clear();
      return;
    }
    if (tick < NextStart && ProfileNow() < NextStart) break;
    RunPicked(tick);
    // Stopped from within the run (the program is closing): it stays stopped.
    if (!Active) return;
  }
  timerEnabled_ = true;
}

ScheduledRun TdmScheduler::RunProfile(const std::string& name) {
  NotifySchedulerSensitiveState(true);
  ScheduledRun run;
  run.name = name;
  run.profile = CreateNewProfile();
  run.profile->ProfileName = name;
  run.loaded = LoadProfile(*run.profile);
  if (!run.loaded) return run;
  // Unscheduled or moved to a later time while it waited: the stored schedule holds.
  run.due = run.profile->Scheduled && run.profile->NextRun <= ProfileNow();
  if (!run.due) return run;
  NotifySchedulerState(kSchedulerRunning, name);
  run.outcome = run.profile->Execute(true, ReviewScheduledRuns());
  run.result = run.profile->LastResult;
  return run;
}

void TdmScheduler::RunPicked(TDateTime& tick) {
  const std::string name = NextName;
  const TDateTime start = NextStart;
  ScheduledRun run = RunProfile(name);
  NotifySchedulerState(kSchedulerRunning);
  NotifySchedulerSensitiveState(false);
  NextPicked = false;
  tick = start;
  std::optional<ScheduleDecision> unsaved;
  // Deleted or renamed since the list was read, or no longer due: nothing ran, nothing is
  // written back.
  if (run.loaded && run.due) unsaved = Reschedule(run, tick);
  ReportRun(run);
  run.profile.reset();
  UpdateProfileList(false, tick);
  if (!run.loaded) model_.Drop(name);
  // The store kept the old schedule: the list keeps this one, or the same turn would come
  // again at once.
  if (unsaved) KeepInList(name, *unsaved);
}

void TdmScheduler::KeepInList(const std::string& name, const ScheduleDecision& decision) {
  for (ScheduleRow& row : model_.rows) {
    if (row.name != name) continue;
    row.shownScheduled = decision.again;
    row.nextRun = decision.next;
  }
}

std::optional<ScheduleDecision> TdmScheduler::Reschedule(ScheduledRun& run, TDateTime tick) {
  tSyncProfileRun& profile = *run.profile;
  const ScheduleDecision decision = Decide(profile, run.outcome, tick);
  // Only the fields decided here go into the profile as stored now: an edit saved by another
  // program during the run stays.
  tSettingsProfile stored(run.name);
  const StoredChange change = UpdateProfile(stored, [&](tSyncProfileBase& current) {
    if (decision.countChanged) {
      current.RepeatTimes = profile.RepeatTimes;
      current.Repeat = profile.Repeat;
    }
    if (decision.again) {
      current.NextRun = decision.next;
    } else {
      current.Scheduled = false;
      current.LastModified = ProfileNow();
    }
    return std::string();
  });
  if (!change.Done()) {
    run.storeProblem = change.problem.empty() ? "the new schedule could not be written to the "
                                                "settings store"
                                              : "the new schedule is not stored: " + change.problem;
    return change.outcome == StoredChange::kWriteFailed ? std::optional(decision) : std::nullopt;
  }
  if (owner_ == nullptr) return std::nullopt;
  owner_->ProfileSaved(run.name, stored.EncodeOptions());
  if (owner_->CurrentProfileName() != run.name) return std::nullopt;
  if (TProfileForm* form = owner_->EditorForm()) {
    static_cast<tProfileSettings&>(profile) = stored;
    profile.ShowInForm(*form);
  }
  return std::nullopt;
}

}  // namespace zezivov
