#include "engine/decide/UnreadAttributes.h"

#include <vector>

#include "base/Path.h"
#include "engine/SyncProfilePrep.h"
#include "engine/decide/TimeComparison.h"
#include "platform/ItemInfo.h"
#include "platform/StoredAttributes.h"

namespace zezivov {

namespace {

// A pair that ResolveUndetermined leaves without an action whatever filters it.
bool LeftAloneByDecisions(const TFileListEntry& entry) {
  return entry.LeftExists && entry.RightExists && !entry.LeftIsFolder && !entry.RightIsFolder &&
         entry.LeftSize == entry.RightSize &&
         CompareFileTimes(entry.LeftTime, entry.RightTime) == 0;
}

struct SideReaders {
  platform::StoredAttributeReader left;
  platform::StoredAttributeReader right;
};

// Reads the unread values of entry's sides whose hidden bit decides; true when the entry still
// passes the attribute filter.
bool ReadDecidingSides(const tSyncProfilePrep& profile, SideReaders& readers,
                       TFileListEntry& entry) {
  bool passes = false;
  for (const bool right : {false, true}) {
    if (!(right ? entry.RightHiddenUnknown : entry.LeftHiddenUnknown)) continue;
    const std::string folder = JoinPath(right ? *entry.RightBase() : *entry.LeftBase(),
                                        *entry.SubPath());
    bool present = false;
    const std::optional<std::uint32_t> bits =
        (right ? readers.right : readers.left).Read(folder, entry.Name, present);
    (right ? entry.RightDosAttribute : entry.LeftDosAttribute) = present;
    (right ? entry.RightDosUnread : entry.LeftDosUnread) = false;
    const bool hidden = bits && (*bits & platform::kAttributeHidden) != 0;
    const bool isFolder = right ? entry.RightIsFolder : entry.LeftIsFolder;
    if (profile.PassesAttributes(hidden ? std::uint32_t{platform::kAttributeHidden} : 0U, isFolder)) {
      passes = true;
    }
  }
  entry.LeftHiddenUnknown = entry.RightHiddenUnknown = false;
  return passes;
}

}  // namespace

void ReadUnreadAttributes(tSyncProfilePrep& profile, bool everyEntry) {
  SideReaders readers;
  std::vector<TFileListEntry*>& order = profile.FileList.Order();
  // The folders above the entry at hand, by level: a folder that loses an item was not taken
  // over whole, nor was any folder above it.
  std::vector<TFileListEntry*> above;
  size_t kept = 0;
  for (TFileListEntry* entry : order) {
    const size_t level = static_cast<size_t>(entry->Level);
    if (above.size() > level) above.resize(level);
    const bool decides = entry->LeftHiddenUnknown || entry->RightHiddenUnknown;
    if (decides && (everyEntry || !LeftAloneByDecisions(*entry)) &&
        !ReadDecidingSides(profile, readers, *entry)) {
      for (TFileListEntry* folder : above) folder->ScanIncomplete = true;
      --profile.EntryCount;
      continue;
    }
    if (entry->LeftIsFolder || entry->RightIsFolder) above.push_back(entry);
    order[kept++] = entry;
  }
  order.resize(kept);
}

}  // namespace zezivov
