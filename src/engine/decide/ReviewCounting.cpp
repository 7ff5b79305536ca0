/*
 * Keeps the review counters in step with the rows. One routine adds or removes a row's whole
 * contribution by the sign of delta, splitting it into copy, move and deletion parts chosen by
 * CopyMode; a second turns the finished counters into the label texts.
 */
#include "engine/decide/ReviewCounting.h"

#include <algorithm>

#include "engine/EntryTexts.h"
#include "engine/decide/ActionDecision.h"

namespace zezivov {

namespace {

void CountCopies(ReviewCounters& c, const TFileListEntry& e, int delta) {
  if (CopiesToRight(e.CopyMode)) {
    c.ToRightCount += delta;
    c.ToRightBytes += delta * e.LeftSize;
    // The space change on the target is the new size minus the one it replaces: copying a 500-byte
    // left file over a 200-byte right one adds 300 to RightSpaceDelta.
    c.RightSpaceDelta += delta * (e.LeftSize - e.RightSize);
    // Only an addition can raise the maximum, since a maximum cannot be undone by subtracting.
    if (delta > 0) c.LargestCopySize = std::max(c.LargestCopySize, e.LeftSize);
  }
  if (CopiesToLeft(e.CopyMode)) {
    c.ToLeftCount += delta;
    c.ToLeftBytes += delta * e.RightSize;
    c.LeftSpaceDelta += delta * (e.RightSize - e.LeftSize);
    if (delta > 0) c.LargestCopySize = std::max(c.LargestCopySize, e.RightSize);
  }
}

void CountMove(ReviewCounters& c, const TFileListEntry& e, int delta) {
  // A move is counted on the side that has the file.
  if (e.LeftExists) {
    c.MoveLeftCount += delta;
    c.MoveLeftBytes += delta * e.LeftSize;
  } else {
    c.MoveRightCount += delta;
    c.MoveRightBytes += delta * e.RightSize;
  }
}

void CountDeletion(ReviewCounters& c, const TFileListEntry& e, int delta) {
  if (e.LeftExists) {
    c.DeleteLeftCount += delta;
    c.DeleteLeftBytes += delta * e.LeftSize;
  }
  if (e.RightExists) {
    c.DeleteRightCount += delta;
    c.DeleteRightBytes += delta * e.RightSize;
  }
  if (e.LeftExists && e.RightExists) {
    // With files on both sides DeleteBytes takes their mean, as the shown size does: 100 and 300
    // bytes count as 200.
    c.DeleteBytes += delta * ((e.LeftSize + e.RightSize) / 2);
  } else {
    c.DeleteBytes += delta * (e.LeftExists ? e.LeftSize : e.RightSize);
  }
}

}  // namespace

std::int64_t ShownBytes(const TFileListEntry& e) {
  // A side of size zero is passed over: left 0 and right 50 give 50, while left 100 and right 300
  // give 200.
  if (e.RightSize == 0) return e.LeftSize;
  if (e.LeftSize == 0) return e.RightSize;
  return (e.LeftSize + e.RightSize) / 2;
}

void CountReviewRow(ReviewCounters& c, const TFileListEntry& e, int delta) {
  c.RowCount += delta;
  if (e.LeftIsFolder) {
    c.FolderRows += delta;
    return;
  }
  c.FileRows += delta;
  c.ListedBytes += delta * ShownBytes(e);
  // Undetermined rows count as doing nothing, like cmNot.
  if (e.CopyMode != cmNot && e.CopyMode != cmUndetermined) c.ActionCount += delta;
  CountCopies(c, e, delta);
  if (e.CopyMode == cmMove) CountMove(c, e, delta);
  if (e.CopyMode == cmDelete) CountDeletion(c, e, delta);
}

}  // namespace zezivov

namespace zezivov {

namespace {

std::string CountWithSize(std::int64_t count, std::int64_t bytes) {
  return std::to_string(count) + " (" + SizeText(bytes) + ")";
}

}  // namespace

ReviewCounterTexts CounterTexts(const ReviewCounters& c) {
  ReviewCounterTexts texts;
  texts.toRight = CountWithSize(c.ToRightCount, c.ToRightBytes);
  texts.toLeft = CountWithSize(c.ToLeftCount, c.ToLeftBytes);
  texts.move = CountWithSize(std::int64_t{c.MoveLeftCount} + c.MoveRightCount,
                             c.MoveLeftBytes + c.MoveRightBytes);
  texts.toDelete = CountWithSize(std::int64_t{c.DeleteLeftCount} + c.DeleteRightCount,
                                 c.DeleteBytes);
  // The size of the shown files is marked as approximate with "~"; with no file rows the label is
  // just "0".
  texts.shown = c.FileRows > 0 ? std::to_string(c.FileRows) + " (~" +
                                     ShortSizeText("", c.ListedBytes) + ")"
                               : "0";
  return texts;
}

}  // namespace zezivov
