#pragma once
// One file or folder as a folder listing of the scan holds it, and a listing of one folder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileTime.h"

namespace zezivov {

struct FoundItem {
  std::string Name;
  // Name folded (a-z, ä ö ü) once when listed; empty when folding changes nothing.
  std::string Folded;
  std::uint32_t Attributes = 0;  // the platform's attribute word
  platform::FileTime LastWrite = 0;
  std::int64_t Size = 0;  // 0 for folders
  bool IsFolder = false;
  bool HasDosAttribute = false;  // a "user.DOSATTRIB" value is kept for it
  // Its "user.DOSATTRIB" value was not read: Attributes lacks the stored bits, and
  // HasDosAttribute means nothing.
  bool DosAttributeUnread = false;

  const std::string& FoldedName() const { return Folded.empty() ? Name : Folded; }
};

using FolderListing = std::vector<FoundItem>;
// A listing that several owners may hold (the scan and the right-listing cache).
using SharedListing = std::shared_ptr<const FolderListing>;

// Makes an item's folded name from its Name.
void FoldItemName(FoundItem& item);

}  // namespace zezivov
