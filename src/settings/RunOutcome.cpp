/*
 * Maps each run outcome to the yes/no answers and exit codes that callers act on.
 */
#include "settings/RunOutcome.h"

namespace zezivov {

bool CopyPhaseCompleted(RunOutcome outcome) {
  // A cancel during copying still counts, since the copy phase was entered; an exception does not.
  return outcome == RunOutcome::kDone || outcome == RunOutcome::kDoneWithFailures ||
         outcome == RunOutcome::kCanceledDuringCopy;
}

bool RunWithoutError(RunOutcome outcome) {
  return outcome == RunOutcome::kDone || outcome == RunOutcome::kNothingToDo;
}

int RunExitCode(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::kDone:
    case RunOutcome::kNothingToDo: return 0;
    case RunOutcome::kDoneWithFailures:
    case RunOutcome::kCanceledBeforeCopy:
    case RunOutcome::kCanceledDuringCopy:
    case RunOutcome::kException: return 1;
    case RunOutcome::kRefused:
    case RunOutcome::kAlreadyRunning:
    case RunOutcome::kPrepareFailed: return 2;
  }
  // Reached only for a value outside the enumerators, which is treated as a run that could not
  // start.
  return 2;
}

}  // namespace zezivov
