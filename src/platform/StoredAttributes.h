#pragma once
// Reading the "user.DOSATTRIB" bits of items a listing left unread (DosAttributeReads::
// kFoldersOnly), folder by folder.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ItemInfo.h"

namespace zezivov::platform {

// The bits a "user.DOSATTRIB" value keeps.
inline constexpr std::uint32_t kStoredAttributeBits =
    kAttributeHidden | kAttributeSystem | kAttributeArchive;

// The attribute word of an item whose stored value holds the bits stored: hidden, system and
// archive as stored (archive is no longer the default), the rest as word has them.
std::uint32_t WithStoredBits(std::uint32_t word, std::uint32_t stored);

// Holds the folder of the last item read open, so that items of one folder read one after the
// other cost one name look-up each rather than a walk of their whole path.
class StoredAttributeReader {
 public:
  StoredAttributeReader() = default;
  ~StoredAttributeReader();
  StoredAttributeReader(const StoredAttributeReader&) = delete;
  StoredAttributeReader& operator=(const StoredAttributeReader&) = delete;

  // The bits stored for name inside folder, no link followed; none when it keeps no value in
  // the hex form, has vanished or cannot be read. present tells whether a value is kept at all.
  std::optional<std::uint32_t> Read(const std::string& folder, const std::string& name,
                                    bool& present);

 private:
  void HoldFolder(const std::string& folder);

  std::string folder_;
  int folderFd_ = -1;
  bool held_ = false;
  bool unsupported_ = false;  // the held folder's file system keeps no user attributes
};

}  // namespace zezivov::platform
