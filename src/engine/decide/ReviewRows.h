#pragma once
// The rows of the review list and their counters: which entries are shown (the run carries out
// the shown ones only), with the final decision rules applied while the list is walked.
#include <cstdint>
#include <vector>

#include "engine/SyncProfilePrep.h"

namespace zezivov {

class FileTimeTexts;
class tSyncProfileRun;

// Recomputed by every build of the rows. Counts are of file rows unless named otherwise.
struct ReviewCounters {
  std::int32_t RowCount = 0;
  std::int32_t FileRows = 0;
  std::int32_t FolderRows = 0;
  std::int32_t ActionCount = 0;  // rows that do something
  std::int64_t ListedBytes = 0;
  std::int32_t ToRightCount = 0;
  std::int64_t ToRightBytes = 0;
  std::int32_t ToLeftCount = 0;
  std::int64_t ToLeftBytes = 0;
  std::int64_t RightSpaceDelta = 0;
  std::int64_t LeftSpaceDelta = 0;
  std::int32_t MoveLeftCount = 0;
  std::int64_t MoveLeftBytes = 0;
  std::int32_t MoveRightCount = 0;
  std::int64_t MoveRightBytes = 0;
  std::int32_t DeleteLeftCount = 0;
  std::int32_t DeleteRightCount = 0;
  std::int64_t DeleteBytes = 0;
  std::int64_t DeleteLeftBytes = 0;
  std::int64_t DeleteRightBytes = 0;
  std::int64_t LargestCopySize = 0;
};

// What a build of the rows leaves besides the profile's RowMap and RowCount: the counters and,
// per row, its number among the file rows (0 for a folder row), which the number cell shows.
struct ReviewRows {
  ReviewCounters Counters;
  std::vector<std::int32_t> FileNumbers;  // indexed by row like RowMap
};

// Builds the rows: applies the review-time rules to every entry, lists the entries that the
// filters let through (Listed), sends each row through SetListRow and fills profile.RowMap,
// profile.RowCount and rows. Returns RowCount.
std::int32_t BuildReviewRows(tSyncProfilePrep& profile, ReviewRows& rows);

// The cells of row (1 to RowCount) from its entry's state now: after the build, the rules may
// have changed a folder after its row was sent.
ReviewRowCells RowCells(const tSyncProfilePrep& profile, const ReviewRows& rows, std::int32_t row,
                        FileTimeTexts& times);

// When the host asks for it (RefreshFolderRows), sends every listed folder row of level 0 again
// with only its name cell.
void ResendFolderRows(tSyncProfileRun& profile);

}  // namespace zezivov
