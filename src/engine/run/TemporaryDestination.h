#pragma once
// The file a copy writes before it replaces anything: a fresh temporary name in the destination
// folder, held open beneath its base, or where no file is to be replaced and the file system
// allows it a file without any name. Until Keep renames (or names) it into place, the old
// destination is untouched; a temporary file that is not kept (an error, Cancel, an exception)
// is removed when the object ends, and one without a name cannot outlive the process, so no
// half-written file is ever left under any name.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/FolderHandle.h"

namespace zezivov {

// The temporary name for the file name: TemporaryNameFor(name, token), with a name too long to
// take the suffix cut first at a character boundary, so that the result still fits a folder
// entry and is still a temporary name.
std::string TemporaryFileName(const std::string& name, std::uint64_t token);

// Where the tokens of temporary names come from: random by default; a test can fix them to know
// the name in advance (none restores the default).
void SetTemporaryTokenSource(std::function<std::uint64_t()> source);
std::uint64_t NextTemporaryToken();

class tTemporaryDestination {
 public:
  // finalName: the destination's name in folder.
  tTemporaryDestination(const platform::FolderHandle& folder, const std::string& finalName);
  ~tTemporaryDestination();
  tTemporaryDestination(const tTemporaryDestination&) = delete;
  tTemporaryDestination& operator=(const tTemporaryDestination&) = delete;

  // Creates the temporary file (owner read and write only), open in File(); unnamed: without a
  // name where the folder's file system allows it (for a destination that is not to be
  // replaced: such a file can only be kept without replace). Codes as FolderHandle::CreateFile.
  [[nodiscard]] platform::ErrorCode CreateFile(bool unnamed = false);
  // Creates the temporary name as a link holding target. Codes as FolderHandle::CreateLink.
  [[nodiscard]] platform::ErrorCode CreateLink(const std::string& target);

  platform::FileHandle& File() { return file_; }
  const std::string& Name() const { return name_; }
  std::string Path() const { return folder_.path() + "/" + name_; }

  // Closes the finished file; an error means its data may not be stored. Codes as
  // FileHandle::Close.
  [[nodiscard]] platform::ErrorCode Close();

  // Renames the finished temporary file to the final name; without replace a file that is there
  // by now is kept (183). The file must be closed (Close). Codes as FolderHandle::Rename and
  // FolderHandle::LinkUnnamed.
  [[nodiscard]] platform::ErrorCode Keep(bool replace);
  // Closes and removes the temporary file now.
  void Discard();

 private:
  const platform::FolderHandle& folder_;
  std::string finalName_;
  std::string name_;
  platform::FileHandle file_;
  platform::FileHandle unnamedFile_;  // a file without a name after Close, until Keep names it
  bool created_ = false;
  bool unnamed_ = false;
};

}  // namespace zezivov
