#pragma once
// What the review window does to the rows, the entries and the counters when the user changes
// actions, removes rows, or deletes and renames files on the spot. Every change goes through
// CountReviewRow (take the row's contribution away, change the entry, add it back), so the
// counters the run reads never drift from the rows that remain. The window only draws and asks;
// it keeps no state per row.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/decide/ReviewRows.h"

namespace zezivov {

class FileTimeTexts;
class tSyncProfileRun;

inline constexpr const char* kDeletedMark = "(deleted)";
inline constexpr const char* kRenamedMark = "(renamed)";

// Which sides a "Delete Now" or "Rename Now" item acts on.
enum class ReviewSides { kBoth, kLeft, kRight };

// The menu items' states for a selection (rows first to last).
struct ReviewMenuState {
  bool valid = false;  // a selection the handlers act on
  std::string title;
  bool selectAllEnabled = false;
  bool clearSelectionEnabled = false;
  bool rowItemsEnabled = false;  // the selection helpers, the removals and the revert
  bool toLeftEnabled = false, toLeftChecked = false;
  bool toRightEnabled = false, toRightChecked = false;
  bool moveEnabled = false, moveChecked = false;
  std::string moveCaption = "&Move to Folder";
  bool deleteEnabled = false, deleteChecked = false;
  bool leaveAloneEnabled = false, leaveAloneChecked = false;
  std::string deleteNowCaption = "Delete &Now (1 file)";
  bool deleteNowEnabled = false, deleteLeftEnabled = false, deleteRightEnabled = false;
  std::string renameNowCaption = "Rename Now (1 file)";
  bool renameNowEnabled = false, renameLeftEnabled = false, renameRightEnabled = false;
};

class ReviewEditor {
 public:
  // Acts on the profile's last build of its rows (ReviewRows).
  explicit ReviewEditor(tSyncProfileRun& profile);

  std::int32_t RowCount() const;
  const ReviewCounters& Counters() const { return rows_.Counters; }
  // Rows 1 to RowCount; the last row must map to an entry.
  bool ValidSelection(std::int32_t first, std::int32_t last) const;
  TFileListEntry& EntryOfRow(std::int32_t row) const;
  // The row's cells with the marks of files deleted or renamed on the spot.
  ReviewRowCells Cells(std::int32_t row, FileTimeTexts& times) const;
  // A new build of the rows: the marks belong to the old rows.
  void RowsRebuilt() { marks_.clear(); }

  // The menu for rows first to last (previousTitle stays when the selection is not valid).
  ReviewMenuState MenuState(std::int32_t first, std::int32_t last,
                            const std::string& previousTitle) const;

  // The action items: every row gets mode (its counters moved with it).
  void SetAction(std::int32_t first, std::int32_t last, TCopyMode mode);
  void RevertToDefault(std::int32_t first, std::int32_t last);
  // "Remo&ve From List": the entries do nothing in the run and their rows go.
  void RemoveRows(std::int32_t first, std::int32_t last);
  // "Remove From List All Files With This Extension...": asks whether to store the exclusions,
  // removes the rows of every file with one of the selected rows' extensions (any case) in one
  // pass, and stores each extension that a mask can hold once. False when canceled.
  bool RemoveExtensions(std::int32_t first, std::int32_t last);
  // "Delete Now" and "Rename Now": ask per row, act, and tell how many files were done.
  int DeleteNow(std::int32_t first, std::int32_t last, ReviewSides sides);
  int RenameNow(std::int32_t first, std::int32_t last, ReviewSides sides);

  // The selection helpers: the range the selection grows to from row.
  std::pair<std::int32_t, std::int32_t> FolderFilesRange(std::int32_t row) const;
  std::pair<std::int32_t, std::int32_t> SubtreeRange(std::int32_t row) const;

 private:
  struct SideMarks {
    const char* left = nullptr;
    const char* right = nullptr;
  };
  void ChangeRow(std::int32_t row, const std::function<void(TFileListEntry&)>& change);
  void KeepRows(const std::function<bool(std::int32_t)>& keep);
  void DropEntry(TFileListEntry& e);
  void GoneOnSide(std::int32_t row, bool left, const char* mark);
  std::string SideText(bool left, bool right) const;
  std::string PathOnSide(const TFileListEntry& e, bool left, const std::string& name) const;
  std::string RenameRefusal(const TFileListEntry& e, const std::string& name) const;
  bool NameTakenInList(const TFileListEntry& e, const std::string& name) const;
  void RenameRow(std::int32_t row, bool left, bool right, const std::string& name, int& done);
  void StoreExclusions(const std::vector<std::string>& extensions);
  std::string SelectionFolder(std::int32_t row) const;

  tSyncProfileRun& profile_;
  tReviewRows& rows_;
  std::unordered_map<std::int32_t, SideMarks> marks_;  // by entry index
};

// The extension of a file name with its dot ("" when it has none).
std::string NameExtension(const std::string& name);
// An extension that a mask "*" + extension in a mask list stands for exactly.
bool ExtensionStorable(const std::string& extension);
// masks with "*" + extension appended ("(none)" and "" count as empty); masks as they were
// when it is there already.
std::string AppendExclusion(const std::string& masks, const std::string& extension);

}  // namespace zezivov
