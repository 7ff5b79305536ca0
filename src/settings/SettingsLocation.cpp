/*
 * Picks the settings back end from a command-line INI path or the stored Preferences value,
 * activates it, and stores the user's choice for the next start.
 */
#include "settings/SettingsLocation.h"

#include "settings/SettingsStore.h"

namespace zezivov {

SettingsLocation ChooseSettingsLocation(const std::string& iniOverride) {
  SettingsLocation location;
  if (!iniOverride.empty()) {
    location.choice = SettingsChoice::kProgramFolder;
    location.fromCommandLine = true;
    location.iniPath = iniOverride;
    return location;
  }
  const std::string preference = ReadSetting(kPreferencesValue, kRegistrySection);
  // This is a string comparison: an empty value or "0" gives the registry, "2" the user folder,
  // and any other value, "1" included, the program folder.
  if (preference < "1") {
    location.choice = SettingsChoice::kRegistry;
  } else if (preference == "2") {
    location.choice = SettingsChoice::kUserFolder;
    location.iniPath = UserIniPath("Zezivov");
  } else {
    location.choice = SettingsChoice::kProgramFolder;
    location.iniPath = ProgramIniPath();
  }
  return location;
}

std::string ActivateSettingsLocation(const SettingsLocation& location, IniStartCheck check) {
  if (location.iniPath.empty()) {
    UseRegistrySettings();
    return "";
  }
  std::string label = std::string(kCurrentIniLabel) + "\n" + location.iniPath;
  if (!OpenSettingsFile(location.iniPath, check)) label += kIniReadOnlySuffix;
  return label;
}

void StoreSettingsChoice(SettingsChoice choice) {
  // Stored as 0, 1 or 2, the values that ChooseSettingsLocation reads back.
  WriteSetting(kPreferencesValue, std::to_string(static_cast<int>(choice)), kRegistrySection);
}

}  // namespace zezivov
