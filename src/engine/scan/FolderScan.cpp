#include "engine/scan/FolderScan.h"

#include <algorithm>

#include "base/Path.h"
#include "engine/scan/FileList.h"
#include "engine/scan/Filters.h"
#include "engine/ProgressDialog.h"
#include "engine/QuestionRoutines.h"
#include "engine/scan/SortList.h"
#include "engine/SyncProfilePrep.h"
#include "platform/ItemInfo.h"
#include "platform/StoredAttributes.h"
#include "platform/MessagePump.h"

namespace zezivov {

namespace {

constexpr const char* kLeftCaseSensitiveAttention =
    "ATTENTION:\r\n\r\nThe storage location of your left-hand path is case-sensitive, while the\r\n"
    "right-hand path is not case sensitive. This may lead to problems with the\r\n"
    "synchronization.\r\n\r\nThe synchronization will be carried out in case-sensitive mode, "
    "which means\r\nthat duplicate files may be created on the left side if the case does not "
    "match.\r\nAlso, since the right side can only store one case-version of each file, it "
    "may\r\nnot be able to store all the files that the left side has.\r\n\r\nIf the left side "
    "is a Samba server, it is recommended that you make the\r\nfollowing change in your "
    "smb.conf file: replace \"case sensitive= yes\" with\r\n\"case sensitive = no\", unless you "
    "have good reasons to keep it this way.";

constexpr const char* kRightCaseSensitiveAttention =
    "ATTENTION:\r\n\r\nThe storage location of your right-hand path is case-sensitive, while the\r\n"
    "left-hand path is not case sensitive. This may lead to problems with the\r\n"
    "synchronization.\r\n\r\nThe synchronization will be carried out in case-sensitive mode, "
    "which means\r\nthat duplicate files may be created on the right side if the case does not "
    "match.\r\nAlso, since the left side can only store one case-version of each file, it "
    "may\r\nnot be able to store all the files that the right side has.\r\n\r\nIf the right side "
    "is a Samba server, it is recommended that you make the\r\nfollowing change in your "
    "smb.conf file: replace \"case sensitive= yes\" with\r\n\"case sensitive = no\", unless you "
    "have good reasons to keep it this way.";

// The caption of the progress window changes without touching its cancel flag.
void ShowCaption(const std::string& caption, const std::string& text) {
  if (ProgressDialog* progress = Progress()) {
    progress->Window().ShowMessage(text, true, caption, false);
  }
}

bool CaseKnown(const tSyncProfilePrep& p) { return p.LeftCaseChecked && p.RightCaseChecked; }

// A FIFO, socket or device node: never copied, deleted or replaced.
bool IsSpecial(const FoundItem& item) {
  return (item.Attributes & platform::kAttributeDevice) != 0;
}

// Brings a listing into the order the merge uses now. A listing may have been sorted before a
// case probe switched the order, on either side, or kept from an earlier run under the other
// order; merging it as it is would make one name two one-sided entries, copied both ways
// unchecked. Checking costs one pass; sorting again is rare. A kept listing is copied first.
bool EnsureMergeOrder(SharedListing& listing, FoundNameOrder order,
                      const SortCancelTest& canceled) {
  if (!listing || listing->size() < 2) return true;
  const auto before = [order](const FoundItem& a, const FoundItem& b) {
    return order(a, b) < 0;
  };
  if (std::is_sorted(listing->begin(), listing->end(), before)) return true;
  auto copy = std::make_shared<FolderListing>(*listing);
  const bool done = SortList(*copy, order, canceled);
  listing = std::move(copy);
  return done;
}

}  // namespace

FolderScan::FolderScan(tSyncProfilePrep& profile, const ScanOptions& options)
    : profile_(profile),
      options_(options),
      selector_(profile.LeftItems, profile.RightItems, profile.LeftPath, profile.RightPath,
                profile.UseRelativeItemPaths(), profile.AllItemsSelected),
      // Without the attribute filter a file's stored bits matter only through its hidden bit,
      // and only where it decides something: an unattended run reads those few once the list
      // is built (ReadUnreadAttributes) instead of one value per file. An attended run, or one
      // with a review window, reads them all here, on the read-ahead workers: the review can
      // show every entry, and reading them one by one later would hold up the window.
      attributeReads_(profile.FilterAttributes || !options.unattended || profile.ReviewShown()
                          ? platform::DosAttributeReads::kEvery
                          : platform::DosAttributeReads::kFoldersOnly) {
  prefetch_.ReadAttributes(attributeReads_);
}

bool FolderScan::Canceled() { return profile_.IsCanceled(); }

std::string FolderScan::FolderPath(Side side, const std::string& subPath) const {
  return CleanPath((side == Side::kLeft ? leftRoot_ : rightRoot_) + kPathDelim + subPath);
}

bool FolderScan::ScanBases(const std::string& leftBase, const std::string& rightBase) {
  leftRoot_ = LocalRoot(leftBase);
  rightRoot_ = LocalRoot(rightBase);
  std::optional<std::vector<platform::FolderItem>> leftRead;
  std::optional<std::vector<platform::FolderItem>> rightRead;
  if (!CheckBase(Side::kLeft, leftBase, leftRead)) return false;
  if (!CheckBase(Side::kRight, rightBase, rightRead)) return false;
  leftBase_ = SharedText(leftRoot_);
  rightBase_ = SharedText(rightRoot_);
  leftUnmounted_ = UnmountedBelow(leftRoot_);
  rightUnmounted_ = UnmountedBelow(rightRoot_);
  // A guessed read must not open a mount point that is not mounted (an automount would mount
  // it): below such a point only the scan's own choice of folders is read.
  if (!leftUnmounted_.empty()) prefetch_.LeaveToScan(false);
  if (!rightUnmounted_.empty()) prefetch_.LeaveToScan(true);
  ProfileOwner* owner = profile_.Owner();
  if (options_.automatic && profile_.CacheRightList && owner != nullptr) {
    prefetch_.LeaveToScan(true);  // kept right listings stand in for reading
  }
  Folder base;
  base.place = SharedPlace(EntryPlace{leftBase_, rightBase_, {}, {}});
  bool incomplete = false;
  ScanFolderPair(base, incomplete, std::move(leftRead), std::move(rightRead));
  return !profile_.PathAccessFailed;
}

void FolderScan::ScanFolderPair(const Folder& folder, bool& incomplete,
                                std::optional<std::vector<platform::FolderItem>> leftRead,
                                std::optional<std::vector<platform::FolderItem>> rightRead) {
  const std::string caption =
      "Building File List ... " + std::to_string(profile_.EntryCount) + " entries";
  if (folder.level > 0) {
    ShowCaption(caption, *folder.subPath);
    if (ProgressDialog* progress = Progress()) progress->SetCancelCaption("Skip Rest");
  } else {
    ShowCaption(caption, "Reading base folders");
  }
  if (Canceled()) {
    incomplete = true;
    return;
  }
  SideListing left;
  SideListing right;
  if (!ReadBothSides(folder, left, right, leftRead, rightRead)) {
    incomplete = true;
    return;
  }
  if (left.incomplete || right.incomplete) incomplete = true;
  if (folder.level > profile_.MaxLevel) profile_.MaxLevel = folder.level;
  const size_t first = profile_.FileList.size();
  static const FolderListing kNone;
  Merge(folder, left.listing ? *left.listing : kNone, right.listing ? *right.listing : kNone,
        incomplete);
  const size_t last = profile_.FileList.size();
  profile_.LeftItemCount += left.listing ? static_cast<std::int32_t>(left.listing->size()) : 0;
  profile_.RightItemCount += right.listing ? static_cast<std::int32_t>(right.listing->size()) : 0;
  platform::PumpMessages();
  if (Canceled()) {
    incomplete = true;
    return;
  }
  ProfileOwner* owner = profile_.Owner();
  if (options_.automatic && profile_.CacheRightList && owner != nullptr && right.listing &&
      !right.fromCache) {
    owner->RightListings().Add(profile_.ProfileName, FolderPath(Side::kRight, *folder.subPath),
                               right.listing, right.incomplete);
  }
  if (folder.level == 0) ShowAttention();
  if (options_.includeSubfolders) {
    QueueSubfolders(folder, first, last);
    ScanSubfolders(folder, first, last, incomplete);
  }
}

bool FolderScan::ReadBothSides(const Folder& folder, SideListing& left, SideListing& right,
                               std::optional<std::vector<platform::FolderItem>>& leftRead,
                               std::optional<std::vector<platform::FolderItem>>& rightRead) {
  const SortCancelTest canceled = [this] { return Canceled(); };
  const std::string rightPath = FolderPath(Side::kRight, *folder.subPath);
  const CachedListing* kept = folder.onRight ? KeptRightListing(rightPath) : nullptr;
  // Whether the folder exists there or not: a mirror must not delete what the other side has.
  const bool leftUnmounted = NotMounted(Side::kLeft, *folder.subPath, left);
  const bool rightUnmounted = NotMounted(Side::kRight, *folder.subPath, right);
  if (folder.onLeft && !leftUnmounted) {
    left = ListFolder(FolderPath(Side::kLeft, *folder.subPath), *folder.subPath, Side::kLeft,
                      nullptr, TakeRead(folder, Side::kLeft, leftRead));
    platform::PumpMessages();
    if (Canceled()) return false;
  }
  if (folder.onRight && !rightUnmounted) {
    std::optional<PreparedRead> read;
    if (kept == nullptr) read = TakeRead(folder, Side::kRight, rightRead);
    right = ListFolder(rightPath, *folder.subPath, Side::kRight, kept, std::move(read));
    platform::PumpMessages();
    if (Canceled()) return false;
  }
  if (left.failed || right.failed) {
    // Nothing below an unread folder takes part; what the other side has there is kept aside.
    const SideListing& read = left.failed ? right : left;
    if (left.failed != right.failed && read.listing) {
      KeepUnpaired(left.failed ? Side::kRight : Side::kLeft, *folder.subPath, *read.listing);
    }
    return false;
  }
  const FoundNameOrder order{profile_.CaseSensitiveNames};
  if (!EnsureMergeOrder(left.listing, order, canceled) ||
      !EnsureMergeOrder(right.listing, order, canceled)) {
    return false;
  }
  return !Canceled();
}

const CachedListing* FolderScan::KeptRightListing(const std::string& folderPath) const {
  ProfileOwner* owner = profile_.Owner();
  if (!options_.automatic || !profile_.CacheRightList || owner == nullptr) return nullptr;
  const CachedListing* kept = owner->RightListings().Find(profile_.ProfileName, folderPath);
  // A listing kept without its files' stored attributes cannot serve a scan that reads them all
  // (the profile was changed since).
  if (kept != nullptr && attributeReads_ == platform::DosAttributeReads::kEvery &&
      std::any_of(kept->listing->begin(), kept->listing->end(),
                  [](const FoundItem& item) { return item.DosAttributeUnread; })) {
    // All of them were kept so: the listings this scan reads take their place.
    owner->RightListings().DropProfile(profile_.ProfileName);
    return nullptr;
  }
  return kept;
}

void FolderScan::KeepUnpaired(Side side, const std::string& subPath,
                              const FolderListing& listing) {
  for (const FoundItem& item : listing) {
    if (Canceled()) return;
    if (!item.IsFolder) {
      if (!IsSpecial(item)) {
        profile_.UnpairedFiles.push_back({side == Side::kRight, item.Name, item.Size,
                                          item.LastWrite});
      }
      continue;
    }
    const std::string sub = subPath + kPathDelim + item.Name;
    const SideListing below = ListFolder(FolderPath(side, sub), sub, side, nullptr, std::nullopt);
    if (!below.failed && below.listing) KeepUnpaired(side, sub, *below.listing);
  }
}

std::optional<PreparedRead> FolderScan::TakeRead(
    const Folder& folder, Side side, std::optional<std::vector<platform::FolderItem>>& read) {
  if (read) {
    PreparedRead given;
    given.items = std::move(*read);
    read.reset();
    return given;
  }
  if (folder.level == 0) return std::nullopt;
  std::optional<PreparedRead> ahead = prefetch_.Take(*folder.subPath, side == Side::kRight);
  if (ahead) return ahead;
  // Not begun by a worker yet: read here, the same way.
  PreparedRead here;
  here.code = platform::ListFolder(FolderPath(side, *folder.subPath), here.items,
                                   platform::FinalLink::kRefuse, ReadsFor(folder));
  if (here.code == platform::kOk) PrepareItems(here, profile_.CaseSensitiveNames);
  return here;
}

bool FolderScan::Descends(const TFileListEntry& entry) const {
  if (entry.CopyMode == cmConflict && (entry.LeftIsFolder || entry.RightIsFolder)) return false;
  return entry.LeftIsFolder;
}

void FolderScan::QueueSubfolders(const Folder& folder, size_t first, size_t last) {
  std::vector<FolderPrefetch::Pair> pairs;
  for (size_t i = first; i < last; ++i) {
    const TFileListEntry& entry = *profile_.FileList[i];
    if (!Descends(entry)) continue;
    FolderPrefetch::Pair pair;
    pair.key = *folder.subPath + kPathDelim + entry.Name;
    pair.oneSided = entry.FoundLeft != entry.FoundRight;
    // The sides ReadBothSides will read, as it decides them; a kept right listing is not read.
    if (entry.FoundLeft && !IsUnmounted(Side::kLeft, pair.key)) {
      pair.leftPath = FolderPath(Side::kLeft, pair.key);
    }
    if (entry.FoundRight && !IsUnmounted(Side::kRight, pair.key)) {
      std::string rightPath = FolderPath(Side::kRight, pair.key);
      if (KeptRightListing(rightPath) == nullptr) pair.rightPath = std::move(rightPath);
    }
    if (pair.leftPath.empty() && pair.rightPath.empty()) continue;
    pairs.push_back(std::move(pair));
  }
  prefetch_.Queue(pairs, profile_.CaseSensitiveNames);
}

void FolderScan::ScanSubfolders(const Folder& folder, size_t first, size_t last,
                                bool& incomplete) {
  for (size_t i = first; i < last; ++i) {
    TFileListEntry* entry = profile_.FileList[i];
    if (entry->CopyMode == cmConflict && (entry->LeftIsFolder || entry->RightIsFolder)) {
      // A folder against a file or a special item is not read: its contents stay unknown, so
      // nothing decides to remove it (move mode removes only fully read folders).
      entry->ScanIncomplete = true;
      incomplete = true;
      continue;
    }
    if (!entry->LeftIsFolder) continue;
    if (Canceled()) {
      prefetch_.Clear();  // nothing below is read any more
      entry->ScanIncomplete = true;
      incomplete = true;
      continue;
    }
    Folder sub;
    sub.subPath = SharedText(*folder.subPath + kPathDelim + entry->Name);
    sub.foldedSubPath =
        SharedText(*folder.foldedSubPath + kPathDelim + std::string(entry->SortName()));
    sub.place = SharedPlace(EntryPlace{leftBase_, rightBase_, sub.subPath, sub.foldedSubPath});
    sub.level = folder.level + 1;
    sub.onLeft = entry->FoundLeft;
    sub.onRight = entry->FoundRight;
    sub.noActions = folder.noActions;
    if (options_.itemsApply && !sub.noActions) {
      selector_.PrepareRelativeFolder(*folder.subPath);
      sub.noActions = selector_.Select(entry->Name, true) == kSelectedNoAction;
    }
    bool subIncomplete = false;
    ScanFolderPair(sub, subIncomplete, std::nullopt, std::nullopt);
    entry = profile_.FileList[i];
    entry->ScanIncomplete = subIncomplete || Canceled();
    if (entry->ScanIncomplete) incomplete = true;
  }
}

const std::string& FolderScan::MergeName(const FoundItem& item) const {
  return profile_.CaseSensitiveNames ? item.Name : item.FoldedName();
}

TFileListEntry FolderScan::NewEntry(const Folder& folder) const {
  TFileListEntry entry;
  entry.SetPlace(folder.place);
  entry.Level = folder.level;
  return entry;
}

platform::DosAttributeReads FolderScan::ReadsFor(const Folder& folder) const {
  // The files of a folder on one side only pair with nothing: each is copied or deleted, so its
  // value is needed, and read with the listing it costs less than alone later.
  return folder.onLeft && folder.onRight ? attributeReads_ : platform::DosAttributeReads::kEvery;
}

bool FolderScan::PassesWhateverIsStored(const FoundItem& item) const {
  // Without the attribute filter (which has every value read) a stored value counts only
  // through the hidden bit it may add.
  return !item.DosAttributeUnread ||
         profile_.PassesAttributes(item.Attributes | platform::kAttributeHidden, item.IsFolder);
}

bool FolderScan::TakeOneSided(TFileListEntry& entry, const FoundItem& item, bool right,
                              bool noActions) const {
  // Alone, a special item has nothing to meet: it is left out, and its folder incomplete.
  if (IsSpecial(item) || !profile_.PassesAttributes(item.Attributes, item.IsFolder) ||
      !profile_.PassesFileFilter(MergeName(item), item)) {
    return false;
  }
  (right ? entry.RightExists : entry.LeftExists) = true;
  (right ? entry.RightTime : entry.LeftTime) = item.LastWrite;
  (right ? entry.RightSize : entry.LeftSize) = item.IsFolder ? 0 : item.Size;
  (right ? entry.RightDosAttribute : entry.LeftDosAttribute) = item.HasDosAttribute;
  (right ? entry.RightDosUnread : entry.LeftDosUnread) = item.DosAttributeUnread;
  (right ? entry.RightHiddenUnknown : entry.LeftHiddenUnknown) = !PassesWhateverIsStored(item);
  entry.Name = item.Name;
  entry.FoldedName = item.Folded;
  entry.IsVersionCopy = IsVersionCopyName(entry.Name);
  entry.LeftIsFolder = entry.RightIsFolder = item.IsFolder;
  const bool skipNew = profile_.SkipNewFilesByDefault() && !profile_.CopyNewFiles;
  if (noActions || entry.IsVersionCopy || skipNew) {
    entry.CopyMode = cmNot;
  } else {
    entry.CopyMode = right ? cmRightToLeft : cmLeftToRight;
  }
  return true;
}

bool FolderScan::TakeBoth(TFileListEntry& entry, const FoundItem& left, const FoundItem& right,
                          bool noActions) const {
  // The entry keeps the left spelling, under which a later read would not find a right item
  // told apart by case alone: its value is read now.
  if (right.DosAttributeUnread && right.Name != left.Name) {
    FoundItem read = right;
    platform::StoredAttributeReader reader;
    const std::optional<std::uint32_t> bits =
        reader.Read(FolderPath(Side::kRight, *entry.SubPath()), read.Name, read.HasDosAttribute);
    if (bits) read.Attributes = platform::WithStoredBits(read.Attributes, *bits);
    read.DosAttributeUnread = false;
    return TakeBoth(entry, left, read, noActions);
  }
  const bool leftPasses = profile_.PassesAttributes(left.Attributes, left.IsFolder);
  const bool rightPasses = profile_.PassesAttributes(right.Attributes, right.IsFolder);
  const bool attributesPass = leftPasses || rightPasses;
  const bool filterPasses = profile_.PassesFileFilter(MergeName(left), left) ||
                            profile_.PassesFileFilter(MergeName(right), right);
  if (!attributesPass || !filterPasses) return false;
  entry.LeftExists = entry.RightExists = true;
  entry.LeftTime = left.LastWrite;
  entry.RightTime = right.LastWrite;
  entry.LeftSize = left.IsFolder ? 0 : left.Size;
  entry.RightSize = right.IsFolder ? 0 : right.Size;
  entry.LeftDosAttribute = left.HasDosAttribute;
  entry.RightDosAttribute = right.HasDosAttribute;
  entry.LeftDosUnread = left.DosAttributeUnread;
  entry.RightDosUnread = right.DosAttributeUnread;
  // Only while neither side is sure to pass does an unread value decide.
  if (!(leftPasses && PassesWhateverIsStored(left)) &&
      !(rightPasses && PassesWhateverIsStored(right))) {
    entry.LeftHiddenUnknown = leftPasses;
    entry.RightHiddenUnknown = rightPasses;
  }
  entry.LeftIsFolder = left.IsFolder;
  entry.RightIsFolder = right.IsFolder;
  entry.Name = left.Name;
  entry.FoldedName = left.Folded;
  entry.IsVersionCopy = IsVersionCopyName(entry.Name);
  entry.CopyMode = noActions || entry.IsVersionCopy ? cmNot : cmUndetermined;
  // Neither a file nor a folder replaces a special item, nor a special item either of them.
  if (left.IsFolder != right.IsFolder || IsSpecial(left) || IsSpecial(right)) {
    entry.CopyMode = cmConflict;
  }
  return true;
}

void FolderScan::Merge(const Folder& folder, const FolderListing& left,
                       const FolderListing& right, bool& incomplete) {
  size_t l = 0;
  size_t r = 0;
  while (l < left.size() || r < right.size()) {
    TFileListEntry entry = NewEntry(folder);
    bool taken = false;
    const int order =
        l == left.size()    ? 1
        : r == right.size() ? -1
                            : MergeName(left[l]).compare(MergeName(right[r]));
    if (order > 0) {
      taken = TakeOneSided(entry, right[r++], true, folder.noActions);
    } else if (order < 0) {
      taken = TakeOneSided(entry, left[l++], false, folder.noActions);
    } else {
      // A folder holding a special item is never fully taken over.
      if (IsSpecial(left[l]) || IsSpecial(right[r])) incomplete = true;
      taken = TakeBoth(entry, left[l++], right[r++], folder.noActions);
    }
    if (!taken) {
      incomplete = true;
      continue;
    }
    entry.DefaultMode = entry.CopyMode;
    entry.FoundLeft = entry.LeftExists;
    entry.FoundRight = entry.RightExists;
    profile_.FileList.Add(std::move(entry));
    ++profile_.EntryCount;
  }
}

std::string CaseMismatchText(CaseMismatch mismatch) {
  switch (mismatch) {
    case CaseMismatch::kNone: return "";
    case CaseMismatch::kLeftSensitive: return kLeftCaseSensitiveAttention;
    case CaseMismatch::kRightSensitive: return kRightCaseSensitiveAttention;
  }
  return "";
}

void FolderScan::ShowAttention() const {
  tSyncProfilePrep& p = profile_;
  if (!CaseKnown(p) || p.LeftCaseSensitive == p.RightCaseSensitive) return;
  p.CaseWarning = p.LeftCaseSensitive ? CaseMismatch::kLeftSensitive : CaseMismatch::kRightSensitive;
  if (options_.unattended) return;
  p.PrepareForMessage();
  ShowWarning(CaseMismatchText(p.CaseWarning));
}

}  // namespace zezivov
