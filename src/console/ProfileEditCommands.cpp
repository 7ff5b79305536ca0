// The profile commands that change settings: new and set.
#include <ostream>
#include <vector>

#include "console/ProfileCommandSupport.h"
#include "console/ProfileCommands.h"
#include "platform/UserFolders.h"
#include "settings/ProfileFields.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"

namespace zezivov {

namespace {

// Applies the Field=Value arguments to profile: "" or why one is refused.
std::string ApplyFieldValues(const std::vector<std::string>& arguments, tSyncProfileBase& profile) {
  for (const std::string& argument : arguments) {
    const size_t equals = argument.find('=');
    const ProfileField* field = FindProfileField(argument.substr(0, equals));
    if (std::string problem = SetFieldValue(*field, argument.substr(equals + 1), profile);
        !problem.empty()) {
      return problem;
    }
  }
  if (std::string problem = CheckEditorInvariants(profile); !problem.empty()) return problem;
  // As after the editor's values are read: an age filter fixes its dates now.
  profile.UpdateAgeDates();
  return "";
}

// Every argument is Field=Value of a known field: "" or the complaint.
std::string CheckFieldArguments(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    const size_t equals = argument.find('=');
    if (equals == std::string::npos) return "\"" + argument + "\" is not Field=Value";
    const std::string fieldName = argument.substr(0, equals);
    if (FindProfileField(fieldName) == nullptr) return "unknown field \"" + fieldName + "\"";
  }
  return "";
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
    // The same checks as "set"; the path is made absolute.
    if (std::string problem = SetFieldValue(*FindProfileField(field), path, profile);
        !problem.empty()) {
      return CliError(context, "new: " + problem);
    }
  }
  if (int code = RefuseReadOnly(context, "new"); code != kExitOk) return code;
  if (const int code = ReportStoredChange(context, "new", AddProfile(profile)); code != kExitOk) {
    return code;
  }
  // A new profile leaves .config, .git and .ssh out; say so before the first run surprises.
  context.out << "Note: hidden (dot) files and folders are left out unless ProcessHiddenFiles "
                 "and SearchHiddenFolders are set.\n";
  return kExitOk;
}

int RunSetCommand(const CliContext& context) {
  if (context.args.size() < 2) return CliError(context, "set: give NAME and at least one Field=Value");
  const std::vector<std::string> arguments(context.args.begin() + 1, context.args.end());
  if (std::string problem = CheckFieldArguments(arguments); !problem.empty()) {
    return CliError(context, "set: " + problem);
  }
  if (int code = RefuseReadOnly(context, "set"); code != kExitOk) return code;
  tSettingsProfile profile(context.args[0]);
  // The fields are applied to the profile as stored at the moment of saving, so that another
  // command's change of other fields meanwhile is kept.
  return ReportStoredChange(context, "set", UpdateProfile(profile, [&](tSyncProfileBase& stored) {
                              return ApplyFieldValues(arguments, stored);
                            }));
}

}  // namespace zezivov
