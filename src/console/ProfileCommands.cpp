// The profile commands that read profiles or move them as a whole: list, show, fields, delete,
// rename.
#include "console/ProfileCommands.h"

#include <ostream>

#include "base/Text.h"
#include "console/ProfileCommandSupport.h"
#include "settings/ProfileFields.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

// The summary's CR LF line ends become the terminal's LF.
std::string TerminalLines(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

int RunListCommand(const CliContext& context) {
  if (!context.args.empty()) return CliError(context, "list: takes no arguments");
  EnumerateProfiles([&](const std::string& name, const std::string&) {
    context.out << name << '\n';
  });
  return kExitOk;
}

int RunShowCommand(const CliContext& context) {
  if (context.args.size() != 1) return CliError(context, "show: give one profile NAME");
  tSettingsProfile profile(context.args[0]);
  if (int code = LoadForCommand(context, "show", profile); code != kExitOk) return code;
  context.out << TerminalLines(profile.ProfileSummary(true, true));
  return kExitOk;
}

int RunFieldsCommand(const CliContext& context) {
  if (context.args.size() != 1) return CliError(context, "fields: give one profile NAME");
  tSettingsProfile profile(context.args[0]);
  if (int code = LoadForCommand(context, "fields", profile); code != kExitOk) return code;
  for (const ProfileField& field : ProfileFields()) {
    context.out << field.name << '=' << FieldValueText(field, profile) << '\n';
  }
  return kExitOk;
}

int RunDeleteCommand(const CliContext& context) {
  if (context.args.size() != 1) return CliError(context, "delete: give one profile NAME");
  const std::string& name = context.args[0];
  if (!ProfileExists(name)) return CliError(context, "delete: no profile \"" + name + "\"");
  if (int code = RefuseReadOnly(context, "delete"); code != kExitOk) return code;
  return DeleteProfile(name) ? kExitOk : kExitUsage;
}

int RunRenameCommand(const CliContext& context) {
  if (context.args.size() != 2) return CliError(context, "rename: give OLD and NEW profile names");
  tSettingsProfile profile(context.args[0]);
  if (int code = LoadForCommand(context, "rename", profile); code != kExitOk) return code;
  std::string newName = context.args[1];
  if (std::string problem = CheckProfileName(newName); !problem.empty()) {
    return CliError(context, "rename: " + problem);
  }
  const bool sameKey = SameTextFolded(ProfileKey(newName), ProfileKey(profile.ProfileName));
  if (!sameKey && ProfileExists(newName)) {
    return CliError(context, "rename: a profile \"" + newName + "\" exists already");
  }
  if (int code = RefuseReadOnly(context, "rename"); code != kExitOk) return code;
  if (std::string problem = RenameProfile(profile, newName); !problem.empty()) {
    return CliError(context, "rename: " + problem);
  }
  if (sameKey && newName != context.args[0]) {
    // The store's keys ignore letter case, so the stored key keeps its spelling.
    context.out << "profile names ignore letter case: the profile keeps its stored spelling\n";
  }
  return kExitOk;
}

}  // namespace zezivov
