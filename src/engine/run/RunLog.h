#pragma once
// The run's log file: CR LF-ended lines appended to a file that other runs (of this process or
// another) may be appending to at the same time. Every line goes out in one write, and an
// operation line waits in memory until its result completes it, so that a line and its result
// are never torn apart by another writer.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "platform/AppendFile.h"

namespace zezivov {

// Writing a line of the log failed. It ends the copy phase: the run control catches it, shows
// its message in an attended run and stores it as the run's result.
class LogWriteError : public std::runtime_error {
 public:
  LogWriteError(const std::string& path, platform::ErrorCode code);
  platform::ErrorCode code() const { return code_; }

 private:
  platform::ErrorCode code_;
};

// The log file's name inside folder for log mode 1 (one common file), 2 (one per profile) or 3
// (one per run, named with now); "" for any other mode.
std::string LogFilePath(const std::string& folder, int mode, const std::string& profileName,
                        TDateTime now);
// A name that every file system takes: ":" -> ".", "\"" -> "'", "\\" and "/" -> "-", and
// "<", ">", "*", "?" and "|" left out.
std::string SafeLogName(std::string_view name);

class RunLog {
 public:
  // Opens path for appending, creating it when missing; an open log is closed first.
  [[nodiscard]] platform::ErrorCode Open(const std::string& path);
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& path() const { return file_.path(); }
  // The bytes of the file this log wrote since Open (-1 before any), also after Close.
  std::int64_t firstWriteOffset() const { return file_.firstWriteOffset(); }
  std::int64_t writtenEnd() const { return file_.writtenEnd(); }

  // A complete line (the line end is added). While an operation line waits for its result, a
  // complete line goes out first, so the operation appears once, together with its result.
  // Throws LogWriteError.
  void WriteLine(std::string_view text);
  // Starts an operation line; it is written when CompleteOperation gives its ending. A second
  // one replaces a line still waiting, which then goes out as it is.
  void BeginOperation(std::string text);
  // Writes the waiting operation line (none: an empty one) followed by ending, which carries the
  // line end. Throws LogWriteError.
  void CompleteOperation(std::string_view ending);

  // The closing lines: write errors are ignored.
  void WriteLineIgnoringErrors(std::string_view text);
  // Ends the current line: the waiting operation line, else an empty line.
  void EndCurrentLineIgnoringErrors();
  // Closes the file; errors are ignored.
  void Close();

 private:
  void Write(std::string_view bytes);

  platform::AppendFile file_;
  std::string pending_;
  bool operationOpen_ = false;
};

}  // namespace zezivov
