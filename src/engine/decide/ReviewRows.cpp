/*
 * Walks the profile's file list once, in order, to choose the review rows and fill RowMap,
 * FileNumbers and the counters. Each entry first gets the mirror rules applied; a folder gets its
 * row at once, while a file gets one only if the review filters let it through. A folder row is
 * taken back while it is still the last row and the filters reject it, deepest first, and its
 * count is undone. Rows run from 1 to RowCount, and RowMap gives each row's index in FileList.
 */
#include "engine/decide/ReviewRows.h"

#include <algorithm>

#include "engine/decide/ActionDecision.h"
#include "engine/decide/FileTimeTexts.h"
#include "engine/ProgressDialog.h"
#include "engine/decide/ReviewCells.h"
#include "engine/decide/ReviewCounting.h"
#include "engine/SyncProfileRun.h"
#include "platform/MessagePump.h"

namespace zezivov {

namespace {

// Holds the state of one walk; it refers to the profile's rows and counters directly, so Build
// overwrites whatever they held.
class RowBuilder {
 public:
  explicit RowBuilder(tSyncProfilePrep& profile)
      : p_(profile),
        rows_(profile.ReviewRows),
        c_(profile.ReviewRows.Counters),
        rules_(ReviewRules::Of(profile)) {}

  std::int32_t Build();

 private:
  void Visit(TFileListEntry& e, std::int32_t index);
  void ResetFoldersAbove(const TFileListEntry& e);
  void FolderRow(TFileListEntry& e, std::int32_t index, bool markedByMirror);
  bool FileRowHidden(const TFileListEntry& e, bool markedByMirror);
  bool HiddenByAction(TCopyMode mode);
  void FileRow(TFileListEntry& e, std::int32_t index);
  void Send(const TFileListEntry& e, int fileNumber);
  void Prune(std::int32_t level);
  bool FolderRejected(const TFileListEntry& f);
  std::int32_t AddRow(std::int32_t index, std::int32_t fileNumber);

  tSyncProfilePrep& p_;
  tReviewRows& rows_;
  ReviewCounters& c_;
  ReviewRules rules_;
  FileTimeTexts times_;
  std::vector<std::int32_t> rowOfLevel_;         // the last folder row of each level, 0: none
  std::vector<TFileListEntry*> foldersOnPath_;  // the folder entries above the current entry
  // -1 while no folder row is waiting to be pruned.
  std::int32_t lastFolderLevel_ = -1;
  // Number of the last row added; row 0 is never a real row.
  std::int32_t row_ = 0;
};

std::int32_t RowBuilder::Build() {
  c_ = ReviewCounters{};
  const size_t count = p_.FileList.size();
  // The maps grow with the rows: a run with little to do lists few of its entries.
  p_.RowMap.assign(count == 0 ? 0 : 1, 0);
  rows_.FileNumbers.assign(p_.RowMap.size(), 0);
  p_.RowCount = 0;
  if (count == 0) return 0;
  // MaxLevel is the scan's; a list built otherwise is measured, so no level falls outside.
  std::int32_t maxLevel = std::max<std::int32_t>(p_.MaxLevel, 0);
  for (const TFileListEntry* e : p_.FileList) maxLevel = std::max(maxLevel, e->Level);
  // Both per-level arrays need a slot for every level up to maxLevel, e.g. levels 0 to 3 need
  // four.
  rowOfLevel_.assign(static_cast<size_t>(maxLevel) + 1, 0);
  foldersOnPath_.assign(static_cast<size_t>(maxLevel) + 1, nullptr);
  platform::PumpMessages();
  ProgressDialog* progress = p_.ShowPreviewProgress() ? Progress() : nullptr;
  if (progress != nullptr) progress->StartProgress(static_cast<int>(count), false);
  for (size_t i = 0; i < count; ++i) {
    if (progress != nullptr) progress->SetProgressPosition(static_cast<int>(i));
    Visit(*p_.FileList[i], static_cast<std::int32_t>(i));
  }
  Prune(0);
  // Drops slots left past the last row by pruned folder rows, keeping the placeholder at 0.
  p_.RowMap.resize(static_cast<size_t>(row_) + 1);
  rows_.FileNumbers.resize(p_.RowMap.size());
  if (progress != nullptr) progress->FinishProgress();
  c_.RowCount = row_;
  p_.RowCount = row_;
  return row_;
}

void RowBuilder::Visit(TFileListEntry& e, std::int32_t index) {
  // Cleared first so that Listed reflects only this build; FolderRow and FileRow set it again.
  e.Listed = false;
  const bool marked = MarkMirrorDeletion(e, rules_);
  ApplyMirrorDirection(e, rules_);
  if (KeepsFoldersAbove(e)) ResetFoldersAbove(e);
  if (e.LeftIsFolder) {
    FolderRow(e, index, marked);
  } else if (!FileRowHidden(e, marked)) {
    FileRow(e, index);
  }
}

// R3 on the folder entries of E's path (also those whose rows were removed: a folder that keeps
// something is never deleted).
void RowBuilder::ResetFoldersAbove(const TFileListEntry& e) {
  // Only the levels above the entry count: an entry at level 2 resets the folders at levels 0 and
  // 1, and a negative level resets none.
  const auto depth = std::min<size_t>(static_cast<size_t>(std::max(e.Level, 0)),
                                      foldersOnPath_.size());
  for (size_t level = 0; level < depth; ++level) {
    TFileListEntry* folder = foldersOnPath_[level];
    if (folder != nullptr && folder->CopyMode == cmDelete) folder->CopyMode = cmNot;
  }
}

std::int32_t RowBuilder::AddRow(std::int32_t index, std::int32_t fileNumber) {
  ++row_;
  const auto row = static_cast<size_t>(row_);
  // row can only equal the size or lie below it, since row_ grows by one at a time and slots are
  // never removed during the walk.
  if (row == p_.RowMap.size()) {
    p_.RowMap.push_back(index);
    rows_.FileNumbers.push_back(fileNumber);
  } else {  // a place freed by a pruned folder row
    p_.RowMap[row] = index;
    rows_.FileNumbers[row] = fileNumber;
  }
  return row_;
}

void RowBuilder::FolderRow(TFileListEntry& e, std::int32_t index, bool markedByMirror) {
  const std::int32_t level = std::max<std::int32_t>(e.Level, 0);
  // Before a new folder is listed, earlier folder rows that are still last and rejected are
  // pruned.
  Prune(level);
  e.Listed = true;
  const std::int32_t row = AddRow(index, 0);
  DecideFolder(e, markedByMirror, rules_);
  CountReviewRow(c_, e, +1);
  lastFolderLevel_ = level;
  // Recorded so that Prune can find this row and ResetFoldersAbove this entry while later entries
  // lie below it.
  rowOfLevel_[static_cast<size_t>(level)] = row;
  foldersOnPath_[static_cast<size_t>(level)] = &e;
  Send(e, 0);
}

bool RowBuilder::HiddenByAction(TCopyMode mode) {
  switch (mode) {
    case cmLeftToRight:
    case cmCreateCopyRight: return !p_.ShowLeftToRight();
    case cmRightToLeft:
    case cmCreateCopyLeft: return !p_.ShowRightToLeft();
    // Creating copies on both sides hides only when both directions are hidden.
    case cmCreateBothCopies: return !p_.ShowRightToLeft() && !p_.ShowLeftToRight();
    case cmMove: return !p_.ShowMoves();
    // Conflicts and deletions are never hidden here; deletions are filtered earlier in
    // FileRowHidden.
    case cmConflict:
    case cmDelete: return false;
    // Every other mode counts as unaffected.
    default: return !p_.ShowUnaffected();
  }
}

bool RowBuilder::FileRowHidden(const TFileListEntry& e, bool markedByMirror) {
  const bool oneSided = ExistsOnOneSideOnly(e);
  // Duplicates Only hides one-sided entries, and Orphans Only hides entries on both sides.
  if (oneSided ? p_.DuplicatesOnly() : p_.OrphansOnly()) return true;
  const TCopyMode mode = e.CopyMode;
  if (mode == cmDelete) {
    if (!p_.ShowDeletions() || p_.UnaffectedOnly() || p_.FilesMovedOnly()) return true;
  } else if (p_.DeletionsOnly()) {
    return true;
  }
  // An entry the mirror marked passes the remaining filters.
  if (markedByMirror) return false;
  if (p_.FilesMovedOnly() && mode != cmMove) return true;
  // With moves adjusted on the left, only moves missing on the right pass, and the other way
  // round.
  if (mode == cmMove && p_.AdjustMovesOnLeft() != !e.RightExists) return true;
  if (mode == cmConflict || mode == cmDelete) platform::PumpMessages();
  return HiddenByAction(mode);
}

void RowBuilder::FileRow(TFileListEntry& e, std::int32_t index) {
  e.Listed = true;
  CountReviewRow(c_, e, +1);
  // Counted before AddRow, so the file number taken from c_.FileRows already reflects this entry.
  AddRow(index, c_.FileRows);
  Send(e, c_.FileRows);
}

void RowBuilder::Send(const TFileListEntry& e, int fileNumber) {
  // Cells go out only to hosts that keep list rows; RowMap records the row either way.
  if (p_.KeepsListRows()) p_.SetListRow(row_, EntryCells(e, fileNumber, times_), &e, 1, 1);
}

bool RowBuilder::FolderRejected(const TFileListEntry& f) {
  bool reject = p_.FoldersMovedOnly() && f.CopyMode != cmMove;
  // For a move, the side test replaces the moved-only rejection; the action and existence filters
  // are then checked only while nothing has rejected the folder yet.
  if (f.CopyMode == cmMove) reject = p_.AdjustMovesOnLeft() != !f.RightExists;
  if (!reject) reject = HiddenByAction(f.CopyMode);
  if (!reject) reject = ExistsOnOneSideOnly(f) ? p_.DuplicatesOnly() : p_.OrphansOnly();
  return reject;
}

// Removes folder rows that ended up with nothing below them and that the filters reject,
// deepest first.
void RowBuilder::Prune(std::int32_t level) {
  while (lastFolderLevel_ >= 0) {
    // With empty folder rows kept, only folders at the new folder's level or deeper are pruned;
    // the final Prune(0) still reaches every level.
    if (p_.KeepEmptyFolderRows() && lastFolderLevel_ < level) return;
    const std::int32_t folderRow = rowOfLevel_[static_cast<size_t>(lastFolderLevel_)];
    // A folder stops being prunable once any row follows it, and pruning stops at the first such
    // folder.
    if (folderRow <= 0 || folderRow != row_) return;
    TFileListEntry& f = *p_.FileList[static_cast<size_t>(p_.RowMap[static_cast<size_t>(row_)])];
    // A folder the filters accept, or one KeepMovedFolder keeps, ends the pruning and so protects
    // the folders above it too.
    if (!FolderRejected(f) || KeepMovedFolder(f, rules_)) return;
    f.Listed = false;
    rowOfLevel_[static_cast<size_t>(lastFolderLevel_)] = 0;
    --row_;
    --lastFolderLevel_;
    // Undoes the count FolderRow added; the freed slot is reused by the next AddRow.
    CountReviewRow(c_, f, -1);
  }
}

}  // namespace

std::int32_t BuildReviewRows(tSyncProfilePrep& profile) {
  return RowBuilder(profile).Build();
}

ReviewRowCells RowCells(const tSyncProfilePrep& profile, std::int32_t row,
                        FileTimeTexts& times) {
  const auto r = static_cast<size_t>(row);
  const TFileListEntry& e = *profile.FileList[static_cast<size_t>(profile.RowMap[r])];
  // FileNumbers gives the number the row was built with, 0 for a folder.
  return EntryCells(e, profile.ReviewRows.FileNumbers[r], times);
}

void ResendFolderRows(tSyncProfileRun& profile) {
  if (!profile.RefreshFolderRows() || !profile.KeepsListRows()) return;
  for (std::int32_t row = 1; row <= profile.RowCount; ++row) {
    const auto index = static_cast<size_t>(profile.RowMap[static_cast<size_t>(row)]);
    const TFileListEntry& e = *profile.FileList[index];
    // Only listed folders of level 0 are resent; deeper folders and files keep their cells.
    if (!e.Listed || !e.LeftIsFolder || e.Level != 0) continue;
    // Every cell but the name is sent default-constructed.
    ReviewRowCells cells;
    cells.cells[1] = FolderRowName(e);
    profile.SetListRow(row, cells, &e, 1, 1);
  }
}

}  // namespace zezivov
