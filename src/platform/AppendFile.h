#pragma once
// A file that only ever grows at its end, written in whole pieces: the run's log. Several
// processes may append to one file at once; each Append is one write on an O_APPEND descriptor,
// so the pieces of two writers never interleave inside a line.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Errors.h"

namespace zezivov::platform {

class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();  // closes an open file; its error is lost, call Close to see it
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // Opens path for appending, creating it (empty) when it does not exist. Never follows a link
  // at the final name and refuses anything but a regular file; a file marked read-only (no
  // owner write permission) is refused whatever this process's privileges.
  // Codes: 0; 3 a folder missing; 5 denied, read-only or a folder; 19 read-only file system;
  // 87 a FIFO, socket or device; 112 no room for it; 1921 a link.
  [[nodiscard]] ErrorCode Open(const std::string& path);

  // Appends bytes with one write. Should the file system take only part of them (the disk
  // filled meanwhile) the rest follows in further writes until one fails.
  // Codes: 0; 6 not open; 112 disk full or quota; 223 too large; 1117 device error.
  [[nodiscard]] ErrorCode Append(std::string_view bytes);

  // Closes the file. Codes: 0; 6 not open; 112; 1117; 55.
  [[nodiscard]] ErrorCode Close();

  // Where this object's first piece since Open landed in the file, and where its last one ended
  // (-1 before any): the part of a shared file that this writer wrote. Kept after Close.
  std::int64_t firstWriteOffset() const { return firstWrite_; }
  std::int64_t writtenEnd() const { return writtenEnd_; }

 private:
  void NoteWritten(std::int64_t count);

  int fd_ = -1;
  std::string path_;
  std::int64_t firstWrite_ = -1;
  std::int64_t writtenEnd_ = -1;
};

}  // namespace zezivov::platform
