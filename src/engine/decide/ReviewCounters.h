#pragma once
// The counters of the review rows and what else a build of the rows leaves on the profile.
#include <cstdint>
#include <vector>

namespace zezivov {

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
struct tReviewRows {
  ReviewCounters Counters;
  std::vector<std::int32_t> FileNumbers;  // indexed by row like RowMap

  // Something to carry out: an action or a folder row.
  bool HasWork() const { return Counters.ActionCount > 0 || Counters.FolderRows > 0; }
  void Clear() { *this = tReviewRows(); }
};

}  // namespace zezivov
