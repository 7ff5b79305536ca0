#pragma once
// The seven texts of a review row, made from an entry's state: number, name, left date, left
// size, action, right date, right size.
#include <string>

#include "engine/scan/FileListEntry.h"
#include "engine/SyncProfilePrep.h"

namespace zezivov {

class FileTimeTexts;

// The action cell. Copies are given as the codes "->" and "<-" (and "=>", "<=", "<=>" for the
// values 9 to 11, which nothing assigns), which a window may draw as arrows; "MOVE", "DELETE",
// "CONFLICT"; empty for every action that does nothing.
std::string ActionText(TCopyMode mode);

// The cells of the row of entry. fileNumber: the row's number among the file rows (1, 2, ...);
// ignored for a folder row (a folder on the left), whose name cell is its path below the base
// folders ("docs/2004").
ReviewRowCells EntryCells(const TFileListEntry& entry, int fileNumber, FileTimeTexts& times);

// The name cell of a folder row.
std::string FolderRowName(const TFileListEntry& folder);

}  // namespace zezivov
