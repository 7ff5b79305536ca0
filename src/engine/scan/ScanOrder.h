#pragma once
// The sort of a file list as the scan built it. The scan appends the entries of each folder
// together, in name order, and then those of its subfolders one after another: the list order
// follows from that structure without comparing paths. The result is checked against the list
// order entry by entry; where it does not hold (a list the scan did not build, names that tie),
// the general sort decides.
#include <vector>

#include "engine/scan/FileList.h"
#include "engine/scan/SortList.h"

namespace zezivov {

// Sorts list into EntryOrder{caseSensitive}; false when canceled (every entry is kept). Counts
// its comparisons and runs the message queue like SortList.
bool SortScannedList(std::vector<TFileListEntry*>& list, bool caseSensitive,
                     const SortCancelTest& canceled);

}  // namespace zezivov
