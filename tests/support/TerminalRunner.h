#pragma once
// Runs a program of ours attended: its standard input and error on a new pseudo-terminal (so it
// sees a terminal and asks there), its standard output into a file of its own. The test answers
// by steps: each waits until the terminal shows a text, then types a line or sends a signal.
#include <functional>
#include <string>
#include <vector>

namespace zezivov::test {

struct TerminalStep {
  std::string waitFor;  // shown on the terminal since the previous step's text
  std::string type;     // typed then (with its "\n" where wanted)
  int signal = 0;       // or sent to the program then
  std::function<void()> action;  // done first (another process's command meanwhile)
};

struct TerminalResult {
  int exitCode = -1;  // -1 when the program ended on a signal
  int signal = 0;     // that signal
  std::string out;       // standard output
  std::string terminal;  // what the terminal showed (questions, warnings, progress, echo)
  bool stepsDone = false;  // every step's text was seen
};

// Gives up (killing the program) after timeoutSeconds, so that no test waits for ever.
TerminalResult RunOnTerminal(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<TerminalStep>& steps,
                             const std::vector<std::string>& extraEnv = {},
                             int timeoutSeconds = 120);

}  // namespace zezivov::test
