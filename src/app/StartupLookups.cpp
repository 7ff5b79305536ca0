#include "app/StartupLookups.h"

#include <algorithm>

#include "base/Path.h"
#include "platform/FileUpdate.h"
#include "platform/UserFolders.h"
#include "settings/SettingsStore.h"

namespace zezivov {

bool StoredProfileExists(const std::string& name) {
  if (name.empty()) return false;
  // A stored key cannot hold "=", so profile keys carry the byte 0xFF in its place.
  std::string key = name;
  std::replace(key.begin(), key.end(), '=', '\xFF');
  return !ReadSetting("opt_" + key, "Profiles").empty();
}

std::string DefaultLogFolder() {
  const std::string besideProgram = JoinPath(platform::ProgramFolder(), "Logs");
  if (platform::CanWriteFile(besideProgram)) return CleanPath(besideProgram);
  return CleanPath(JoinPath(JoinPath(platform::StateHome(), "zezivov"), "Logs"));
}

}  // namespace zezivov
