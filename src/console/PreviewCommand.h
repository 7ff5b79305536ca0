#pragma once
// zezivov-cli preview NAME: the review rows of a run of the profile and their counters, decided
// as a run decides them, without changing anything on disk or in the settings store.
#include <iosfwd>
#include <string>

#include "console/CliContext.h"
#include "engine/ReviewRows.h"

namespace zezivov {

int RunPreviewCommand(const CliContext& context);

// A cell as preview prints it: tab, line feed, carriage return and backslash written as "\t",
// "\n", "\r" and "\\", every other byte as it is.
std::string EscapeCell(const std::string& cell);

// The rows 1 to RowCount from their entries' final state, one line each with the seven cells
// between tabs, then every counter as "Name: value"; false when they could not be written.
bool PrintPreview(std::ostream& out, const tSyncProfilePrep& profile, const ReviewRows& rows);

}  // namespace zezivov
