#pragma once
// A destination folder held open while files are written into it. It is opened beneath its base
// folder without following any link on the way, so a folder swapped for a link after the scan is
// refused rather than written through, and every file is created, renamed, removed and synced
// relative to the open folder, never by a path that could have changed meanwhile.
#include <cstdint>
#include <string>

#include "platform/Errors.h"
#include "platform/FileHandle.h"
#include "platform/ItemInfo.h"

namespace zezivov::platform {

class FolderHandle {
 public:
  FolderHandle() = default;
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept;
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  // Opens base + subPath ("" or "/a/b"). The base itself is taken as the profile names it (it
  // may be reached through links); below it every component must be a real folder inside it.
  // Codes: 0; 2, 3 missing; 5 denied; 50 the kernel cannot open beneath (before Linux 5.6);
  // 87 not a folder; 1921 a link (or a way out of base) on the way.
  [[nodiscard]] ErrorCode Open(const std::string& base, const std::string& subPath);
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // Creates the new file name in the folder (never replacing anything, a link included), open
  // for reading and writing, not shared. Codes as FileHandle::CreateNew.
  [[nodiscard]] ErrorCode CreateFile(const std::string& name, unsigned permissions,
                                     FileHandle& file) const;
  // Creates a regular file without a name in the folder, open for reading and writing; it is
  // gone with its last handle (an error, Cancel, a crash) unless LinkUnnamed names it.
  // Codes: 0; 50 not offered here (the file system, the kernel, or no way to name it later:
  // the caller makes a named file instead); 5; 19; 112.
  [[nodiscard]] ErrorCode CreateUnnamedFile(unsigned permissions, FileHandle& file) const;
  // Gives the file that CreateUnnamedFile made (still open in file) the name in the folder; an
  // existing name is kept (183), whatever it is. Codes: 0; 2; 5; 19; 112; 183.
  [[nodiscard]] ErrorCode LinkUnnamed(const FileHandle& file, const std::string& name) const;
  // Opens the existing file name in the folder for reading, as FileHandle::OpenRead does (no
  // link followed, nothing but a regular file opened). Codes as FileHandle::OpenRead.
  [[nodiscard]] ErrorCode OpenFile(const std::string& name, ShareMode share,
                                   FileHandle& file) const;
  // Creates a symbolic link name holding target. Codes: 0; 5; 19; 112; 183 name exists.
  [[nodiscard]] ErrorCode CreateLink(const std::string& target, const std::string& name) const;
  // Renames from to to inside the folder; without replace an existing to is kept (183).
  // Codes: 0; 2; 5; 19; 183.
  [[nodiscard]] ErrorCode Rename(const std::string& from, const std::string& to,
                                 bool replace) const;
  // The same from this folder into the folder target (on the same volume).
  // Codes: 0; 2; 5; 17 another volume; 19; 183.
  [[nodiscard]] ErrorCode RenameInto(const std::string& from, const FolderHandle& target,
                                     const std::string& to, bool replace) const;
  // Removes the file or link name (never a folder). Codes: 0; 2; 5; 19.
  [[nodiscard]] ErrorCode Remove(const std::string& name) const;
  // The identity of name in the folder, a link itself (never followed). Codes: 0; 2; 5.
  [[nodiscard]] ErrorCode Identity(const std::string& name, FileIdentity& identity) const;
  // The status of name in the folder, a link itself (never followed), as GetItemInfo gives it.
  // Codes: 0; 2 missing; 5; others mapped.
  [[nodiscard]] ErrorCode ItemStatus(const std::string& name, ItemInfo& info) const;
  // Makes the folder's entries (names created, renamed, removed) durable. Codes: 0; 6; 1117.
  [[nodiscard]] ErrorCode Sync() const;

 private:
  void Abandon();
  std::string PathOf(const std::string& name) const;

  int fd_ = -1;
  std::string path_;
  // The folder's file system refused a file without a name: named ones from then on.
  mutable bool unnamedRefused_ = false;
};

}  // namespace zezivov::platform
