#pragma once
// The desktop program from process start to its exit code.
namespace zezivov {

// Exit code for a command line that is refused (an over-long "/INI=" path or profile name).
inline constexpr int kRefusedCommandLineExitCode = 2;

// Runs the program with the process's arguments. Uses the existing application object when
// there is one (tests), else creates it. Returns the exit code: 1 after the uninstall dialog,
// 2 for a refused command line, else the message loop's code.
int RunDesktopProgram(int& argc, char** argv);

}  // namespace zezivov
