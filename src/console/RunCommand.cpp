/*
 * Reads the run arguments, makes sure the run is either unattended or has a terminal to answer on,
 * and refuses a read-only store. It then installs the terminal progress dialog and question host,
 * loads the profile into a tTerminalProfile and runs Execute. After the run, ReportEnd prints
 * warnings, store problems and the result, the global hosts are removed again, and RunExitCode
 * turns the outcome into the exit code.
 */
#include "console/RunCommand.h"

#include <iostream>
#include <memory>
#include <ostream>

#include "console/PreviewCommand.h"
#include "console/ProfileCommandSupport.h"
#include "console/TerminalHost.h"
#include "console/TerminalQuestions.h"
#include "console/TerminalText.h"
#include "engine/ProgressDialog.h"
#include "platform/TerminalIO.h"
#include "settings/RunOutcome.h"

namespace zezivov {

namespace {

constexpr const char* kCommand = "run";
constexpr const char* kUsage = "usage: zezivov-cli run NAME [--unattended]";

struct RunArguments {
  std::string name;
  bool unattended = false;
  bool valid = false;
};

// Accepts NAME and at most one --unattended, in either order. A second flag, a second name or an
// empty argument stops reading with valid still false. Example: {"--unattended","A"} gives name A,
// unattended and valid, while {"A","B"} stops at "B" and is not valid.
RunArguments ReadArguments(const std::vector<std::string>& args) {
  RunArguments run;
  for (const std::string& arg : args) {
    if (arg == "--unattended" && !run.unattended) {
      run.unattended = true;
    } else if (run.name.empty() && !arg.empty() && arg != "--unattended") {
      run.name = arg;
    } else {
      return run;
    }
  }
  run.valid = !run.name.empty();
  return run;
}

// What the terminal shows once the run has ended: the scan's warnings where nobody saw them,
// why the result could not be stored, a cancel before copying, and the result line last.
void ReportEnd(const CliContext& context, const tTerminalProfile& profile, RunOutcome outcome) {
  // Unattended runs print no review, so this is where the scan's warnings are shown.
  if (profile.UnattendedRun) PrintScanWarnings(context.err, profile);
  // Only a cancel before copying with an interrupt pending gets this line, and a
  // kCanceledBeforeCopy without an interrupt prints nothing here.
  if (outcome == RunOutcome::kCanceledBeforeCopy && platform::InterruptRequested()) {
    context.err << "zezivov-cli: " << kCommand << ": cancelled\n";
  }
  if (!profile.StoreProblem.empty()) {
    context.err << "zezivov-cli: " << kCommand << ": " << TerminalText(profile.StoreProblem) << '\n';
  }
  if (profile.ResultOfThisRun) context.out << TerminalText(OneLine(profile.LastResult)) << '\n';
  context.out.flush();
}

}  // namespace

int RunRunCommand(const CliContext& context) {
  const RunArguments run = ReadArguments(context.args);
  if (!run.valid) return CliError(context, kUsage);
  const bool inputIsTerminal = platform::IsTerminal(platform::StandardStream::kInput);
  // An attended run asks its questions on standard input, so it needs a terminal there.
  if (!run.unattended && !inputIsTerminal) {
    return CliError(context, std::string(kCommand) +
                                 ": nobody can answer on this terminal (standard input is no "
                                 "terminal); use --unattended");
  }
  if (const int readOnly = RefuseReadOnly(context, kCommand); readOnly != kExitOk) return readOnly;
  const bool errorIsTerminal = platform::IsTerminal(platform::StandardStream::kError);
  TerminalStatus status(context.err, errorIsTerminal, false);
  // The progress dialog is installed only when standard error is a terminal.
  if (errorIsTerminal) {
    InstallProgressDialog(
        std::make_unique<ProgressDialog>(std::make_unique<TerminalProgressWindow>(status)));
  }
  // Questions read std::cin only when it is a terminal, and otherwise they get a null input
  // stream.
  auto questions =
      std::make_shared<TerminalQuestions>(inputIsTerminal ? &std::cin : nullptr, context.err);
  InstallQuestionHost(questions);
  platform::CatchInterrupts();
  TerminalOwner owner;
  tTerminalProfile profile(&owner, run.name, status, !run.unattended);
  profile.ReportPrefix = std::string("zezivov-cli: ") + kCommand + ": ";
  if (const int loaded = LoadForCommand(context, kCommand, profile); loaded != kExitOk) {
    return loaded;
  }
  profile.SetReview(context.out, [questions] { return questions->AskStart(); });
  const RunOutcome outcome = profile.Execute(run.unattended, true);
  status.Clear();
  ReportEnd(context, profile, outcome);
  InstallQuestionHost(nullptr);
  InstallProgressDialog(nullptr);
  return RunExitCode(outcome);
}

}  // namespace zezivov
