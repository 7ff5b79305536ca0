#include "console/CliMain.h"

#include <iostream>
#include <map>

#include "base/Version.h"
#include "console/CliContext.h"
#include "console/EmailCommand.h"
#include "console/OptionCommand.h"
#include "console/PreviewCommand.h"
#include "console/TerminalText.h"
#include "console/ProfileCommands.h"
#include "console/RunCommand.h"
#include "console/SchedulerCommands.h"
#include "platform/LocaleFormats.h"
#include "platform/UserFolders.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

// Longest INI path accepted, as for the desktop program's "/INI=" (cut paths would point
// somewhere else, so longer ones are refused).
constexpr size_t kMaxIniPathLength = 300;

const char* kUsage =
    "Usage: zezivov-cli [--ini FILE] COMMAND [ARGUMENTS]\n"
    "\n"
    "Keeps and runs the folder synchronization profiles of Zezivov from a terminal.\n"
    "Without --ini the settings store chosen in the Options (registry file, INI file beside\n"
    "the program, or per-user INI file) is used.\n"
    "\n"
    "Commands:\n"
    "  --help                  show this text\n"
    "  --version               show the version\n"
    "  option KEY[=VALUE] ...  print or set program options (section \"Main\")\n"
    "  list                    the stored profile names, in store order\n"
    "  show NAME               the profile's summary with schedule and last run\n"
    "  fields NAME             every setting of the profile as Field=Value\n"
    "  new NAME LEFT RIGHT     a new profile as the editor makes an empty one\n"
    "  set NAME Field=Value ...  change settings of a profile (see fields)\n"
    "  delete NAME             remove a profile\n"
    "  rename OLD NEW          give a profile another name\n"
    "  preview NAME            the review rows of a run and their counters, changing nothing\n"
    "  run NAME [--unattended] run the profile: asks on the terminal and shows the review\n"
    "                          before copying; --unattended asks nothing (cron, timers)\n"
    "  tick                    one pass of the scheduler: runs the scheduled profiles that\n"
    "                          fell due since the last pass (cron, systemd timers)\n"
    "  scheduler               the scheduler, passing every second until SIGTERM (a\n"
    "                          systemd user service)\n"
    "  email [KEY=VALUE ...] [--password-stdin]\n"
    "                          print or set the email report's settings; the password is\n"
    "                          read from standard input, never from the command line\n"
    "\n"
    "Exit codes: 0 success; 1 a run with failed files or cancelled; 2 wrong usage or a run\n"
    "that could not start.\n";

using Command = int (*)(const CliContext&);

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"option", RunOptionCommand}, {"list", RunListCommand},
      {"show", RunShowCommand},      {"fields", RunFieldsCommand},
      {"new", RunNewCommand},        {"set", RunSetCommand},
      {"delete", RunDeleteCommand},  {"rename", RunRenameCommand},
      {"preview", RunPreviewCommand}, {"run", RunRunCommand},
      {"email", RunEmailCommand},    {"tick", RunTickCommand},
      {"scheduler", RunSchedulerCommand},
  };
  return commands;
}

// Exit code 0 promises that the output was written: a full disk or a closed pipe is no success.
int CheckOutputWritten(const CliContext& context, const std::string& command, int code) {
  context.out.flush();
  if (code != kExitOk || context.out) return code;
  return CliError(context, command + ": the output could not be written");
}

// Opens the settings store the way the desktop program does at start.
void OpenStore(const std::string& iniOverride, std::ostream& err) {
  SetSettingsFailureReporter([&err](SettingsFailure, const std::string& text) {
    err << "zezivov-cli: " << text << '\n';
  });
  SetSettingsKeyPath(kDefaultSettingsKeyPath);
  // The location label belongs to the desktop's Options page; the terminal needs none. Only a
  // command that saves writes the file, so that listing or previewing leaves it untouched.
  (void)ActivateSettingsLocation(ChooseSettingsLocation(iniOverride), IniStartCheck::kTestOnly);
}

}  // namespace

int CliError(const CliContext& context, const std::string& message) {
  // Messages name profiles, paths and values: one line, and nothing the terminal would obey.
  context.err << "zezivov-cli: " << TerminalText(message) << '\n';
  return kExitUsage;
}

int RunCli(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CliContext context{{}, std::cout, std::cerr};
  std::string iniOverride;
  size_t next = 0;
  while (next < args.size() && args[next] == "--ini") {
    if (next + 1 >= args.size()) return CliError(context, "--ini needs a file path");
    iniOverride = args[next + 1];
    if (iniOverride.empty()) return CliError(context, "--ini needs a file path");
    if (iniOverride.size() > kMaxIniPathLength) {
      return CliError(context, "--ini path is longer than 300 characters");
    }
    iniOverride = platform::AbsoluteFromWorkingFolder(iniOverride);
    next += 2;
  }
  if (next >= args.size()) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  const std::string command = args[next];
  if (command == "--help" || command == "-h") {
    context.out << kUsage;
    return CheckOutputWritten(context, command, kExitOk);
  }
  if (command == "--version") {
    context.out << "zezivov-cli " << kVersionText << " (build " << kBuildText << ")\n";
    return CheckOutputWritten(context, command, kExitOk);
  }
  auto found = Commands().find(command);
  if (found == Commands().end()) {
    return CliError(context, "unknown command \"" + command + "\" (see zezivov-cli --help)");
  }
  context.args.assign(args.begin() + static_cast<long>(next) + 1, args.end());
  SetCurrentFormats(platform::FormatsFromLocale());
  OpenStore(iniOverride, context.err);
  // A store that cannot be read shows nothing: no command may act as if it were empty.
  if (const std::string& problem = SettingsReadProblem(); !problem.empty()) {
    return CliError(context, "the settings file " + SettingsFilePath() +
                                 " cannot be read: " + problem);
  }
  return CheckOutputWritten(context, command, found->second(context));
}

}  // namespace zezivov
