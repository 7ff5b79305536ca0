#pragma once
// The schedule as data: one row per stored profile with its next run as a value. The scheduler
// picks from it, and a window draws it; neither reads a next run back from a displayed text, so
// no date format can make a profile due again.
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"

namespace zezivov {

struct ScheduleRow {
  std::string name;
  // Listed with its next run: Scheduled, and NextRun not before the list's moment (or kept).
  bool shownScheduled = false;
  TDateTime nextRun = 0;
  // An exact mirror that may overwrite newer files or delete when nobody attends.
  bool dangerous = false;
  std::string leftPath;
  std::string rightPath;
  TDateTime lastRun = 0;
  std::string lastResult;
  // The stored Scheduled flag (whether or not the row is shown as scheduled).
  bool scheduled = false;
};

struct ScheduleModel {
  std::vector<ScheduleRow> rows;
  // A row shown as scheduled is dangerous.
  bool dangerousScheduled = false;

  // The names of the rows shown as scheduled, in order.
  std::vector<std::string> ScheduledNames() const;
  // Removes the row called name (a profile that vanished from the store).
  void Drop(const std::string& name);
};

struct ScheduleModelRequest {
  // The list's time: a profile is shown as scheduled when its NextRun is not before it.
  TDateTime moment = 0;
  // The scheduler's own rebuild: profiles shown as scheduled before (keptNames) stay so, and no
  // next run is advanced.
  bool keepScheduledRows = false;
  std::vector<std::string> keptNames;
  // False: no next run is advanced (a list that only shows the profiles).
  bool advance = true;
};

// The stored profiles as one enumeration gave them: name and option string, in store order.
using StoredProfiles = std::vector<std::pair<std::string, std::string>>;
// Enumerates the stored profiles whose option string is long enough to be a profile's.
StoredProfiles ListedProfiles();
// Option strings this short are no profile's (a damaged or foreign entry): never listed.
inline constexpr std::size_t kMaxUnlistedOptionLength = 1000;

// Reads every stored profile afresh, in store order. Unless keepScheduledRows, a scheduled
// profile whose next run has passed (with Auto-Update or simplified scheduling) or lies beyond
// one every-N-minutes step gets its next run computed again, and only that field is written to
// the store, for all such profiles in one locked change (a profile renamed or deleted meanwhile
// is not written back; a read-only store keeps them unwritten).
ScheduleModel BuildScheduleModel(const ScheduleModelRequest& request);
// The same over profiles already enumerated (ListedProfiles).
ScheduleModel BuildScheduleModel(const ScheduleModelRequest& request,
                                 const StoredProfiles& stored);

}  // namespace zezivov
