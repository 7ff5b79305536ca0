/*
 * Derives a review window's starting filters from the profile: its two direction flags pick the
 * state filter and the side that moves are adjusted on, and an exact mirror grays the To Delete
 * box.
 */
#include "engine/decide/ReviewFilters.h"

namespace zezivov {

ReviewFilters ReviewFilters::ForProfile(const tProfileSettings& profile) {
  ReviewFilters filters;
  filters.toDelete = profile.ExactMirror ? DeleteBoxState::kGrayed : DeleteBoxState::kUnchecked;
  if (profile.LeftToRight && profile.RightToLeft) {
    filters.state = StateFilter::kAffected;
  } else if (profile.LeftToRight) {
    filters.state = StateFilter::kLeftToRight;
    filters.adjustMoves = AdjustMovesSide::kRight;
  } else if (profile.RightToLeft) {
    filters.state = StateFilter::kRightToLeft;
    filters.adjustMoves = AdjustMovesSide::kLeft;
  } else {
    filters.state = StateFilter::kShowAll;
    filters.adjustMoves = AdjustMovesSide::kLeft;
  }
  return filters;
}

}  // namespace zezivov
