#pragma once
// One read of a folder: every item with its kind, attribute word, three times and size, taken
// with one status call per item relative to the folder's descriptor. Nothing is opened or
// followed: links are reported as links, FIFOs, sockets and devices as such.
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/ItemInfo.h"

namespace zezivov::platform {

struct FolderItem {
  std::string name;  // the item's name as bytes; "." and ".." are never listed
  ItemInfo info;
};

enum class FinalLink {
  kRefuse,  // a link at the folder's own name is not listed through (1921)
  kFollow,  // a base folder given as a link is read where it points
};

// Which items' "user.DOSATTRIB" values a listing reads.
enum class DosAttributeReads {
  kEvery,
  // Folders' only: files are marked dosAttributeUnread, for a caller that reads the few values
  // that can change what it does (StoredAttributeReader) instead of one per file.
  kFoldersOnly,
};

// Lists folder in the order the file system gives. Items that vanish while the folder is read
// are left out. Codes: 0; 2/3 absent or not a folder; 5 denied (the folder or an item's
// status); 55 network fault; 1921 a link refused; others mapped.
[[nodiscard]] ErrorCode ListFolder(const std::string& folder, std::vector<FolderItem>& items,
                                   FinalLink finalLink = FinalLink::kRefuse,
                                   DosAttributeReads reads = DosAttributeReads::kEvery);

}  // namespace zezivov::platform
