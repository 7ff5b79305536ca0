/*
 * Copies the profile into a window-bound run, executes it with review, then copies the run's state
 * back into the caller's profile.
 */
#include "app/EditorRunner.h"

#include "host/WindowProfile.h"

namespace zezivov {

RunOutcome DesktopEditorRunner::Run(tSettingsProfile& profile, bool unattended) {
  tProfile run(owner_, desktop_, profile.ProfileName);
  static_cast<tSyncProfileBase&>(run) = profile;
  const RunOutcome outcome = run.Execute(unattended, true);
  static_cast<tSyncProfileBase&>(profile) = run;
  return outcome;
}

}  // namespace zezivov
