// The profile commands that change settings: new and set.
#include <ostream>

#include "base/Text.h"
#include "console/ProfileCommandSupport.h"
#include "console/ProfileCommands.h"
#include "platform/UserFolders.h"
#include "settings/ProfileFields.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"

namespace zezivov {

namespace {

// A base folder from the command line through the same checks as "set", made absolute.
std::string TakePath(const char* fieldName, const std::string& path, tSettingsProfile& profile) {
  if (TrimBlanks(path).empty()) return std::string(fieldName) + ": must not be empty";
  return SetFieldValue(*FindProfileField(fieldName), path, profile);
}

// Saves, reporting why when the store refuses.
int SaveForCommand(const CliContext& context, const std::string& command,
                   tSettingsProfile& profile) {
  if (std::string problem = ProfileSaveProblem(profile); !problem.empty()) {
    return CliError(context, command + ": " + problem);
  }
  return SaveProfile(profile) ? kExitOk : kExitUsage;
}

}  // namespace

int RunNewCommand(const CliContext& context) {
  if (context.args.size() != 3) return CliError(context, "new: give NAME LEFT RIGHT");
  std::string name = context.args[0];
  if (std::string problem = CheckProfileName(name); !problem.empty()) {
    return CliError(context, "new: " + problem);
  }
  if (ProfileExists(name)) return CliError(context, "new: a profile \"" + name + "\" exists already");
  tSettingsProfile profile(name);
  profile.ApplyNewEmptyProfile();
  for (const auto& [field, path] : {std::pair{"LeftPath", context.args[1]},
                                    std::pair{"RightPath", context.args[2]}}) {
    if (std::string problem = TakePath(field, path, profile); !problem.empty()) {
      return CliError(context, "new: " + problem);
    }
  }
  if (int code = RefuseReadOnly(context, "new"); code != kExitOk) return code;
  const int code = SaveForCommand(context, "new", profile);
  // A new profile leaves .config, .git and .ssh out; say so before the first run surprises.
  if (code == kExitOk) {
    context.out << "Note: hidden (dot) files and folders are left out unless ProcessHiddenFiles "
                   "and SearchHiddenFolders are set.\n";
  }
  return code;
}

int RunSetCommand(const CliContext& context) {
  if (context.args.size() < 2) return CliError(context, "set: give NAME and at least one Field=Value");
  tSettingsProfile profile(context.args[0]);
  if (int code = LoadForCommand(context, "set", profile); code != kExitOk) return code;
  for (size_t i = 1; i < context.args.size(); ++i) {
    const std::string& argument = context.args[i];
    const size_t equals = argument.find('=');
    if (equals == std::string::npos) {
      return CliError(context, "set: \"" + argument + "\" is not Field=Value");
    }
    const std::string fieldName = argument.substr(0, equals);
    const ProfileField* field = FindProfileField(fieldName);
    if (field == nullptr) return CliError(context, "set: unknown field \"" + fieldName + "\"");
    if (std::string problem = SetFieldValue(*field, argument.substr(equals + 1), profile);
        !problem.empty()) {
      return CliError(context, "set: " + problem);
    }
  }
  if (std::string problem = CheckEditorInvariants(profile); !problem.empty()) {
    return CliError(context, "set: " + problem);
  }
  // As after the editor's values are read: an age filter fixes its dates now.
  profile.UpdateAgeDates();
  if (int code = RefuseReadOnly(context, "set"); code != kExitOk) return code;
  return SaveForCommand(context, "set", profile);
}

}  // namespace zezivov
