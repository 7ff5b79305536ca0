#pragma once
#include "console/CliContext.h"

namespace zezivov {

// "email": prints the email report's settings (the password only as "(set)" or "(none)");
// "email KEY=VALUE ..." sets them; "--password-stdin" reads the password from standard input.
int RunEmailCommand(const CliContext& context);

}  // namespace zezivov
