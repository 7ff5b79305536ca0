// Reading one side of a folder: the base-folder checks, the listing with its filters, the
// case-sensitivity probe, and the folders the scan creates.
#include "base/Path.h"
#include "base/TemporaryNames.h"
#include "base/Text.h"
#include "engine/EntryTexts.h"
#include "engine/scan/FileList.h"
#include "engine/scan/FolderScan.h"
#include "engine/QuestionRoutines.h"
#include "engine/scan/SortList.h"
#include "engine/SyncProfilePrep.h"
#include "platform/FileSystem.h"
#include "platform/Volumes.h"

namespace zezivov {

namespace {

using platform::ErrorCode;
using platform::kOk;

// ".Trash" and ".Trash-<uid>", the trash folders of a mount's root.
bool IsTrashName(const std::string& name) {
  if (name == ".Trash") return true;
  constexpr std::string_view prefix = ".Trash-";
  if (name.size() <= prefix.size() || !name.starts_with(prefix)) return false;
  return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// The name with its ASCII letters upper-cased, or lower-cased when none is small.
std::string OtherCaseSpelling(std::string name) {
  const bool hasSmall = name.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
  for (char& c : name) {
    if (hasSmall && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!hasSmall && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

bool HasAsciiLetter(const std::string& name) {
  for (char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  }
  return false;
}

// A folder, or a link leading to one, can be entered.
bool CanEnter(const std::string& path) {
  platform::ItemInfo info;
  if (platform::GetItemInfo(path, info) != kOk) return false;
  if (info.IsFolder()) return true;
  std::vector<platform::FolderItem> items;
  return info.IsLink() && platform::ListFolder(path, items, platform::FinalLink::kFollow) == kOk;
}

}  // namespace

std::string FolderScan::LocalRoot(const std::string& base) {
  std::string local;
  if (platform::IsNetworkPath(base) && platform::ResolveNetworkPath(base, local) == kOk) {
    return local;
  }
  return base;
}

bool FolderScan::CheckBase(Side side, const std::string& base,
                           std::optional<std::vector<platform::FolderItem>>& read) {
  const bool right = side == Side::kRight;
  if (right && KeptRightListing(FolderPath(Side::kRight, "")) != nullptr) {
    return true;  // this profile's listing of the right base folder itself is kept
  }
  const std::string prefix = right ? "Cannot access right path: " : "Cannot access left path: ";
  std::vector<platform::FolderItem> items;
  bool askable = true;
  const std::string& root = right ? rightRoot_ : leftRoot_;
  ErrorCode code = ReachBase(base, root, items, askable);
  bool asked = false;
  if (code != kOk && askable && !options_.unattended) {
    profile_.PrepareForMessage();
    asked = true;
    if (AskYesNo(prefix + base + ". " + "Should I try to create the folder?", true, false)) {
      std::int32_t created = 0;
      profile_.CreateFolder(root, created);
      code = ReachBase(base, root, items, askable);
    }
  }
  if (code == kOk) {
    read = std::move(items);
    return true;
  }
  profile_.PrepareForMessage();
  const bool retryFollows =
      options_.retryAllowed && profile_.RetryListBuild && profile_.RetrySeconds >= 1;
  if (!options_.unattended && (asked || !retryFollows)) ShowWarning(prefix + base);
  profile_.StoreLastResult({right ? ScanResult::kRightPathUnreachable
                                  : ScanResult::kLeftPathUnreachable,
                            base});
  profile_.PathAccessFailed = true;
  return false;
}

ErrorCode FolderScan::ReachBase(const std::string& base, const std::string& root,
                                std::vector<platform::FolderItem>& items, bool& askable) const {
  askable = false;
  // A relative path (a hand-edited INI, "D:\data" from another system) is never resolved
  // against the current folder.
  if (!IsAbsolutePath(base)) return platform::kPathNotFound;
  if (platform::IsNetworkPath(base) && root == base) return platform::kBadNetPath;
  // A known mount point that is not mounted holds the folder of the root file system below
  // it: never list it as the side's contents, never create anything there. Only the mount
  // matters here: the device's facts would cost time a slow disk may not give within the bound.
  platform::MountState mount;
  const ErrorCode volume = platform::QueryMountPoint(root, mount);
  if (volume == platform::kNotReady || volume == platform::kBadNetPath ||
      volume == platform::kUnexpectedNetError) {
    return volume;
  }
  askable = true;
  return platform::ListFolder(root, items, platform::FinalLink::kFollow, attributeReads_);
}

SideListing FolderScan::ListFolder(const std::string& folderPath, const std::string& subPath,
                                   Side side, const CachedListing* kept,
                                   std::optional<PreparedRead> read) {
  SideListing out;
  if (kept != nullptr) {
    out.listing = kept->listing;
    out.fromCache = true;
    out.incomplete = kept->incomplete;
    return out;
  }
  PreparedRead items;
  if (read) {
    items = std::move(*read);
  } else {
    items.code =
        platform::ListFolder(folderPath, items.items, platform::FinalLink::kRefuse, attributeReads_);
  }
  if (items.code != kOk) {
    RecordFailure(side, folderPath, items.code);
    out.failed = true;
    return out;
  }
  auto listing = std::make_shared<FolderListing>();
  FilterItems(folderPath, subPath, items, *listing, out.incomplete);
  // A read sorted ahead in the order that still holds needs no second sort.
  bool sorted = true;
  if (!items.ordered || items.caseSensitive != profile_.CaseSensitiveNames) {
    sorted = SortList(*listing, FoundNameOrder{profile_.CaseSensitiveNames},
                      [this] { return Canceled(); });
  }
  if (sorted) ProbeCase(folderPath, side, *listing);
  out.listing = std::move(listing);
  return out;
}

void FolderScan::FilterItems(const std::string& folderPath, const std::string& subPath,
                             PreparedRead& read, FolderListing& listing, bool& incomplete) {
  // Items are relative to the base folders; folderPath may lie at a share's mount point or
  // below the other side's base, where no base prefix of the profile fits it.
  if (options_.itemsApply) selector_.PrepareRelativeFolder(subPath);
  mountRoot_.reset();
  std::vector<platform::FolderItem>& items = read.items;
  listing.reserve(items.size());
  const auto take = [&listing](platform::FolderItem& item, std::string* folded) {
    const platform::ItemInfo& info = item.info;
    const bool isFolder = info.IsFolder();
    FoundItem found;
    found.Name = std::move(item.name);
    if (folded != nullptr) {
      found.Folded = std::move(*folded);
    } else {
      FoldItemName(found);
    }
    found.Attributes = info.attributes;
    found.LastWrite = info.times.lastWrite;
    found.Size = isFolder ? 0 : static_cast<std::int64_t>(info.size);
    found.IsFolder = isFolder;
    found.HasDosAttribute = info.dosAttributeStored;
    found.DosAttributeUnread = info.dosAttributeUnread;
    listing.push_back(std::move(found));
  };
  if (!read.ordered) {
    for (platform::FolderItem& item : items) {
      if (Admits(folderPath, item, incomplete)) take(item, nullptr);
    }
    return;
  }
  // The filters see the items in the order the folder gave them, as an unsorted read does.
  std::vector<char> admitted(items.size());
  for (size_t i = 0; i < items.size(); ++i) admitted[i] = Admits(folderPath, items[i], incomplete);
  for (const std::uint32_t i : read.order) {
    if (admitted[i]) take(items[i], &read.folded[i]);
  }
}

bool FolderScan::Admits(const std::string& folderPath, const platform::FolderItem& item,
                        bool& incomplete) {
  const platform::ItemInfo& info = item.info;
  // Never listed, so never copied or deleted; their folder stays incomplete.
  if (IsTemporaryName(item.name) || (IsTrashName(item.name) && IsTrashOfMountRoot(folderPath))) {
    if (IsTemporaryName(item.name) && !info.IsFolder() && !info.IsSpecial()) {
      const bool endsWithSlash = !folderPath.empty() && folderPath.back() == '/';
      profile_.ScanTemporaries.push_back(folderPath + (endsWithSlash ? "" : "/") + item.name);
    }
    incomplete = true;
    return false;
  }
  const bool isFolder = info.IsFolder();
  if (isFolder && !options_.includeSubfolders) return false;
  // A special item is listed only to hold its name against the other side (the merge makes
  // that a conflict). Whatever the other side has there, file or folder, must meet it, so it
  // passes the masks as a folder does and the item selection as either kind.
  const bool special = info.IsSpecial();
  const auto selection = [&] {
    return special ? selector_.SelectAnyKind(item.name) : selector_.Select(item.name, isFolder);
  };
  if (!profile_.IsIncluded(item.name, isFolder || special) ||
      (options_.itemsApply && selection() == kNotSelected)) {
    incomplete = true;
    return false;
  }
  return true;
}

bool FolderScan::IsTrashOfMountRoot(const std::string& folderPath) {
  if (!mountRoot_) {
    platform::MountState mount;
    mountRoot_ = platform::QueryMountPoint(folderPath, mount) == kOk &&
                 StripTrailingDelims(mount.mountPoint) == StripTrailingDelims(folderPath);
  }
  return *mountRoot_;
}

void FolderScan::ProbeCase(const std::string& folderPath, Side side,
                           const FolderListing& listing) {
  const bool left = side == Side::kLeft;
  bool& checked = left ? profile_.LeftCaseChecked : profile_.RightCaseChecked;
  if (checked || listing.empty()) return;
  bool sensitive = false;
  for (size_t i = 0; i + 1 < listing.size() && !sensitive; ++i) {
    sensitive = listing[i].FoldedName() == listing[i + 1].FoldedName();
  }
  if (!sensitive) {
    // A name without letters ("2019") looks the same in any case: it decides nothing, and the
    // side stays undetermined until a folder has a name with a letter.
    const FoundItem* probe = nullptr;
    for (const FoundItem& item : listing) {
      if (HasAsciiLetter(item.Name)) {
        probe = &item;
        break;
      }
    }
    if (probe == nullptr) return;
    platform::ItemInfo info;
    const ErrorCode code =
        platform::GetItemInfo(JoinPath(folderPath, OtherCaseSpelling(probe->Name)), info);
    if (code == platform::kFileNotFound || code == platform::kPathNotFound) {
      sensitive = true;
    } else if (code != kOk) {
      return;
    }
  }
  checked = true;
  if (sensitive) {
    (left ? profile_.LeftCaseSensitive : profile_.RightCaseSensitive) = true;
    profile_.CaseSensitiveNames = true;
  }
}

void FolderScan::RecordFailure(Side side, const std::string& path, ErrorCode code,
                               const std::string& text) {
  profile_.ScanFailures.push_back({side == Side::kRight, path, code, text});
}

void FolderScan::RecordFailure(Side side, const std::string& path, ErrorCode code) {
  RecordFailure(side, path, code, SystemErrorText(static_cast<std::int32_t>(code)));
}

std::unordered_set<std::string> FolderScan::UnmountedBelow(const std::string& root) const {
  std::vector<std::string> below;
  // Without a mount table no mount point is known: the folders are read as they are.
  if (platform::UnmountedMountPointsBelow(root, below) != kOk) return {};
  return {below.begin(), below.end()};
}

bool FolderScan::IsUnmounted(Side side, const std::string& subPath) const {
  const std::unordered_set<std::string>& unmounted =
      side == Side::kLeft ? leftUnmounted_ : rightUnmounted_;
  return !unmounted.empty() && unmounted.count(subPath) != 0;
}

bool FolderScan::NotMounted(Side side, const std::string& subPath, SideListing& listing) {
  if (!IsUnmounted(side, subPath)) return false;
  RecordFailure(side, FolderPath(side, subPath), platform::kNotReady, platform::kNotMountedText);
  listing.failed = true;
  return true;
}

bool tSyncProfilePrep::CreateFolder(const std::string& path, std::int32_t& created) {
  if (!IsAbsolutePath(path)) return false;
  ErrorCode code = platform::CreateFolder(path);
  if (code == platform::kPathNotFound) {
    const std::string parent = ParentPath(StripTrailingDelims(path));
    if (!parent.empty() && parent != path && !CreateFolder(parent, created)) return false;
    code = platform::CreateFolder(path);
  }
  if (code == kOk) {
    ++created;
    return true;
  }
  return code == platform::kAlreadyExists && CanEnter(path);
}

}  // namespace zezivov
