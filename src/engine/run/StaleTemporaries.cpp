// Temporary files that interrupted copies left behind: the scan leaves them out of the lists;
// the copy phase removes those not changed for a day, so that a copy still writing one is safe.
#include <chrono>

#include "engine/SyncProfileRun.h"
#include "engine/run/LogLines.h"
#include "platform/FileHandle.h"
#include "platform/FileSystem.h"

namespace zezivov {

namespace {

constexpr auto kStaleAge = std::chrono::hours(24);

}  // namespace

void tSyncProfileRun::RemoveStaleTemporaries() {
  const auto now = WallClock ? WallClock() : std::chrono::system_clock::now();
  const std::int64_t nowNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  const std::int64_t ageNs = std::chrono::nanoseconds(kStaleAge).count();
  for (const std::string& path : ScanTemporaries) {
    // Looked at again now, the link itself and never its target: the scan was a while ago.
    platform::FileIdentity identity;
    if (platform::IdentityAtPath(path, identity) != platform::kOk) continue;
    if (nowNs - identity.lastChangeNs <= ageNs) continue;
    if (platform::DeleteFile(path) != platform::kOk) continue;
    WriteLogLine(DeleteLogLine(path));
    ++Driver.StaleTemporariesRemoved;
  }
}

}  // namespace zezivov
