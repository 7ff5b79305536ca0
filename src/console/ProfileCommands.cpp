// The profile commands that read profiles or move them as a whole: list, show, fields, delete,
// rename.
#include "console/ProfileCommands.h"

#include <ostream>

#include "base/Text.h"
#include "console/ProfileCommandSupport.h"
#include "console/TerminalText.h"
#include "settings/ProfileFields.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"

namespace zezivov {

int RunListCommand(const CliContext& context) {
  // Names are printed in the order EnumerateProfiles gives them, and the callback ignores its
  // second argument.
  if (!context.args.empty()) return CliError(context, "list: takes no arguments");
  EnumerateProfiles([&](const std::string& name, const std::string&) {
    context.out << TerminalText(name) << '\n';
  });
  return kExitOk;
}

int RunShowCommand(const CliContext& context) {
  if (context.args.size() != 1) return CliError(context, "show: give one profile NAME");
  tSettingsProfile profile(context.args[0]);
  // LoadForCommand uses the name given to the constructor, and on failure it has already reported,
  // so the code is only passed on.
  if (int code = LoadForCommand(context, "show", profile); code != kExitOk) return code;
  context.out << TerminalLines(profile.ProfileSummary(true, true));
  return kExitOk;
}

int RunFieldsCommand(const CliContext& context) {
  if (context.args.size() != 1) return CliError(context, "fields: give one profile NAME");
  tSettingsProfile profile(context.args[0]);
  if (int code = LoadForCommand(context, "fields", profile); code != kExitOk) return code;
  // Every field of ProfileFields is printed in that order as name=value, and only the value goes
  // through TerminalText.
  for (const ProfileField& field : ProfileFields()) {
    context.out << field.name << '=' << TerminalText(FieldValueText(field, profile)) << '\n';
  }
  return kExitOk;
}

int RunDeleteCommand(const CliContext& context) {
  if (context.args.size() != 1) return CliError(context, "delete: give one profile NAME");
  const std::string& name = context.args[0];
  // Existence is checked before the read-only check, so a missing name is reported even on a
  // read-only store.
  if (!ProfileExists(name)) return CliError(context, "delete: " + NoProfileText(name));
  if (int code = RefuseReadOnly(context, "delete"); code != kExitOk) return code;
  return ReportStoredChange(context, "delete", DeleteProfile(name));
}

int RunRenameCommand(const CliContext& context) {
  if (context.args.size() != 2) return CliError(context, "rename: give OLD and NEW profile names");
  tSettingsProfile profile(context.args[0]);
  // The OLD profile is loaded in full before the rename, so a missing or unreadable OLD fails
  // here, and any refusal of RenameProfile is printed by ReportStoredChange.
  if (int code = LoadForCommand(context, "rename", profile); code != kExitOk) return code;
  if (int code = RefuseReadOnly(context, "rename"); code != kExitOk) return code;
  return ReportStoredChange(context, "rename",
                            RenameProfile(profile, context.args[1], RenameFrom::kStore));
}

}  // namespace zezivov
