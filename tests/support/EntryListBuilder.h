#pragma once
// File lists made in a test as the scan makes them: each entry described by its path below the
// base folders and what each side has, with the scan's initial action, shared folder texts and
// sort keys, then sorted into list order. The profile's item counts and MaxLevel are set too.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/Text.h"
#include "engine/scan/FileList.h"
#include "engine/scan/SortList.h"
#include "engine/SyncProfilePrep.h"
#include "platform/FileTime.h"

namespace zezivov::test {

// A FILETIME from a UTC calendar time, with a fraction of a second in 100 ns units.
inline platform::FileTime Utc(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, std::int64_t units = 0) {
  // Days from civil (Howard Hinnant's algorithm), so tests need no time zone.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return platform::FileTimeFromUnix(seconds, 0) + static_cast<platform::FileTime>(units);
}

struct SideSpec {
  bool exists = false;
  bool folder = false;
  platform::FileTime time = 0;
  std::int64_t size = 0;
};

inline SideSpec FileSide(platform::FileTime time, std::int64_t size) { return {true, false, time, size}; }
inline SideSpec FolderSide(platform::FileTime time = 0) { return {true, true, time, 0}; }
inline SideSpec Nothing() { return {}; }

class EntryListBuilder {
 public:
  explicit EntryListBuilder(std::string leftBase = "/left", std::string rightBase = "/right")
      : leftBase_(std::move(leftBase)), rightBase_(std::move(rightBase)) {}

  // Another pair of base folders for the entries added from now on.
  EntryListBuilder& Bases(const std::string& leftBase, const std::string& rightBase) {
    leftBase_ = SharedText(leftBase);
    rightBase_ = SharedText(rightBase);
    return *this;
  }

  // An entry at path ("docs/2004/a.txt") with what each side has.
  EntryListBuilder& Add(const std::string& path, SideSpec left, SideSpec right) {
    TFileListEntry e;
    const size_t slash = path.rfind('/');
    const std::string sub = slash == std::string::npos ? "" : "/" + path.substr(0, slash);
    e.Name = slash == std::string::npos ? path : path.substr(slash + 1);
    e.SetPlace(EntryPlace{leftBase_, rightBase_, SharedFolder(sub), SharedText(FoldCase(sub))});
    const std::string folded = FoldCase(e.Name);
    if (folded != e.Name) e.FoldedName = folded;
    e.Level = static_cast<std::int32_t>(std::count(sub.begin(), sub.end(), '/'));
    e.FoundLeft = e.LeftExists = left.exists;
    e.FoundRight = e.RightExists = right.exists;
    e.LeftTime = left.time;
    e.RightTime = right.time;
    e.LeftSize = left.folder ? 0 : left.size;
    e.RightSize = right.folder ? 0 : right.size;
    e.LeftIsFolder = left.exists ? left.folder : right.folder;
    e.RightIsFolder = right.exists ? right.folder : left.folder;
    if (left.exists && right.exists) {
      e.CopyMode = left.folder != right.folder ? cmConflict : cmUndetermined;
    } else {
      e.CopyMode = left.exists ? cmLeftToRight : cmRightToLeft;
    }
    e.DefaultMode = e.CopyMode;
    entries_.push_back(std::move(e));
    leftItems_ += left.exists ? 1 : 0;
    rightItems_ += right.exists ? 1 : 0;
    return *this;
  }
  EntryListBuilder& Both(const std::string& path, platform::FileTime lt, std::int64_t ls,
                         platform::FileTime rt, std::int64_t rs) {
    return Add(path, FileSide(lt, ls), FileSide(rt, rs));
  }
  EntryListBuilder& LeftOnly(const std::string& path, platform::FileTime t, std::int64_t size) {
    return Add(path, FileSide(t, size), Nothing());
  }
  EntryListBuilder& RightOnly(const std::string& path, platform::FileTime t, std::int64_t size) {
    return Add(path, Nothing(), FileSide(t, size));
  }
  EntryListBuilder& Folder(const std::string& path, bool onLeft, bool onRight) {
    return Add(path, onLeft ? FolderSide() : Nothing(), onRight ? FolderSide() : Nothing());
  }

  // Changes to the entry added last.
  TFileListEntry& Last() { return entries_.back(); }
  // A backup version's name: the scan gives it no action.
  EntryListBuilder& VersionCopy() {
    Last().IsVersionCopy = true;
    Last().CopyMode = Last().DefaultMode = cmNot;
    return *this;
  }
  EntryListBuilder& Incomplete() {
    Last().ScanIncomplete = true;
    return *this;
  }
  EntryListBuilder& Action(TCopyMode mode) {
    Last().CopyMode = Last().DefaultMode = mode;
    return *this;
  }

  // Replaces the profile's list by these entries in list order.
  void Into(tSyncProfilePrep& profile, bool sort = true) {
    profile.ClearFileList();
    std::int32_t maxLevel = 0;
    for (TFileListEntry& e : entries_) {
      maxLevel = std::max(maxLevel, e.Level);
      profile.FileList.Add(TFileListEntry(e));
    }
    if (sort) SortList(profile.FileList.Order(), EntryOrder{profile.CaseSensitiveNames}, nullptr);
    profile.EntryCount = static_cast<std::int32_t>(profile.FileList.size());
    profile.MaxLevel = maxLevel;
    profile.LeftItemCount = leftItems_;
    profile.RightItemCount = rightItems_;
  }

 private:
  SharedText SharedFolder(const std::string& sub) {
    auto found = folders_.find(sub);
    if (found == folders_.end()) found = folders_.emplace(sub, SharedText(sub)).first;
    return found->second;
  }

  SharedText leftBase_;
  SharedText rightBase_;
  std::map<std::string, SharedText> folders_;
  std::vector<TFileListEntry> entries_;
  std::int32_t leftItems_ = 0;
  std::int32_t rightItems_ = 0;
};

}  // namespace zezivov::test
