#include "engine/schedule/ScheduleModel.h"

#include <algorithm>
#include <utility>

#include "engine/NextRun.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

constexpr double kSecond = 1.0 / 86400;
// Shorter strings are no profile's options (a damaged or foreign entry).
constexpr std::size_t kListedOptionLength = 1001;
// A next run this close after the list's moment counts as passed.
constexpr double kPassedMargin = 10 * kSecond;

// The list's own advance: a next run that has passed, or that lies beyond one step of an
// every-N-minutes schedule, is moved to the coming run.
bool NeedsAdvance(const tProfileSettings& p, TDateTime moment) {
  if (!p.Scheduled) return false;
  if ((p.UseSimplified || p.AutoUpdate) && p.NextRun <= moment + kPassedMargin) return true;
  return p.UseSimplified && p.NextRun > moment + kPassedMargin + p.RepeatMinutes / 1440.0;
}

// Writes only NextRun, into the profile as stored now.
void StoreAdvancedNextRun(const std::string& name, TDateTime nextRun) {
  tSettingsProfile stored(name);
  UpdateProfile(stored, [nextRun](tSyncProfileBase& profile) {
    profile.NextRun = nextRun;
    return std::string();
  });
}

bool Kept(const ScheduleModelRequest& request, const std::string& name) {
  return request.keepScheduledRows &&
         std::find(request.keptNames.begin(), request.keptNames.end(), name) !=
             request.keptNames.end();
}

}  // namespace

std::vector<std::string> ScheduleModel::ScheduledNames() const {
  std::vector<std::string> names;
  for (const ScheduleRow& row : rows) {
    if (row.shownScheduled) names.push_back(row.name);
  }
  return names;
}

const ScheduleRow* ScheduleModel::Find(const std::string& name) const {
  for (const ScheduleRow& row : rows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

void ScheduleModel::Drop(const std::string& name) {
  std::erase_if(rows, [&](const ScheduleRow& row) { return row.name == name; });
}

ScheduleModel BuildScheduleModel(const ScheduleModelRequest& request) {
  // Collected first: an advance writes to the store, which must not change under the listing.
  std::vector<std::pair<std::string, std::string>> stored;
  EnumerateProfiles([&](const std::string& name, const std::string& options) {
    if (options.size() >= kListedOptionLength) stored.emplace_back(name, options);
  });
  ScheduleModel model;
  for (const auto& [name, options] : stored) {
    tSettingsProfile profile(name);
    if (!profile.DecodeOptions(options)) continue;
    if (!request.keepScheduledRows && NeedsAdvance(profile, request.moment)) {
      if (const auto next = ComputeNextRun(profile, profile.NextRun, NextRunCaller::kWindow)) {
        profile.NextRun = *next;
        StoreAdvancedNextRun(name, *next);
      }
    }
    ScheduleRow row;
    row.name = name;
    row.shownScheduled =
        profile.Scheduled && (profile.NextRun >= request.moment || Kept(request, name));
    row.nextRun = profile.NextRun;
    row.dangerous = row.shownScheduled && profile.IsDangerousUnattended(true);
    row.leftPath = profile.LeftPath;
    row.rightPath = profile.RightPath;
    row.lastRun = profile.LastRun;
    row.lastResult = ReadSetting("rep_" + ProfileKey(name), kReportsSection);
    model.dangerousScheduled = model.dangerousScheduled || row.dangerous;
    model.rows.push_back(std::move(row));
  }
  return model;
}

}  // namespace zezivov
