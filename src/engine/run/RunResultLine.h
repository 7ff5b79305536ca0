#pragma once
// The one-line result of a copy phase (the profile's LastResult) and the outcome that callers
// act on; the outcome is built from the same facts, never read back from the text.
#include <cstdint>
#include <string>

#include "engine/run/SyncResults.h"
#include "settings/RunOutcome.h"

namespace zezivov {

struct tCopyPhaseFacts {
  std::int32_t PlannedCopies = 0;   // copies in both directions the comparison planned
  std::string ResultNote;           // the copy engine's note ("writing problems (full?)")
  std::int32_t FailedEntries = 0;   // entries whose last attempt failed
  std::int32_t UnreadFolders = 0;   // folders the scan could not read
  bool Canceled = false;
};

// "12 copied"; "INCOMPLETE: 10 copied of 12, writing problems (full?)"; "3 copied, 2 moved,
// 5 deleted"; then ", N failed", ", N folders not read" and ", canceled" when they apply.
std::string CopyPhaseResultLine(const tSyncResults& results, const tCopyPhaseFacts& facts);

// Canceled first; then any failed entry or unread folder; else done.
RunOutcome CopyPhaseOutcome(const tCopyPhaseFacts& facts);

}  // namespace zezivov
