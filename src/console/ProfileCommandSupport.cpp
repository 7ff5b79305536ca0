/*
 * Shared steps of the profile commands, each returning kExitOk or a non-OK exit code after
 * reporting through CliError with the command's name in front, so a caller can return any non-OK
 * code straight away.
 */
#include "console/ProfileCommandSupport.h"

#include "settings/ProfileStore.h"
#include "settings/SettingsStore.h"

namespace zezivov {

int LoadForCommand(const CliContext& context, const std::string& command,
                   tSyncProfileBase& profile) {
  const std::string name = profile.ProfileName;
  if (!ProfileExists(name)) return CliError(context, command + ": " + NoProfileText(name));
  if (!LoadProfile(profile)) {
    return CliError(context, command + ": the stored settings of \"" + name + "\" cannot be read");
  }
  return kExitOk;
}

int RefuseReadOnly(const CliContext& context, const std::string& command) {
  if (!IniReadOnly()) return kExitOk;
  return CliError(context, command + ": the INI file is read-only: " + SettingsFilePath());
}

int ReportStoredChange(const CliContext& context, const std::string& command,
                       const StoredChange& change) {
  switch (change.outcome) {
    case StoredChange::kDone: return kExitOk;
    case StoredChange::kRefused: return CliError(context, command + ": " + change.problem);
    case StoredChange::kWriteFailed: return kExitUsage;
  }
  // Reached only for an outcome outside the three cases, which is handled like a failed write.
  return kExitUsage;
}

}  // namespace zezivov
