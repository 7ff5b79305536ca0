#include "platform/StoredAttributes.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/Path.h"
#include "platform/ItemInfo.h"
#include "platform/ItemStatus.h"

namespace zezivov::platform {

std::uint32_t WithStoredBits(std::uint32_t word, std::uint32_t stored) {
  return (word & ~std::uint32_t{kAttributeArchive}) | (stored & kStoredAttributeBits);
}

StoredAttributeReader::~StoredAttributeReader() {
  if (folderFd_ >= 0) ::close(folderFd_);
}

void StoredAttributeReader::HoldFolder(const std::string& folder) {
  if (held_ && folder == folder_) return;
  if (folderFd_ >= 0) ::close(folderFd_);
  // No link at the folder's own name (the scan refused one there). A folder that cannot be
  // opened so, a base given as a link among them, is read by whole paths instead.
  folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  folder_ = folder;
  held_ = true;
  unsupported_ = false;
}

std::optional<std::uint32_t> StoredAttributeReader::Read(const std::string& folder,
                                                         const std::string& name, bool& present) {
  HoldFolder(folder);
  DosAttributeReader dos;
  dos.unsupported = unsupported_;
  std::optional<std::uint32_t> bits =
      folderFd_ >= 0 ? dos.Read(folderFd_, folder_, name, present)
                     : dos.Read(kNoFolderDescriptor, folder_, JoinPath(folder_, name), present);
  unsupported_ = dos.unsupported;
  return bits;
}

}  // namespace zezivov::platform
