#pragma once
// zezivov-cli run NAME [--unattended]: one run of the profile through Execute, attended on the
// terminal (questions, the review and "Start?") or unattended (nothing asked, messages on the
// error stream). The exit code follows the run's outcome.
#include "console/CliContext.h"

namespace zezivov {

int RunRunCommand(const CliContext& context);

}  // namespace zezivov
