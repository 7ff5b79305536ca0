#pragma once
// The desktop program's command line: "/uninstall", "/AUTOSTART", "/INI=", "/RUN=", "/RUNX=",
// "/M" and "/U". Arguments are examined in order, switches compare without case, unknown
// arguments are ignored and a later argument of the same kind overrides an earlier one.
#include <string>
#include <vector>

namespace zezivov {

// Longest text accepted after "/INI=", "/RUN=" and "/RUNX=" (bytes).
inline constexpr size_t kMaxCommandLineValue = 300;

struct CommandLine {
  bool Uninstall = false;           // "/uninstall", exactly, as the first argument
  bool AutostartRequested = false;  // "/AUTOSTART", "/RUN=", "/RUNX="
  bool StartupRun = false;          // "/RUN=" or "/RUNX=" gave a profile name
  std::string RunProfileName;
  bool ExitAfterRun = false;  // "/RUNX="
  bool RunUnattended = false;  // "/M", "/U"
  bool RunMinimized = false;   // "/M"
  std::string IniPathOverride;
  // Values longer than kMaxCommandLineValue are refused rather than cut: a cut path or name
  // would point at another file or profile.
  bool IniPathTooLong = false;
  bool RunProfileNameTooLong = false;
};

// args are the arguments without the program name, as the process received them.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// True when reports of the start must not wait for a person: a start-up run with "/U" or "/M".
bool IsUnattendedStart(const CommandLine& commandLine);

// The message for a refused command line, or "" when it is acceptable.
std::string CommandLineRefusal(const CommandLine& commandLine);

}  // namespace zezivov
