#pragma once
// The deciding half of a run's preparation, shared by the run and by a preview: the file lists
// of both sides, the resolution of files found on both, the moved files, the review rows and the
// folder marks.
#include "engine/decide/ReviewRows.h"

namespace zezivov {

class tSyncProfileRun;

struct DecisionOptions {
  bool unattended = false;    // nobody is asked anything while the lists are built
  bool retryAllowed = true;   // a failed list building waits and tries once more (RetryListBuild)
  bool hasWindow = false;     // "Skip" in the moved-file search must not cancel what follows
};

// The profile's base folder items take part in the scan (SelectBaseFolderItems with items given).
bool ItemsApply(const tSyncProfileBase& profile);

enum class DecisionOutcome {
  kDecided,      // rows and counters are ready
  kListsFailed,  // the lists could not be built (LastResult and ScanFailures tell why)
  kCanceled,
};

// Builds the lists and decides every entry's action; the rows go to the host through SetListRow
// and their counters to profile.ReviewRows.
// A malformed mask throws MaskError out of the list building.
DecisionOutcome DecideActions(tSyncProfileRun& profile, const DecisionOptions& options);

// The decisions on lists already built (everything after the list building).
DecisionOutcome DecideOnLists(tSyncProfileRun& profile, bool hasWindow);

}  // namespace zezivov
