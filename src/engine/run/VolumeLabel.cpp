// The label of the right side's volume, for the volume-label check before a run.
#include "engine/SyncProfileRun.h"
#include "platform/Volumes.h"

namespace zezivov {

std::string tSyncProfileRun::RightVolumeLabel() {
  platform::VolumeFacts facts;
  if (platform::QueryVolume(RightPath, facts) != platform::kOk) return "";
  return facts.label;
}

}  // namespace zezivov
