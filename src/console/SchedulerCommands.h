#pragma once
// Scheduling without the desktop program. "tick": one pass of the scheduler over the store,
// for a cron job or a systemd timer; "scheduler": passes every second until SIGTERM, for a
// systemd user service. One scheduler per settings store runs at a time, whichever program it is.
#include "console/CliContext.h"

namespace zezivov {

int RunTickCommand(const CliContext& context);
int RunSchedulerCommand(const CliContext& context);

}  // namespace zezivov
