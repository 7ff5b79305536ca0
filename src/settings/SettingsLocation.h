#pragma once
// Choosing the settings back end at start: the "/INI=" override, or the "Preferences" value
// that the Options page stores in the registry for the next start.
#include <string>

#include "settings/SettingsStore.h"

namespace zezivov {

enum class SettingsChoice { kRegistry = 0, kProgramFolder = 1, kUserFolder = 2 };

struct SettingsLocation {
  SettingsChoice choice = SettingsChoice::kRegistry;
  bool fromCommandLine = false;  // "/INI=" or --ini: the Options page hides the choice
  std::string iniPath;           // empty in registry mode
};

inline constexpr const char* kPreferencesValue = "Preferences";
inline constexpr const char* kCurrentIniLabel = "Current INI file:";
inline constexpr const char* kIniReadOnlySuffix =
    "     (INI file is read-only - profiles cannot be edited)";
inline constexpr const char* kRestartRequiredText = "Restart Required for location to take effect";

// Decides the back end from the override (when not empty) or the stored "Preferences" value.
SettingsLocation ChooseSettingsLocation(const std::string& iniOverride);

// Activates the chosen back end (opening and writing back the INI file). Returns the Options
// page's location label: "" in registry mode (the label is hidden), else "Current INI file:",
// a line break and the path, plus the read-only suffix when the file could not be written.
std::string ActivateSettingsLocation(const SettingsLocation& location,
                                     IniStartCheck check = IniStartCheck::kWriteBack);

// Stores the user's choice for the next start.
void StoreSettingsChoice(SettingsChoice choice);

}  // namespace zezivov
