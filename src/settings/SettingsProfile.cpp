#include "settings/SettingsProfile.h"

namespace zezivov {

void tSettingsProfile::ReadFromForm(TProfileForm&) {}

void tSettingsProfile::ShowInForm(TProfileForm&) {}

bool tSettingsProfile::Execute(bool, bool) { return false; }

bool tSettingsProfile::UseRelativeItemPaths() const { return true; }

}  // namespace zezivov
