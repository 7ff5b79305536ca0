#include "app/ProfileLists.h"

#include "app/EditorPage.h"
#include "app/OverviewPage.h"
#include "app/SchedulerPage.h"
#include "engine/schedule/ScheduleModel.h"
#include "engine/schedule/Scheduler.h"
#include "settings/SettingsStore.h"

namespace zezivov {

void ProfileLists::rebuild(const ProfileListsRequest& request) {
  // What other programs (zezivov-cli, a second window) stored meanwhile shows now.
  RereadSettings();
  // One enumeration for all three lists.
  const StoredProfiles stored = ListedProfiles();
  if (request.fillOverview) overview_->beginFill();
  ScheduleModel model;
  if (request.fillGrid || request.fillOverview) {
    // The profiles decoded once, for the grid and the overview alike; only the grid's pass
    // moves next runs forward.
    ScheduleModelRequest modelRequest;
    modelRequest.moment = request.moment;
    modelRequest.keepScheduledRows = request.keepScheduledRows;
    modelRequest.keptNames = scheduler_->Model().ScheduledNames();
    modelRequest.advance = request.fillGrid;
    model = BuildScheduleModel(modelRequest, stored);
  }
  editor_->fillProfileList(stored, request.selectName);
  if (request.fillOverview) {
    for (const ScheduleRow& row : model.rows) {
      overview_->addProfile(row.name, row.scheduled, row.leftPath, row.rightPath);
    }
    overview_->endFill();
    overviewStale_ = false;
  } else {
    overviewStale_ = true;
  }
  if (request.fillGrid) {
    scheduler_->SetModel(std::move(model));
    schedulerPage_->showModel(scheduler_->Model());
  }
}

}  // namespace zezivov
