/*
 * Builds the log file's name from the log mode and profile, and writes the log. Each line is built
 * in memory with its CR LF and handed to the file in one Append. An operation line waits in
 * pending_, with operationOpen_ set, until CompleteOperation, BeginOperation or
 * EndCurrentLineIgnoringErrors writes it. Open and Close drop it unwritten.
 */
#include "engine/run/RunLog.h"

#include <utility>

#include "base/FormatSettings.h"
#include "base/Path.h"
#include "engine/EntryTexts.h"

namespace zezivov {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

LogWriteError::LogWriteError(const std::string& path, platform::ErrorCode code)
    : std::runtime_error("Error writing to the log file " + path + ": " +
                         SystemErrorText(static_cast<std::int32_t>(code))),
      code_(code) {}

std::string SafeLogName(std::string_view name) {
  std::string safe;
  safe.reserve(name.size());
  for (const char ch : name) {
    switch (ch) {
      case ':': safe.push_back('.'); break;
      case '"': safe.push_back('\''); break;
      case '\\':
      case '/': safe.push_back('-'); break;
      case '<':
      case '>':
      case '*':
      case '?':
      // These characters are dropped entirely: "a?b" gives "ab".
      case '|': break;
      default: safe.push_back(ch);
    }
  }
  return safe;
}

std::string LogFilePath(const std::string& folder, int mode, const std::string& profileName,
                        TDateTime now) {
  std::string name;
  switch (mode) {
    case 1: name = "vede.log"; break;
    // Mode 2 with profile "A/B" gives "A-B.log".
    case 2: name = SafeLogName(profileName) + ".log"; break;
    // Name, date and time are cleaned as one string, so a ':' that the long time format may hold
    // becomes '.'.
    case 3:
      name = SafeLogName(profileName + " - " + FormatDateTime("yyyy-MM-dd", now) + " " +
                         FormatDateTime(CurrentFormats().longTimeFormat, now)) +
             ".log";
      break;
    // An unknown mode skips CleanPath and yields exactly "".
    default: return "";
  }
  return CleanPath(folder + kPathDelim + name);
}

platform::ErrorCode RunLog::Open(const std::string& path) {
  Close();
  pending_.clear();
  operationOpen_ = false;
  return file_.Open(path);
}

void RunLog::Write(std::string_view bytes) {
  if (platform::ErrorCode code = file_.Append(bytes); code != platform::kOk) {
    throw LogWriteError(file_.path(), code);
  }
}

void RunLog::WriteLine(std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  Write(line);
}

void RunLog::BeginOperation(std::string text) {
  if (operationOpen_) CompleteOperation(kLineEnd);
  pending_ = std::move(text);
  operationOpen_ = true;
}

void RunLog::CompleteOperation(std::string_view ending) {
  // The waiting state is cleared before Write, so a throwing Write leaves no line waiting to go
  // out again. "Copy x" with ending " done\r\n" goes out as one Append.
  std::string line = std::exchange(pending_, std::string());
  operationOpen_ = false;
  line += ending;
  Write(line);
}

void RunLog::WriteLineIgnoringErrors(std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  (void)file_.Append(line);
}

void RunLog::EndCurrentLineIgnoringErrors() {
  // With nothing waiting, this writes a bare CR LF.
  WriteLineIgnoringErrors(std::exchange(pending_, std::string()));
  operationOpen_ = false;
}

void RunLog::Close() {
  if (file_.IsOpen()) (void)file_.Close();
  pending_.clear();
  operationOpen_ = false;
}

}  // namespace zezivov
