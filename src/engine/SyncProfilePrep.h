#pragma once
// The file-list level of the profile class chain: it builds and compares the file lists and
// the review rows, and reaches the review window only through the host operations below (slots
// 5 to 30, in slot order). A window-bound or terminal host implements the abstract ones.
#include <string>

#include "engine/ProfileOwner.h"
#include "engine/ReviewFilters.h"
#include "settings/SyncProfileBase.h"

namespace zezivov {

struct TFileListEntry;

// The seven texts of one review row, in column order: row number, name, left date, left size,
// action, right date, right size.
struct ReviewRowCells {
  std::string cells[7];
};

class tSyncProfilePrep : public tSyncProfileBase {
 public:
  explicit tSyncProfilePrep(ProfileOwner* owner, const std::string& name = "");

  ProfileOwner* Owner() const { return owner_; }

  // 5: clears the per-run state of every level (the constructors initialise their own level
  // directly, never through this virtual call).
  virtual void Reset();
  // 6: one visible review row, rows numbered from 1. hint1 and hint2 are always 1.
  virtual void SetListRow(int row, const ReviewRowCells& cells, const TFileListEntry* entry,
                          int hint1, int hint2) = 0;
  // 7: just before the engine shows a message box in an attended run.
  virtual void PrepareForMessage() {}
  // 8: at the very end of the copy phase, after the progress dialog closed.
  virtual void RunFinished() {}
  // 9: stages of building the file lists: (1, 2), (2, 2), and (-2, 2) before a retry.
  virtual void ShowStage(int step, int total, const std::string& text);

  // 10 to 21: the review list's filters, answered from Filters, which the host keeps as its
  // review window (or the terminal's review) shows them.
  virtual bool FoldersMovedOnly() { return Filters.FoldersMovedOnly(); }
  virtual bool AdjustMovesOnLeft() { return Filters.AdjustMovesOnLeft(); }
  virtual bool ShowLeftToRight() { return Filters.ShowLeftToRight(); }
  virtual bool ShowRightToLeft() { return Filters.ShowRightToLeft(); }
  virtual bool ShowMoves() { return Filters.ShowMoves(); }
  virtual bool FilesMovedOnly() { return Filters.FilesMovedOnly(); }
  virtual bool ShowUnaffected() { return Filters.ShowUnaffected(); }
  virtual bool DuplicatesOnly() { return Filters.DuplicatesOnly(); }
  virtual bool OrphansOnly() { return Filters.OrphansOnly(); }
  virtual bool ShowDeletions() { return Filters.ShowDeletions(); }
  virtual bool DeletionsOnly() { return Filters.DeletionsOnly(); }
  virtual bool UnaffectedOnly() { return Filters.UnaffectedOnly(); }

  // 22 to 29: policy answers, the same for every host of this program.
  virtual bool CheckItemsPerSide() { return true; }
  virtual bool ShowPreviewProgress() { return false; }
  virtual bool KeepEmptyFolderRows() { return false; }
  virtual bool SkipNewFilesByDefault() { return false; }
  virtual int MaxWriteErrors() { return 3; }
  virtual int MaxErrorCount() { return 2147483647; }
  virtual bool MatchMovesForLeftOnly() { return true; }
  virtual bool MatchMovesForRightOnly() { return true; }
  // 30: the copying window exists and its cancel flag is set.
  virtual bool CancelRequested() = 0;

  // The engine's cancel test: its own sticky flag, the host's cancel, or the progress dialog's
  // Cancel button. A cancel once seen stays.
  bool IsCanceled();
  ReviewFilters Filters;
  bool Canceled() const { return canceled_; }
  void ClearCanceled() { canceled_ = false; }

 protected:
  // The file-list level's own per-run state, set by the constructor and by Reset.
  void ResetPrepState();

 private:
  ProfileOwner* owner_;
  bool canceled_ = false;
};

}  // namespace zezivov
