#include "engine/scan/UnreadAttributes.h"

#include <string>
#include <unordered_set>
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

// Reads the unread values of entry's sides whose hidden bit decides, until one side passes;
// true when the entry still passes the attribute filter.
bool ReadDecidingSides(const tSyncProfilePrep& profile, SideReaders& readers,
                       TFileListEntry& entry) {
  bool passes = false;
  for (const bool right : {false, true}) {
    if (passes || !(right ? entry.RightHiddenUnknown : entry.LeftHiddenUnknown)) continue;
    const std::string folder = JoinPath(right ? *entry.RightBase() : *entry.LeftBase(),
                                        *entry.SubPath());
    bool present = false;
    const std::optional<std::uint32_t> bits =
        (right ? readers.right : readers.left).Read(folder, entry.Name, present);
    (right ? entry.RightDosAttribute : entry.LeftDosAttribute) = present;
    (right ? entry.RightDosUnread : entry.LeftDosUnread) = false;
    const bool hidden = bits && (*bits & platform::kAttributeHidden) != 0;
    const bool isFolder = right ? entry.RightIsFolder : entry.LeftIsFolder;
    passes = profile.PassesAttributes(hidden ? std::uint32_t{platform::kAttributeHidden} : 0U,
                                      isFolder);
  }
  entry.LeftHiddenUnknown = entry.RightHiddenUnknown = false;
  return passes;
}

// Adds subPath ("/a/b") and every folder above it ("/a", "") to folders.
void AddWithFoldersAbove(const std::string& subPath, std::unordered_set<std::string>& folders) {
  std::string path = subPath;
  for (;;) {
    if (!folders.insert(path).second) return;  // and everything above it is there already
    if (path.empty()) return;
    path.erase(path.rfind(kPathDelim));
  }
}

}  // namespace

void ReadUnreadAttributes(tSyncProfilePrep& profile, bool everyEntry) {
  SideReaders readers;
  std::vector<TFileListEntry*>& order = profile.FileList.Order();
  // The folders that lost an item, and every folder above them: none of them was taken over
  // whole. By path, so that the list's order does not matter (a canceled sort leaves it as read).
  std::unordered_set<std::string> incomplete;
  size_t kept = 0;
  for (TFileListEntry* entry : order) {
    const bool decides = entry->LeftHiddenUnknown || entry->RightHiddenUnknown;
    if (decides && (everyEntry || !LeftAloneByDecisions(*entry)) &&
        !ReadDecidingSides(profile, readers, *entry)) {
      AddWithFoldersAbove(*entry->SubPath(), incomplete);
      --profile.EntryCount;
      continue;
    }
    order[kept++] = entry;
  }
  order.resize(kept);
  if (incomplete.empty()) return;
  for (TFileListEntry* entry : order) {
    if (!entry->LeftIsFolder && !entry->RightIsFolder) continue;
    const std::string path = *entry->SubPath() + kPathDelim + std::string(entry->Name.view());
    if (incomplete.count(path) != 0) entry->ScanIncomplete = true;
  }
}

}  // namespace zezivov
