#pragma once
// The profile commands of zezivov-cli: list, show, fields, new, set, delete and rename.
#include "console/CliContext.h"

namespace zezivov {

int RunListCommand(const CliContext& context);
int RunShowCommand(const CliContext& context);
int RunFieldsCommand(const CliContext& context);
int RunNewCommand(const CliContext& context);
int RunSetCommand(const CliContext& context);
int RunDeleteCommand(const CliContext& context);
int RunRenameCommand(const CliContext& context);

}  // namespace zezivov
