#pragma once
// Moved files: a file that exists on one side only at one place and on the other side only at
// another place, with the same name, size and time, was moved. Both entries become a pair of
// moves (cmMove), each pointing at the other's folder (PartnerPath), so that the run moves the
// file on the side that still has it at the old place instead of copying it again.
#include <cstdint>

namespace zezivov {

class tSyncProfilePrep;
struct TFileListEntry;

inline constexpr const char* kLookingForMovedFiles = "Looking For Moved Files";

// Whether the profile looks for moved files at all (DetectMoved, and MovedFilesMode not 3).
bool MoveDetectionWanted(const tSyncProfilePrep& profile);

// Makes a and b a pair of moves.
void PairAsMove(TFileListEntry& a, TFileListEntry& b);

// Finds the pairs over the whole list, in list order: each entry in turn takes the first
// partner in list order that is still free. Does nothing unless MoveDetectionWanted, or when
// one side listed no items. Under the progress dialog ("Skip" ends the search and keeps the pairs
// found so far). Returns the number of pairs made.
std::int32_t DetectMoves(tSyncProfilePrep& profile);

}  // namespace zezivov
