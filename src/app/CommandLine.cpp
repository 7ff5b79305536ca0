/*
 * Turns the process arguments into a CommandLine. "/uninstall" as the first argument stops the
 * parse at once. Otherwise each argument is matched in turn, and a later one overwrites the fields
 * an earlier one set. IsUnattendedStart and CommandLineRefusal read only the resulting flags, and
 * over-long values are marked rather than cut.
 */
#include "app/CommandLine.h"

#include "base/Text.h"

namespace zezivov {

namespace {

constexpr const char* kUninstallSwitch = "/uninstall";

// The text after prefix when argument begins with it (letters compared without case).
bool TakeValue(const std::string& argument, std::string_view prefix, std::string& value) {
  // This guards the substr below: an argument shorter than the prefix cannot match.
  if (argument.size() < prefix.size()) return false;
  if (!SameTextFolded(std::string_view(argument).substr(0, prefix.size()), prefix)) return false;
  value = argument.substr(prefix.size());
  return true;
}

void TakeRunName(CommandLine& line, const std::string& name, bool exitAfterRun) {
  line.RunProfileName = name;
  // Length is counted in bytes: a 301-byte name is marked too long, and 300 bytes are still
  // accepted.
  line.RunProfileNameTooLong = name.size() > kMaxCommandLineValue;
  line.AutostartRequested = true;
  // Without a name nothing is run: the automatic start is the scheduler's, as with "/AUTOSTART".
  line.StartupRun = !name.empty();
  line.ExitAfterRun = exitAfterRun;
}

void ParseArgument(CommandLine& line, const std::string& argument) {
  std::string value;
  if (SameTextFolded(argument, "/AUTOSTART")) {
    line.AutostartRequested = true;
  } else if (TakeValue(argument, "/INI=", value)) {
    line.IniPathOverride = value;
    line.IniPathTooLong = value.size() > kMaxCommandLineValue;
  } else if (TakeValue(argument, "/RUN=", value)) {
    TakeRunName(line, value, false);
  } else if (TakeValue(argument, "/RUNX=", value)) {
    TakeRunName(line, value, true);
  } else if (SameTextFolded(argument, "/M")) {
    line.RunMinimized = true;
    line.RunUnattended = true;
  } else if (SameTextFolded(argument, "/U")) {
    line.RunUnattended = true;
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // The comparison is exact and case-sensitive, and only at the first position. "/UNINSTALL", or
  // "/uninstall" later in the list, goes to ParseArgument and is ignored there.
  if (!args.empty() && args.front() == kUninstallSwitch) {
    line.Uninstall = true;
    return line;
  }
  for (const std::string& argument : args) ParseArgument(line, argument);
  return line;
}

bool IsUnattendedStart(const CommandLine& commandLine) {
  return commandLine.StartupRun && commandLine.RunUnattended;
}

std::string CommandLineRefusal(const CommandLine& commandLine) {
  // The INI path is checked first, so when both values are too long only its message is shown.
  if (commandLine.IniPathTooLong) {
    return "The INI file path given with /INI= is longer than 300 characters.";
  }
  if (commandLine.RunProfileNameTooLong) {
    return "The profile name given with /RUN= or /RUNX= is longer than 300 characters.";
  }
  return "";
}

}  // namespace zezivov
