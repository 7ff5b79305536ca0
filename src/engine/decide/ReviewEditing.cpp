/*
 * Edits the review rows in place on the profile's own state: RowMap maps rows 1 to RowCount to
 * indexes in FileList, FileNumbers holds each row's number, and the counters live in ReviewRows.
 * Every change to an entry goes through ChangeRow, which removes the row's contribution, applies
 * the change and adds the contribution back. Removals go through KeepRows, which takes away each
 * dropped entry's contribution and compacts the map in one pass. Marks of files deleted or renamed
 * on the spot are kept by entry index and laid over the cells when they are drawn.
 */
#include "engine/decide/ReviewEditing.h"

#include "engine/decide/ReviewCells.h"
#include "engine/decide/ReviewCounting.h"
#include "engine/SyncProfileRun.h"

namespace zezivov {

ReviewEditor::ReviewEditor(tSyncProfileRun& profile)
    : profile_(profile), rows_(profile.ReviewRows) {}

std::int32_t ReviewEditor::RowCount() const { return profile_.RowCount; }

// Rows count from 1, so RowMap has RowCount + 1 slots; only the last row's entry index is checked
// against FileList.
bool ReviewEditor::ValidSelection(std::int32_t first, std::int32_t last) const {
  if (first < 1 || last < first || last > profile_.RowCount) return false;
  const auto index = static_cast<size_t>(profile_.RowMap[static_cast<size_t>(last)]);
  return index < profile_.FileList.size();
}

TFileListEntry& ReviewEditor::EntryOfRow(std::int32_t row) const {
  return *profile_.FileList[static_cast<size_t>(profile_.RowMap[static_cast<size_t>(row)])];
}

ReviewRowCells ReviewEditor::Cells(std::int32_t row, FileTimeTexts& times) const {
  ReviewRowCells cells = RowCells(profile_, row, times);
  const auto mark = marks_.find(profile_.RowMap[static_cast<size_t>(row)]);
  if (mark == marks_.end()) return cells;
  // A mark such as "(deleted)" replaces that side's date cell and empties its size cell.
  if (mark->second.left != nullptr) {
    cells.cells[2] = mark->second.left;
    cells.cells[3].clear();
  }
  if (mark->second.right != nullptr) {
    cells.cells[5] = mark->second.right;
    cells.cells[6].clear();
  }
  return cells;
}

void ReviewEditor::ChangeRow(std::int32_t row,
                             const std::function<void(TFileListEntry&)>& change) {
  TFileListEntry& e = EntryOfRow(row);
  CountReviewRow(rows_.Counters, e, -1);
  change(e);
  CountReviewRow(rows_.Counters, e, +1);
}

void ReviewEditor::SetAction(std::int32_t first, std::int32_t last, TCopyMode mode) {
  if (!ValidSelection(first, last)) return;
  for (std::int32_t row = first; row <= last; ++row) {
    ChangeRow(row, [mode](TFileListEntry& e) { e.CopyMode = mode; });
  }
}

void ReviewEditor::RevertToDefault(std::int32_t first, std::int32_t last) {
  if (!ValidSelection(first, last)) return;
  for (std::int32_t row = first; row <= last; ++row) {
    ChangeRow(row, [](TFileListEntry& e) { e.CopyMode = e.DefaultMode; });
  }
}

// The entry stays in FileList, but with both modes cmNot and Listed false it does nothing, and its
// contribution is taken away without being added back.
void ReviewEditor::DropEntry(TFileListEntry& e) {
  CountReviewRow(rows_.Counters, e, -1);
  e.CopyMode = cmNot;
  e.DefaultMode = cmNot;
  // The run carries out listed entries only.
  e.Listed = false;
}

// One pass over the rows: the kept ones move up, the others are dropped.
void ReviewEditor::KeepRows(const std::function<bool(std::int32_t)>& keep) {
  std::vector<std::int32_t>& map = profile_.RowMap;
  std::vector<std::int32_t>& numbers = rows_.FileNumbers;
  std::int32_t kept = 0;
  // kept never passes row, so each slot is copied down before it could be read again: with rows 1,
  // 2 and 3 and row 2 dropped, rows 1 and 3 end up in slots 1 and 2.
  for (std::int32_t row = 1; row <= profile_.RowCount; ++row) {
    const auto r = static_cast<size_t>(row);
    if (!keep(row)) {
      DropEntry(EntryOfRow(row));
      continue;
    }
    ++kept;
    map[static_cast<size_t>(kept)] = map[r];
    numbers[static_cast<size_t>(kept)] = numbers[r];
  }
  profile_.RowCount = kept;
  map.resize(static_cast<size_t>(kept) + 1);
  numbers.resize(static_cast<size_t>(kept) + 1);
}

void ReviewEditor::RemoveRows(std::int32_t first, std::int32_t last) {
  if (!ValidSelection(first, last)) return;
  KeepRows([first, last](std::int32_t row) { return row < first || row > last; });
}

std::string ReviewEditor::SelectionFolder(std::int32_t row) const {
  const TFileListEntry& e = EntryOfRow(row);
  if (!e.LeftIsFolder) return e.SubPath().str();
  return e.SubPath().str() + "/" + e.Name;
}

std::pair<std::int32_t, std::int32_t> ReviewEditor::FolderFilesRange(std::int32_t row) const {
  if (!ValidSelection(row, row)) return {row, row};
  const std::string folder = SelectionFolder(row);
  // Rows belong to the folder when they are files whose SubPath equals the folder's path; the
  // range grows both ways over neighbouring such rows only.
  auto inFolder = [&](std::int32_t r) {
    const TFileListEntry& e = EntryOfRow(r);
    return !e.LeftIsFolder && e.SubPath().str() == folder;
  };
  std::int32_t first = row;
  std::int32_t last = row;
  while (first > 1 && inFolder(first - 1)) --first;
  while (last < profile_.RowCount && inFolder(last + 1)) ++last;
  return {first, last};
}

std::pair<std::int32_t, std::int32_t> ReviewEditor::SubtreeRange(std::int32_t row) const {
  if (!ValidSelection(row, row)) return {row, row};
  const std::string folder = SelectionFolder(row);
  // Any row whose SubPath begins with the folder's path counts as below it, at any depth.
  auto below = [&](std::int32_t r) { return EntryOfRow(r).SubPath().str().starts_with(folder); };
  std::int32_t first = row;
  std::int32_t last = row;
  while (first > 1 && below(first - 1)) --first;
  // The folder's own row, above its contents.
  if (first > 1) {
    const TFileListEntry& above = EntryOfRow(first - 1);
    if (above.LeftIsFolder && above.SubPath().str() + "/" + above.Name == folder) --first;
  }
  while (last < profile_.RowCount && below(last + 1)) ++last;
  return {first, last};
}

// The last dot decides: "a.tar.gz" gives ".gz" and "README" gives "".
std::string NameExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace zezivov
