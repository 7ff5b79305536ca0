#pragma once
// What one review row adds to the counters above the list. The row builder and every change the
// review window makes go through this one routine, so that the counters always equal a count
// over the rows that remain: a change takes the row's contribution away, changes the entry, and
// adds it back.
#include <cstdint>
#include <string>

#include "engine/decide/ReviewCounters.h"
#include "engine/scan/FileListEntry.h"

namespace zezivov {

// Adds (delta +1) or removes (delta -1) the contribution of the row of entry: the row itself,
// a folder row or a file row with its shown bytes, and by the entry's CopyMode its action,
// copy, move and deletion figures. LargestCopySize only grows: a removal leaves it as it was.
void CountReviewRow(ReviewCounters& counters, const TFileListEntry& entry, int delta);

// The bytes a file row stands for: the size of the side that has one, else the mean of both.
std::int64_t ShownBytes(const TFileListEntry& entry);

}  // namespace zezivov

namespace zezivov {

// The counter labels above the review list: copies to the right, copies to the left, moves,
// deletions (count and size), and the files shown (count and approximate size, or "0").
struct ReviewCounterTexts {
  std::string toRight, toLeft, move, toDelete, shown;
};
ReviewCounterTexts CounterTexts(const ReviewCounters& counters);

}  // namespace zezivov
