#pragma once
// The rows of the review list and their counters: which entries are shown (the run carries out
// the shown ones only), with the final decision rules applied while the list is walked.
#include <cstdint>

#include "engine/SyncProfilePrep.h"

namespace zezivov {

class FileTimeTexts;
class tSyncProfileRun;

// Builds the rows: applies the review-time rules to every entry, lists the entries that the
// filters let through (Listed), sends each row through SetListRow and fills profile.RowMap,
// profile.RowCount and profile.ReviewRows. Returns RowCount.
std::int32_t BuildReviewRows(tSyncProfilePrep& profile);

// The cells of row (1 to RowCount) from its entry's state now: after the build, the rules may
// have changed a folder after its row was sent.
ReviewRowCells RowCells(const tSyncProfilePrep& profile, std::int32_t row, FileTimeTexts& times);

// When the host asks for it (RefreshFolderRows), sends every listed folder row of level 0 again
// with only its name cell.
void ResendFolderRows(tSyncProfileRun& profile);

}  // namespace zezivov
