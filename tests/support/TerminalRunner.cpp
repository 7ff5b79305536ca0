/*
 * Runs a program on a new pseudo-terminal from forkpty and plays a script of steps against what it
 * shows there, reading the terminal in a loop with a deadline. Before exec, the child sends its
 * standard output to a file in a temporary folder, so steps match only terminal text. That file is
 * read back after the child is reaped.
 */
#include "support/TerminalRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "support/TestEnvironment.h"

namespace zezivov::test {

namespace {

[[noreturn]] void StartChild(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& extraEnv, const std::string& outPath) {
  // Runs in the forked child: any failure before exec leaves with 127, so the parent sees exit
  // code 127 instead of a second copy of the test running on.
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (out < 0 || ::dup2(out, 1) < 0) ::_exit(127);
  // putenv keeps pointers to these strings, and they stay valid because the child's copy of
  // extraEnv lives until execv replaces the process.
  for (const std::string& variable : extraEnv) ::putenv(const_cast<char*>(variable.c_str()));
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

TerminalResult RunOnTerminal(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<TerminalStep>& steps,
                             const std::vector<std::string>& extraEnv, int timeoutSeconds) {
  TempFolder folder;
  const std::string outPath = folder / "stdout";
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) throw std::runtime_error("forkpty failed");
  if (child == 0) StartChild(program, args, extraEnv, outPath);
  TerminalResult result;
  size_t step = 0;
  // Each step searches from the end of the previous match, so two steps waiting for the same
  // prompt need that prompt shown twice.
  size_t searchFrom = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    // Steps are tried before each read, and several can fire in one pass when one read brought
    // several of their texts.
    while (step < steps.size()) {
      const size_t found = result.terminal.find(steps[step].waitFor, searchFrom);
      if (found == std::string::npos) break;
      searchFrom = found + steps[step].waitFor.size();
      // Within one step, the action runs first, then the signal is sent, then the text is typed.
      if (steps[step].action) steps[step].action();
      if (steps[step].signal != 0) ::kill(child, steps[step].signal);
      if (!steps[step].type.empty()) {
        (void)!::write(master, steps[step].type.data(), steps[step].type.size());
      }
      ++step;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      break;
    }
    pollfd fd{master, POLLIN, 0};
    // The 200 ms poll lets the deadline be checked again while the program prints nothing.
    if (::poll(&fd, 1, 200) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // the program closed the terminal: it has ended
    result.terminal.append(buffer, static_cast<size_t>(n));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);
  // False when the deadline or the end of the program came before the last step's text appeared.
  result.stepsDone = step == steps.size();
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = ReadFile(outPath);
  return result;
}

}  // namespace zezivov::test
