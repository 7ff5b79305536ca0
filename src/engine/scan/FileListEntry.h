#pragma once
// One compared file or folder of a profile's file list: what was found on each side, and the
// planned and carried-out action. Base folders and folder paths are shared, immutable strings:
// every entry of one folder points at the same text instead of holding a copy.
#include <cstdint>
#include <string_view>
#include <string>

#include "base/NameText.h"
#include "base/SharedValue.h"
#include "platform/FileTime.h"

namespace zezivov {

// The actions, numbered as the program stores and shows them. 9 to 11 are kept for the
// numbering; nothing assigns them.
enum TCopyMode : std::uint8_t {
  cmNot = 0,
  cmLeftToRight = 1,
  cmRightToLeft = 2,
  cmUndetermined = 3,
  cmConflict = 4,
  cmMove = 5,
  cmUnsuccessful = 6,
  cmDelete = 7,
  cmDeleteFromSource = 8,
  cmCreateCopyRight = 9,
  cmCreateCopyLeft = 10,
  cmCreateBothCopies = 11,
};

// An immutable text shared by many entries. Changing an entry's text means pointing that one
// entry at another text; a shared text itself never changes. The empty text holds nothing.
class SharedText {
 public:
  SharedText() = default;  // the empty text
  explicit SharedText(std::string text);
  SharedText& operator=(std::string text) { return *this = SharedText(std::move(text)); }

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  const std::string& operator*() const { return str(); }
  const std::string* operator->() const { return &str(); }
  bool empty() const { return str().empty(); }
  operator const std::string&() const { return str(); }  // NOLINT: reads as its text
  friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
  // The same shared text (not merely equal bytes).
  bool SameAs(const SharedText& other) const { return text_.SameAs(other.text_); }
  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.SameAs(b) || a.str() == b.str();
  }

 private:
  static const std::string& Empty();

  SharedValue<std::string> text_;
};

// Where an entry lies: its pair of base folders and its folder below them, with that folder's
// sort key (folded a-z, ä ö ü). The entries of one folder share one place.
struct EntryPlace {
  SharedText LeftBase;
  SharedText RightBase;
  SharedText SubPath;        // "" at the base level, else "/docs/2004"
  SharedText FoldedSubPath;
};
using SharedPlace = SharedValue<EntryPlace>;

using FILETIME = platform::FileTime;

// The fields are laid out for size: a list may hold millions of entries, and every byte of an
// entry is a megabyte of the run's memory.
struct TFileListEntry {
  const SharedText& LeftBase() const { return Place().LeftBase; }
  const SharedText& RightBase() const { return Place().RightBase; }
  const SharedText& SubPath() const { return Place().SubPath; }
  const SharedText& FoldedSubPath() const { return Place().FoldedSubPath; }
  const SharedPlace& SharedPlaceOf() const { return place_; }
  void SetPlace(SharedPlace place) { place_ = std::move(place); }
  void SetPlace(EntryPlace place) { place_ = SharedPlace(std::move(place)); }
  // The entry now lies in another folder of the same base folders.
  void MoveToFolder(SharedText subPath, SharedText foldedSubPath);

  NameText Name;  // the left spelling when found on both sides
  // The sort key of the name: Name folded (a-z, ä ö ü), empty when folding changes
  // nothing, so that such names cost no second copy.
  NameText FoldedName;
  SharedText PartnerPath;
  FILETIME LeftTime = 0;
  FILETIME RightTime = 0;
  std::int64_t LeftSize = 0;
  std::int64_t RightSize = 0;
  std::int32_t Level = 0;
  std::int32_t ErrorCode = 0;
  std::uint8_t SideFlags = 0;  // bits 0 and 1 only
  TCopyMode CopyMode = cmNot;
  TCopyMode DefaultMode = cmNot;
  TCopyMode DoneMode = cmNot;
  bool FoundLeft : 1 = false;
  bool FoundRight : 1 = false;
  bool LeftExists : 1 = false;
  bool RightExists : 1 = false;
  bool Listed : 1 = false;
  bool IsVersionCopy : 1 = false;
  bool LeftIsFolder : 1 = false;
  bool RightIsFolder : 1 = false;
  // The side's item keeps a "user.DOSATTRIB" value (a copy of it takes the value over).
  bool LeftDosAttribute : 1 = false;
  bool RightDosAttribute : 1 = false;
  // The side's "user.DOSATTRIB" value was not read by the scan (the Dos bit means nothing then;
  // a copy looks at its source itself).
  bool LeftDosUnread : 1 = false;
  bool RightDosUnread : 1 = false;
  // The entry is in the list only while the side's unread value does not make it hidden: no
  // side was sure to pass the attribute filter, and this one passes unless it is hidden.
  bool LeftHiddenUnknown : 1 = false;
  bool RightHiddenUnknown : 1 = false;
  bool ScanIncomplete : 1 = false;

  std::string_view SortName() const { return FoldedName.empty() ? Name.view() : FoldedName.view(); }

 private:
  const EntryPlace& Place() const { return place_ ? *place_ : NoPlace(); }
  static const EntryPlace& NoPlace();

  SharedPlace place_;
};

}  // namespace zezivov
