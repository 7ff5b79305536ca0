#include "console/OptionCommand.h"

#include <ostream>

#include "base/Text.h"
#include "console/TerminalText.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

struct OptionArgument {
  std::string key;
  std::string value;
  bool write = false;
};

// A key the INI text can hold and give back: no line breaks or other controls, no blanks at
// its ends (they are trimmed on reading), no brackets (a section line), no leading ";" (a
// comment line).
bool IsStorableKey(const std::string& key) {
  return !key.empty() && !HasControlCharacter(key) && TrimBlanks(key) == key &&
         key.find_first_of("[]") == std::string::npos && key.front() != ';';
}

}  // namespace

int RunOptionCommand(const CliContext& context) {
  if (context.args.empty()) return CliError(context, "option: give at least one KEY or KEY=VALUE");
  std::vector<OptionArgument> parsed;
  for (const std::string& arg : context.args) {
    size_t eq = arg.find('=');
    OptionArgument option{arg.substr(0, eq), "", eq != std::string::npos};
    if (option.write) option.value = arg.substr(eq + 1);
    if (!IsStorableKey(option.key)) {
      return CliError(context, "option: invalid key \"" + option.key + "\"");
    }
    parsed.push_back(option);
  }
  bool anyWrite = false;
  for (const OptionArgument& option : parsed) anyWrite = anyWrite || option.write;
  if (anyWrite && IniReadOnly()) {
    return CliError(context, "option: the INI file is read-only: " + SettingsFilePath());
  }
  for (const OptionArgument& option : parsed) {
    if (option.write) {
      WriteSetting(option.key, option.value, kMainSection);
    } else {
      context.out << TerminalText(ReadSetting(option.key, kMainSection)) << '\n';
    }
  }
  if (anyWrite && !FlushSettings()) return kExitUsage;
  return kExitOk;
}

}  // namespace zezivov
