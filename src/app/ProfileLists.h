#pragma once
// The one pass over the stored profiles that fills the main window's three lists: the editor
// list, the Scheduler page's grid (the schedule model the scheduler picks from) and the
// overview. Every rebuild starts from the store, so edits made elsewhere show at the next one.
#include <string>

#include "base/DateTime.h"

namespace zezivov {

class EditorPage;
class OverviewPage;
class SchedulerPage;
class TdmScheduler;

// What one pass fills.
struct ProfileListsRequest {
  // The profile to select in the editor list.
  std::string selectName;
  bool fillGrid = false;
  // Rows shown as scheduled before stay so, and no next run is advanced (the scheduler's own
  // rebuild while it runs).
  bool keepScheduledRows = false;
  // The time next runs are compared with.
  TDateTime moment = 0;
  bool fillOverview = false;
};

class ProfileLists {
 public:
  ProfileLists(EditorPage* editor, OverviewPage* overview, SchedulerPage* schedulerPage,
               TdmScheduler* scheduler)
      : editor_(editor), overview_(overview), schedulerPage_(schedulerPage),
        scheduler_(scheduler) {}

  void rebuild(const ProfileListsRequest& request);
  // The overview must be rebuilt when it is shown next.
  bool overviewStale() const { return overviewStale_; }

 private:
  EditorPage* editor_;
  OverviewPage* overview_;
  SchedulerPage* schedulerPage_;
  TdmScheduler* scheduler_;
  bool overviewStale_ = true;
};

}  // namespace zezivov
