#pragma once
// The filters of the review list: what the review window's radio groups and "To Delete:" box
// say, held as plain values so that every host (the desktop's review window, the terminal's
// preview and review) answers the row builder's queries the same way.
#include "settings/ProfileSettings.h"

namespace zezivov {

enum class StateFilter { kShowAll, kAffected, kLeftToRight, kRightToLeft, kUnaffected };
enum class ExistenceFilter { kShowAll, kOrphans, kDuplicates };
enum class MovedFilesFilter { kShow, kShowOnly, kDontShow };
enum class AdjustMovesSide { kLeft, kRight };
enum class DeleteBoxState { kUnchecked, kGrayed, kChecked };

struct ReviewFilters {
  StateFilter state = StateFilter::kShowAll;
  ExistenceFilter existence = ExistenceFilter::kShowAll;
  MovedFilesFilter movedFiles = MovedFilesFilter::kShow;
  AdjustMovesSide adjustMoves = AdjustMovesSide::kLeft;
  DeleteBoxState toDelete = DeleteBoxState::kUnchecked;

  // The filters a review window starts with for this profile: by its directions, and the
  // "To Delete:" box grayed for an exact mirror.
  static ReviewFilters ForProfile(const tProfileSettings& profile);

  bool FoldersMovedOnly() const { return movedFiles == MovedFilesFilter::kShowOnly; }
  bool FilesMovedOnly() const { return movedFiles == MovedFilesFilter::kShowOnly; }
  bool AdjustMovesOnLeft() const { return adjustMoves == AdjustMovesSide::kLeft; }
  bool ShowLeftToRight() const {
    return state == StateFilter::kShowAll || state == StateFilter::kAffected ||
           state == StateFilter::kLeftToRight;
  }
  bool ShowRightToLeft() const {
    return state != StateFilter::kLeftToRight && state != StateFilter::kUnaffected;
  }
  bool ShowMoves() const { return movedFiles != MovedFilesFilter::kDontShow; }
  bool ShowUnaffected() const {
    return state == StateFilter::kShowAll || state == StateFilter::kUnaffected;
  }
  bool DuplicatesOnly() const { return existence == ExistenceFilter::kDuplicates; }
  bool OrphansOnly() const { return existence == ExistenceFilter::kOrphans; }
  bool ShowDeletions() const { return toDelete != DeleteBoxState::kUnchecked; }
  bool DeletionsOnly() const { return toDelete == DeleteBoxState::kChecked; }
  bool UnaffectedOnly() const { return state == StateFilter::kUnaffected; }
};

}  // namespace zezivov
