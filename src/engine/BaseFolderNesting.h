#pragma once
// Base folders that lie one inside the other: a run of such a profile would copy the outer side
// into itself (a backup inside its source grows by itself every run), unless the outer side's
// scan never reaches the inner folder.
#include "engine/SyncProfilePrep.h"

namespace zezivov {

inline constexpr const char* kNestedBasesText = "one base folder lies inside the other.";
inline constexpr const char* kNestedBasesResult = "refused: nested base folders";

// True when both base folders are one folder, or one lies inside the other and the outer side's
// selection (subfolders, exclude masks, hidden folders, base folder items) lets its scan reach
// the inner one. Throws MaskError for a malformed mask, as the scan would.
bool BaseFoldersNested(tSyncProfilePrep& profile);

}  // namespace zezivov
