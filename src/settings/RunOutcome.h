#pragma once
// How one run ended, so that every caller can act on it: the terminal program's exit code, the
// scheduler's "repeat while no error", the result shown to the user.
namespace zezivov {

enum class RunOutcome {
  kRefused,             // a safety question was answered No, or the profile cannot run as set
  kPrepareFailed,       // the file lists could not be built (a base folder, the volume label)
  kCanceledBeforeCopy,  // canceled while preparing or in the review
  kNothingToDo,         // nothing to copy, move or delete
  kDone,
  kDoneWithFailures,    // the copy phase ended, some files could not be processed
  kCanceledDuringCopy,
  kException,           // the copy phase ended on an unexpected error
  kAlreadyRunning,      // another run of the profile holds it: nothing was done, nothing failed
};

// The classic yes/no result of a run: true when the copy phase was entered and ended without an
// exception, also after a cancel.
bool CopyPhaseCompleted(RunOutcome outcome);

// True when the run did what it was asked without any error ("repeat while no error" repeats
// after these; a quiet run with nothing to do is no error).
bool RunWithoutError(RunOutcome outcome);

// The terminal program's exit code: 0 done or nothing to do; 1 failed files or canceled; 2 the
// run could not start (refused, not prepared, or the profile already running).
int RunExitCode(RunOutcome outcome);

}  // namespace zezivov
