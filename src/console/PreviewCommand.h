#pragma once
// zezivov-cli preview NAME: the review rows of a run of the profile and their counters, decided
// as a run decides them, without changing anything on disk or in the settings store.
#include <iosfwd>
#include <string>

#include "console/CliContext.h"
#include "engine/decide/ReviewRows.h"

namespace zezivov {

int RunPreviewCommand(const CliContext& context);

// The rows 1 to RowCount from their entries' final state, one line each with the seven cells
// between tabs (each as TerminalText), then every counter as "Name: value".
void PrintPreview(std::ostream& out, const tSyncProfilePrep& profile);

// What the scan found worth a warning, one line each on err: the sides' differing name cases,
// and every folder that could not be read.
void PrintScanWarnings(std::ostream& err, const tSyncProfilePrep& profile);

}  // namespace zezivov
