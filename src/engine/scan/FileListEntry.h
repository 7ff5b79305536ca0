#pragma once
// One compared file or folder of a profile's file list: what was found on each side, and the
// planned and carried-out action. Base folders and folder paths are shared, immutable strings:
// every entry of one folder points at the same text instead of holding a copy.
#include <cstdint>
#include <memory>
#include <string>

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
// entry at another text; a shared text itself never changes.
class SharedText {
 public:
  SharedText();  // the empty text
  explicit SharedText(std::string text);

  const std::string& str() const { return *text_; }
  const std::string& operator*() const { return *text_; }
  const std::string* operator->() const { return text_.get(); }
  // The same shared text (not merely equal bytes).
  bool SameAs(const SharedText& other) const { return text_ == other.text_; }
  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.text_ == b.text_ || *a.text_ == *b.text_;
  }

 private:
  std::shared_ptr<const std::string> text_;
};

using FILETIME = platform::FileTime;

struct TFileListEntry {
  SharedText LeftBase;
  SharedText RightBase;
  SharedText SubPath;  // "" at the base level, else "/docs/2004"
  std::string Name;    // the left spelling when found on both sides
  std::string PartnerPath;
  std::int32_t Level = 0;
  bool FoundLeft = false;
  bool FoundRight = false;
  bool LeftExists = false;
  bool RightExists = false;
  std::int32_t SideFlags = 0;
  FILETIME LeftTime = 0;
  FILETIME RightTime = 0;
  std::int64_t LeftSize = 0;
  std::int64_t RightSize = 0;
  bool Listed = false;
  bool IsVersionCopy = false;
  bool LeftIsFolder = false;
  bool RightIsFolder = false;
  // The side's item keeps a "user.DOSATTRIB" value (a copy of it takes the value over).
  bool LeftDosAttribute = false;
  bool RightDosAttribute = false;
  std::int32_t ErrorCode = 0;
  TCopyMode CopyMode = cmNot;
  TCopyMode DefaultMode = cmNot;
  TCopyMode DoneMode = cmNot;
  bool ScanIncomplete = false;

  // The sort key, built once when the entry is made: SubPath and Name folded (a-z, ä ö ü), the
  // folder part shared by the entries of one folder. FoldedName is empty when folding changes
  // nothing, so that names without small letters cost no second copy.
  SharedText FoldedSubPath;
  std::string FoldedName;
  const std::string& SortName() const { return FoldedName.empty() ? Name : FoldedName; }
};

}  // namespace zezivov
