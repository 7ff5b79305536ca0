#pragma once
// One program run as a child process, timed from before it starts to after it has been reaped:
// wall time, CPU time (user and system) and peak resident memory, all from wait4.
#include <string>
#include <vector>

namespace zezivov::bench {

struct ChildRun {
  int exitCode = -1;  // 128 + the signal when one ended it
  double wallSeconds = 0;
  double cpuSeconds = 0;
  long peakRssKiB = 0;
};

struct ChildOutput {
  std::string log;          // standard output and error appended here ("": /dev/null)
  bool quietStdout = false;  // standard output to /dev/null even with a log
};

// Runs argv (argv[0] looked up in PATH) with the current environment. Throws std::runtime_error
// when the program cannot be started.
ChildRun RunChild(const std::vector<std::string>& argv, const ChildOutput& output);

// The program's main calls LaunchMain first thing when its first argument is kLaunchOption:
// RunChild starts the program itself again that way to launch each child.
inline constexpr const char* kLaunchOption = "--launch-child";
int LaunchMain(int argc, char** argv);

// The command line as a shell would take it back.
std::string CommandText(const std::vector<std::string>& argv);

// Runs argv and returns its standard output ("" when it fails or cannot start).
std::string CaptureOutput(const std::vector<std::string>& argv);

}  // namespace zezivov::bench
