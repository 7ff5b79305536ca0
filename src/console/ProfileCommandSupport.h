#pragma once
// What the profile commands share: loading a named profile and refusing to write a read-only
// store, each reporting as the command.
#include <string>

#include "console/CliContext.h"
#include "settings/ProfileStore.h"
#include "settings/SyncProfileBase.h"

namespace zezivov {

// Loads profile (its ProfileName set); kExitOk, or the error code after reporting.
int LoadForCommand(const CliContext& context, const std::string& command,
                   tSyncProfileBase& profile);

// kExitOk when the store can be written, else reports and returns the error code.
int RefuseReadOnly(const CliContext& context, const std::string& command);

// kExitOk for a change that was made; else reports its refusal as the command (a failed write
// was reported by the store already) and returns the error code.
int ReportStoredChange(const CliContext& context, const std::string& command,
                       const StoredChange& change);

}  // namespace zezivov
