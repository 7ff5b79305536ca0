#pragma once
// The working state of one copy phase: what the run driver and its per-entry steps share while
// they walk the file list. One object per profile run, cleared at the start of every copy phase.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/AccessWait.h"
#include "engine/decide/ReviewCounters.h"
#include "engine/run/EmptiedFolders.h"
#include "engine/scan/FileListEntry.h"

namespace zezivov {

inline constexpr const char* kCalculatingText = "(calculating)";

struct tRunState {
  // The comparison's counters the run was planned with.
  ReviewCounters Planned;
  // The no-access box of the current pass, and the files met without access in it.
  std::vector<std::string> NoAccessList;
  std::vector<std::string> NoAccessFiles;
  // No-access files of the pass worth another pass (busy or locked, not denied).
  std::int32_t WaitableCount = 0;
  FolderRemovalList LeftFoldersToRemove;
  FolderRemovalList RightFoldersToRemove;
  std::int32_t FileNumber = 0;
  // 1.0 per entry done as planned, 0.5 per entry done with another action.
  double Progress = 0;
  std::int32_t ErrorsShown = 0;
  // Start of copying for the estimate; moved forward by the time spent waiting for access.
  TDateTime StartClock = 0;
  std::string EstimateNew = kCalculatingText;
  std::string EstimateOld = kCalculatingText;
  AccessWait Wait;
  // Removable-medium passes: 0 none, 1 to 4 (always 0 until removable media are supported).
  int PassState = 0;
  bool Removable = false;
  bool SharingSeen = false;
  std::int32_t SharingViolations = 0;
  bool TooManyErrors = false;
  std::string LastErrorText;
  // The current entry.
  std::int32_t EntryResult = -1;
  bool EntrySkipped = false;
  // The current entry was not copied for lack of space (the log tells it, the window does not).
  bool EntryLacksSpace = false;
  TCopyMode EffectiveMode = cmNot;
  // Entries whose last attempt failed (a later success takes them out).
  std::set<const TFileListEntry*> FailedEntries;
  // Temporary files the scan left out that are old enough to be removed, removed or not.
  std::int32_t StaleTemporariesRemoved = 0;
};

}  // namespace zezivov
