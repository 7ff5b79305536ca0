#include "engine/schedule/ScheduleModel.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/NextRun.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

constexpr double kSecond = 1.0 / 86400;
// A next run this close after the list's moment counts as passed.
constexpr double kPassedMargin = 10 * kSecond;

// The list's own advance: a next run that has passed, or that lies beyond one step of an
// every-N-minutes schedule, is moved to the coming run.
bool NeedsAdvance(const tProfileSettings& p, TDateTime moment) {
  if (!p.Scheduled) return false;
  if ((p.UseSimplified || p.AutoUpdate) && p.NextRun <= moment + kPassedMargin) return true;
  return p.UseSimplified && p.NextRun > moment + kPassedMargin + p.RepeatMinutes / 1440.0;
}

}  // namespace

std::vector<std::string> ScheduleModel::ScheduledNames() const {
  std::vector<std::string> names;
  for (const ScheduleRow& row : rows) {
    if (row.shownScheduled) names.push_back(row.name);
  }
  return names;
}

void ScheduleModel::Drop(const std::string& name) {
  std::erase_if(rows, [&](const ScheduleRow& row) { return row.name == name; });
}

StoredProfiles ListedProfiles() {
  StoredProfiles stored;
  EnumerateProfiles([&](const std::string& name, const std::string& options) {
    if (options.size() > kMaxUnlistedOptionLength) stored.emplace_back(name, options);
  });
  return stored;
}

ScheduleModel BuildScheduleModel(const ScheduleModelRequest& request) {
  // Collected first: the advances write to the store, which must not change under the listing.
  return BuildScheduleModel(request, ListedProfiles());
}

ScheduleModel BuildScheduleModel(const ScheduleModelRequest& request,
                                 const StoredProfiles& stored) {
  ScheduleModel model;
  model.rows.reserve(stored.size());
  std::vector<NextRunAdvance> advances;
  const std::unordered_set<std::string> kept =
      request.keepScheduledRows
          ? std::unordered_set<std::string>(request.keptNames.begin(), request.keptNames.end())
          : std::unordered_set<std::string>();
  for (const auto& [name, options] : stored) {
    if (options.size() <= kMaxUnlistedOptionLength) continue;
    tSettingsProfile profile(name);
    if (!profile.DecodeOptions(options)) continue;
    if (request.advance && !request.keepScheduledRows && NeedsAdvance(profile, request.moment)) {
      if (const auto next = ComputeNextRun(profile, profile.NextRun, NextRunCaller::kWindow)) {
        profile.NextRun = *next;
        advances.push_back({name, *next});
      }
    }
    ScheduleRow row;
    row.name = name;
    row.scheduled = profile.Scheduled;
    row.shownScheduled =
        profile.Scheduled && (profile.NextRun >= request.moment || kept.contains(name));
    row.nextRun = profile.NextRun;
    row.dangerous = row.shownScheduled && profile.IsDangerousUnattended(true);
    row.leftPath = profile.LeftPath;
    row.rightPath = profile.RightPath;
    row.lastRun = profile.LastRun;
    row.lastResult = ReadSetting("rep_" + ProfileKey(name), kReportsSection);
    model.dangerousScheduled = model.dangerousScheduled || row.dangerous;
    model.rows.push_back(std::move(row));
  }
  // NextRun alone, in one change: a whole option string written here would undo what another
  // program set meanwhile, and bring back a profile it deleted.
  StoreNextRuns(advances);
  return model;
}

}  // namespace zezivov
