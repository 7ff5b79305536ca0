/*
 * Reads the logging options from section Main, replacing unreadable or missing values with
 * defaults; the default log folder is chosen by a write test at each call.
 */
#include "settings/ProgramOptions.h"

#include "base/Path.h"
#include "base/Text.h"
#include "platform/FileUpdate.h"
#include "platform/UserFolders.h"
#include "settings/SettingsStore.h"

namespace zezivov {

std::string DefaultLogFolder() {
  const std::string besideProgram = JoinPath(platform::ProgramFolder(), "Logs");
  if (platform::CanWriteFile(besideProgram)) return CleanPath(besideProgram);
  return CleanPath(JoinPath(JoinPath(platform::StateHome(), "zezivov"), "Logs"));
}

int StoredLogMode() {
  long long mode = 0;
  if (!ParseInt64(TrimBlanks(ReadSetting(kLoggingKey, kMainSection)), mode)) return 0;
  // Blanks are trimmed first, and values such as "7" or "-1" read as 0.
  return mode >= 0 && mode <= 3 ? static_cast<int>(mode) : 0;
}

std::string StoredLogFolder() {
  std::string folder = ReadSetting(kLogFolderKey, kMainSection);
  return folder.empty() ? DefaultLogFolder() : folder;
}

}  // namespace zezivov
