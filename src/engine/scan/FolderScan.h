#pragma once
// The folder scan of one list building: it reads the two sides of a folder pair folder by
// folder, merges each pair of listings by name into entries with their initial action, and
// descends into subfolders. A folder that cannot be read on a side stays out of the list
// together with everything below it, and it and every folder above it are marked incomplete;
// so does a known mount point with nothing mounted on it. A name that a FIFO, socket or device
// node holds on either side is a conflict, and such an item alone is left out.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scan/FileListEntry.h"
#include "engine/scan/FolderPrefetch.h"
#include "engine/scan/FoundItem.h"
#include "engine/scan/ItemSelection.h"
#include "engine/scan/RightListingCache.h"
#include "platform/FolderListing.h"

namespace zezivov {

class tSyncProfilePrep;

struct ScanOptions {
  bool includeSubfolders = false;
  bool itemsApply = false;
  bool unattended = false;
  bool retryAllowed = false;
  bool automatic = false;  // right listings may come from and go to the cache
};


enum class Side { kLeft, kRight };

// What one side of a folder gave.
struct SideListing {
  SharedListing listing;      // sorted by CompareFoundNames; empty when the side has no folder
  bool fromCache = false;
  bool incomplete = false;    // items were left out
  bool failed = false;        // the folder could not be read
};

class FolderScan {
 public:
  FolderScan(tSyncProfilePrep& profile, const ScanOptions& options);

  // Scans the pair (leftBase, rightBase) from its base folders down; false when a base folder
  // cannot be reached (PathAccessFailed is set then).
  bool ScanBases(const std::string& leftBase, const std::string& rightBase);

 private:
  struct Folder {
    SharedText subPath;
    SharedText foldedSubPath;
    SharedPlace place;  // shared by the folder's entries
    std::int32_t level = 0;
    bool noActions = false;
    bool onLeft = true;
    bool onRight = true;
  };

  void ScanFolderPair(const Folder& folder, bool& incomplete,
                      std::optional<std::vector<platform::FolderItem>> leftRead,
                      std::optional<std::vector<platform::FolderItem>> rightRead);
  bool ReadBothSides(const Folder& folder, SideListing& left, SideListing& right,
                     std::optional<std::vector<platform::FolderItem>>& leftRead,
                     std::optional<std::vector<platform::FolderItem>>& rightRead);
  // One side of folder as read: the base folder's read, else the prefetched read or one made
  // here; nullopt leaves the reading to ListFolder.
  std::optional<PreparedRead> TakeRead(const Folder& folder, Side side,
                                       std::optional<std::vector<platform::FolderItem>>& read);
  // Queues the reads of the subfolders that ScanSubfolders will descend into, in its order.
  void QueueSubfolders(const Folder& folder, size_t first, size_t last);
  // The entry at index is a folder that ScanSubfolders descends into (when not canceled).
  bool Descends(const TFileListEntry& entry) const;
  void ScanSubfolders(const Folder& folder, size_t first, size_t last, bool& incomplete);
  // Keeps the files of listing and of every folder below it as unpaired files of side.
  void KeepUnpaired(Side side, const std::string& subPath, const FolderListing& listing);
  void Merge(const Folder& folder, const FolderListing& left, const FolderListing& right,
             bool& incomplete);
  TFileListEntry NewEntry(const Folder& folder) const;
  // Which stored attributes a listing of folder reads.
  platform::DosAttributeReads ReadsFor(const Folder& folder) const;
  // item passes the attribute filter whatever its unread stored value holds.
  bool PassesWhateverIsStored(const FoundItem& item) const;
  bool TakeOneSided(TFileListEntry& entry, const FoundItem& item, bool right,
                    bool noActions) const;
  bool TakeBoth(TFileListEntry& entry, const FoundItem& left, const FoundItem& right,
                bool noActions) const;
  const std::string& MergeName(const FoundItem& item) const;
  void ShowAttention() const;

  // Reading (FolderRead.cpp).
  // kept: the right listing kept for folderPath, used instead of reading the folder.
  // read: the folder as read already (a failed read is recorded here).
  SideListing ListFolder(const std::string& folderPath, const std::string& subPath, Side side,
                         const CachedListing* kept, std::optional<PreparedRead> read);
  bool CheckBase(Side side, const std::string& base,
                 std::optional<std::vector<platform::FolderItem>>& read);
  platform::ErrorCode ReachBase(const std::string& base, const std::string& root,
                                std::vector<platform::FolderItem>& items, bool& askable) const;
  // The local folder a base folder is read at: a network share's mount, else the base itself.
  static std::string LocalRoot(const std::string& base);
  // subPath: folderPath relative to its base folder ("" or "/docs").
  // Lists the items of read that pass, in read's name order where it has one.
  void FilterItems(const std::string& folderPath, const std::string& subPath, PreparedRead& read,
                   FolderListing& listing, bool& incomplete);
  // Whether item is listed; records what a left-out item leaves behind.
  bool Admits(const std::string& folderPath, const platform::FolderItem& item, bool& incomplete);
  bool IsTrashOfMountRoot(const std::string& folderPath);
  bool IsUnmounted(Side side, const std::string& subPath) const;
  void ProbeCase(const std::string& folderPath, Side side, const FolderListing& listing);
  void RecordFailure(Side side, const std::string& path, platform::ErrorCode code,
                     const std::string& text);
  void RecordFailure(Side side, const std::string& path, platform::ErrorCode code);
  // The known mount points below a side's base folder that nothing is mounted on.
  std::unordered_set<std::string> UnmountedBelow(const std::string& root) const;
  // subPath of that side is such a mount point: recorded as a folder that could not be read.
  bool NotMounted(Side side, const std::string& subPath, SideListing& listing);
  bool Canceled();
  // The right listing of folderPath kept by an earlier automatic run, or nullptr.
  const CachedListing* KeptRightListing(const std::string& folderPath) const;
  std::string FolderPath(Side side, const std::string& subPath) const;

  tSyncProfilePrep& profile_;
  ScanOptions options_;
  ItemSelector selector_;
  platform::DosAttributeReads attributeReads_;  // which stored attributes the listings read
  SharedText leftBase_;
  SharedText rightBase_;
  std::string leftRoot_;  // the folder the left base is read at
  std::string rightRoot_;
  // Below each base: the subPaths ("/media/usb") of known mount points with nothing mounted on
  // them. Their folders are those of the file system beneath, never the volume's contents.
  std::unordered_set<std::string> leftUnmounted_;
  std::unordered_set<std::string> rightUnmounted_;
  std::optional<bool> mountRoot_;  // the folder being filtered is a mount's root
  FolderPrefetch prefetch_;        // both sides of the folders ahead of the scan
};

}  // namespace zezivov
