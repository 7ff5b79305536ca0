/*
 * Gives the profile base no-op form hooks, a run that is always refused, and relative item paths.
 */
#include "settings/SettingsProfile.h"

namespace zezivov {

void tSettingsProfile::ReadFromForm(TProfileForm&) {}

void tSettingsProfile::ShowInForm(TProfileForm&) {}

RunOutcome tSettingsProfile::Execute(bool, bool) { return RunOutcome::kRefused; }

bool tSettingsProfile::UseRelativeItemPaths() const { return true; }

}  // namespace zezivov
