/*
 * Lists a folder: opens it (optionally refusing a final link), hands the descriptor to a DIR
 * stream that FolderStream closes on every return, and stats each entry relative to that
 * descriptor through StatItem. One DosAttributeReader serves the whole listing, so once the file
 * system answers that extended attributes are not supported, later items skip the read. Items gone
 * between readdir and the status call are dropped; any other error ends the listing.
 */
#include "platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ItemStatus.h"

namespace zezivov::platform {

namespace {

// closedir also closes the descriptor that fdopendir took over.
class FolderStream {
 public:
  explicit FolderStream(DIR* dir) : dir_(dir) {}
  ~FolderStream() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  FolderStream(const FolderStream&) = delete;
  FolderStream& operator=(const FolderStream&) = delete;
  DIR* get() const { return dir_; }

 private:
  DIR* dir_;
};

bool IsDotOrDotDot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

ErrorCode OpenFolder(const std::string& folder, FinalLink finalLink, DIR*& dir) {
  int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  // O_NOFOLLOW checks only the last component; links earlier in the path are still followed.
  if (finalLink == FinalLink::kRefuse) flags |= O_NOFOLLOW;
  const int fd = ::open(folder.c_str(), flags);
  if (fd < 0) {
    const int err = errno;
    struct stat st {};
    // O_NOFOLLOW with O_DIRECTORY reports a link as "not a folder".
    if (err == ENOTDIR && finalLink == FinalLink::kRefuse && ::lstat(folder.c_str(), &st) == 0 &&
        S_ISLNK(st.st_mode)) {
      return Fail(kCantResolveFilename);
    }
    return FailAtPath(err, folder);
  }
  // On success the DIR owns fd; on failure it is closed here.
  dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int err = errno;
    ::close(fd);
    return FailFromErrno(err);
  }
  return kOk;
}

}  // namespace

ErrorCode ListFolder(const std::string& folder, std::vector<FolderItem>& items,
                     FinalLink finalLink, DosAttributeReads reads) {
  // After an error, items keeps the entries already listed.
  items.clear();
  DIR* raw = nullptr;
  if (ErrorCode code = OpenFolder(folder, finalLink, raw); code != kOk) return code;
  FolderStream stream(raw);
  const int folderFd = ::dirfd(stream.get());
  DosAttributeReader dos;
  dos.filesLeftUnread = reads == DosAttributeReads::kFoldersOnly;
  for (;;) {
    // readdir returns null both at the end and on error; only errno, reset before each call, tells
    // them apart.
    errno = 0;
    const dirent* entry = ::readdir(stream.get());
    if (entry == nullptr) {
      if (errno != 0) return FailFromErrno(errno);
      return kOk;
    }
    if (IsDotOrDotDot(entry->d_name)) continue;
    FolderItem item;
    item.name = entry->d_name;
    const ErrorCode code = StatItem(folderFd, folder, item.name, dos, item.info);
    // The item was removed after readdir named it.
    if (code == kFileNotFound) continue;
    if (code != kOk) return code;
    items.push_back(std::move(item));
  }
}

}  // namespace zezivov::platform
