#pragma once
// The folder marks (SideFlags): for every folder entry, on which sides something at or below it
// changes, from the actions of the listed entries. Bit 0 the left side, bit 1 the right.
#include <cstdint>

#include "engine/scan/FileListEntry.h"

namespace zezivov {

class tSyncProfilePrep;

inline constexpr std::int32_t kSideLeft = 1;
inline constexpr std::int32_t kSideRight = 2;

// The marks a listed entry gives its own folder entry (Own) and its enclosing folders (Add).
std::int32_t OwnSides(const TFileListEntry& entry, bool moveFiles);
std::int32_t AddedSides(const TFileListEntry& entry, bool moveFiles);

// Sets SideFlags of every folder entry of the list, in one pass.
void MarkFolders(tSyncProfilePrep& profile);

}  // namespace zezivov
