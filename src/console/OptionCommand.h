#pragma once
#include "console/CliContext.h"

namespace zezivov {

// option KEY[=VALUE] ...: prints or sets keys of section "Main", flushing once when it set any.
int RunOptionCommand(const CliContext& context);

}  // namespace zezivov
