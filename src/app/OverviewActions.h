#pragma once
// What the overview's buttons do: run the checked profiles one after the other, store which
// profiles are scheduled, and open the selected profile in the editor.
#include <string>
#include <vector>

#include "app/EditorRunner.h"
#include "base/DateTime.h"

namespace zezivov {

class TFSyncMain;
struct tProfileSettings;

// How "&Schedule" changes a stored profile: Scheduled := checked; a profile newly checked is
// treated as when "Next Run:" is checked in the editor; then the advance every save makes.
// Nothing else changes.
void ApplyScheduleCheck(tProfileSettings& profile, bool checked, TDateTime now);

class OverviewActions {
 public:
  explicit OverviewActions(TFSyncMain* main);

  // "&Run": every checked profile, top to bottom, loaded afresh and run through the editor's run
  // path (attended or not as "Run All &Unattended" says). A profile that cannot run does not
  // stop the others; at the end one box names each profile that was not run or failed, with
  // why. Answers that box's lines (empty when every profile ran well).
  std::vector<std::string> runChecked();
  // "&Schedule": each listed profile, by name, gets its check as its schedule; only what
  // changed is written, and a profile deleted meanwhile is not written back.
  void scheduleChecked();
  // "&Edit Profile": the selected profile in the editor.
  void editSelected();

 private:
  // Why the profile called name was not run or failed, or "" when it ran well.
  std::string runOne(const std::string& name, bool unattended);

  TFSyncMain* main_;
  DesktopEditorRunner runner_;
};

}  // namespace zezivov
