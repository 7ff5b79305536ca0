#pragma once
// The counters of one copy phase: what the result window, the log summary and the email report
// show. All zero when created and again at the start of every copy phase.
#include <cstdint>
#include <string>

namespace zezivov {

struct tSyncResults {
  std::int32_t AddedRight = 0;
  std::int32_t AddedLeft = 0;
  std::int32_t MovedLeft = 0;
  std::int32_t MovedRight = 0;
  std::int32_t DeletedLeft = 0;
  std::int32_t DeletedRight = 0;
  std::int32_t FoldersCreatedLeft = 0;
  std::int32_t FoldersCreatedRight = 0;
  std::int32_t FoldersRemovedLeft = 0;
  std::int32_t FoldersRemovedRight = 0;
  std::int32_t RenamedLeft = 0;
  std::int32_t RenamedRight = 0;
  std::int64_t BytesTotal = 0;
  std::int64_t BytesAddedRight = 0;
  std::int64_t BytesAddedLeft = 0;
  std::int64_t BytesDeletedLeft = 0;
  std::int64_t BytesDeletedRight = 0;
  std::int64_t BytesMovedLeft = 0;
  std::int64_t BytesMovedRight = 0;
  std::int32_t ErrorCount = 0;
  std::int32_t NoAccessCount = 0;

  void Clear() { *this = tSyncResults{}; }
  // One CR LF-ended line per counter that is not zero, in a fixed order ("Added On Right Side:
  // 3 (1.5MB)"); the error line only for a positive count. Empty when nothing changed.
  std::string SummaryText() const;
};

}  // namespace zezivov
