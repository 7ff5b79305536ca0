// The profile's side of the run's log: choosing and opening the file, its header, the results of
// operations and its closing lines.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/FormatSettings.h"
#include "engine/EntryTexts.h"
#include "engine/SyncProfileRun.h"
#include "engine/decide/ActionDecision.h"
#include "engine/run/LogLines.h"
#include "engine/run/ResultCodes.h"
#include "platform/Errors.h"
#include "settings/BaseFolderItems.h"
#include "settings/ProfileClock.h"

namespace zezivov {

namespace {

// Starts each error text that WriteLogResult adds on the line after an operation.
const std::string kResultIndent(20, ' ');

std::string TimeText(TDateTime value) {
  return FormatDateTime(CurrentFormats().longTimeFormat, value);
}

std::string DateText(TDateTime value) {
  return FormatDateTime(CurrentFormats().shortDateFormat, value);
}

// Hours, minutes and seconds of a span; the hours go past 24 rather than wrap.
std::string DurationText(TDateTime span) {
  // span is in days, so multiplying by 86400 gives seconds, and a negative span shows as 00:00:00.
  // For example, 1.5 days is 129600 seconds, shown as "36:00:00".
  const long long total = std::max(0LL, std::llround(span * 86400.0));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                total % 60);
  return text;
}

std::string FailureText(const std::string& path, platform::ErrorCode code) {
  return "The log could not be opened: " + path + " (" +
         SystemErrorText(static_cast<std::int32_t>(code)) + ")";
}

}  // namespace

// Closes any earlier log and clears LogOpenFailure first, so a disabled log or a failure leaves no
// open file and only the latest failure text. StartTime and the header are set only once the file
// is open.
void tSyncProfileRun::OpenLog() {
  runLog_.Close();
  LogOpenFailure.clear();
  if (!LogEnabled()) return;
  std::string folder;
  GetLogFolder(folder);
  std::int32_t created = 0;
  // Cleared beforehand so that a CreateFolder failure that sets no code is reported as
  // path-not-found rather than with an older code.
  platform::SetLastError(platform::kOk);
  if (!CreateFolder(folder, created)) {
    const platform::ErrorCode code = platform::LastError();
    LogOpenFailure = FailureText(folder, code != platform::kOk ? code : platform::kPathNotFound);
    return;
  }
  const TDateTime now = ProfileNow();
  const std::string path = LogFilePath(folder, LogMode(), ProfileName, now);
  // An empty path ends without a log and without any failure text.
  if (path.empty()) return;
  if (platform::ErrorCode code = runLog_.Open(path); code != platform::kOk) {
    LogOpenFailure = FailureText(path, code);
    return;
  }
  StartTime = now;
  WriteLogStart();
}

void tSyncProfileRun::WriteLogStart() {
  WriteLogHeader();
  WriteLogLine("Log for profile " + ProfileName + ", started at " + TimeText(StartTime) +
               " on " + DateText(StartTime));
  WriteLogLine("");
  // A LeftPath of "*" makes the left side be written from LeftFolders instead.
  if (LeftPath != "*") {
    WriteLogLine("LEFT: " + LeftPath);
  } else {
    WriteLeftFolders();
  }
  WriteLogLine("RIGHT: " + RightPath);
  WriteLogLine("");
  if (!ScanFailures.empty()) {
    WriteLogLine(UnreadFoldersText(ScanFailures));
    if (MirrorDeletionsHeld(*this)) WriteLogLine(kMirrorDeletionsHeldText);
    WriteLogLine("");
  }
}

void tSyncProfileRun::WriteLeftFolders() {
  // One folder keeps the one-line LEFT: form; several get a heading, one line each and a closing
  // empty line.
  if (LeftFolders.size() == 1) {
    WriteLogLine("LEFT: " + ComposeCommaText({LeftFolders.front()}));
    return;
  }
  WriteLogLine("LEFT FOLDERS:");
  for (const std::string& folder : LeftFolders) WriteLogLine(folder);
  WriteLogLine("");
}

void tSyncProfileRun::WriteLogLine(const std::string& line) {
  if (runLog_.IsOpen()) runLog_.WriteLine(line);
}

void tSyncProfileRun::BeginLogOperation(const std::string& line) {
  if (runLog_.IsOpen()) runLog_.BeginOperation(line);
}

// Completes the line begun by BeginLogOperation. A done code adds only the line end; other codes
// add a second line indented by twenty blanks. 217 reads as canceled only when the run is actually
// canceled. For any other nonzero code the text comes from platform::LastError, not from code, so
// it describes whatever error was set last.
void tSyncProfileRun::WriteLogResult(std::int32_t code) {
  if (!runLog_.IsOpen()) return;
  std::string ending = "\r\n";
  if (code == kResultDestReadOnlyOrFull) {
    ending += kResultIndent + "** ERROR: dest. R/O or full **\r\n";
  } else if (code == kResultCanceled) {
    ending += kResultIndent + (IsCanceled() ? "* OPERATION CANCELED *" : "* ERROR 217 *") + "\r\n";
  } else if (code != 0) {
    ending += kResultIndent + "* ERROR " + std::to_string(code) + ", " +
              SystemErrorText(static_cast<std::int32_t>(platform::LastError())) + "\r\n";
  }
  runLog_.CompleteOperation(ending);
}

// Every write here ignores errors. Any line left unfinished is ended first, so the closing lines
// start on lines of their own.
void tSyncProfileRun::FinishLog() {
  if (!runLog_.IsOpen()) return;
  runLog_.EndCurrentLineIgnoringErrors();
  if (IsCanceled()) {
    runLog_.WriteLineIgnoringErrors(LowDiskSpace
                                        ? "Operation canceled due to lack of disk space\r\n"
                                        : "OPERATION CANCELED\r\n");
  }
  // Set here, so the total duration spans from the StartTime taken when OpenLog opened the file.
  EndTime = ProfileNow();
  if (UseZipPackages) {
    if (const std::string problem = ZipProblemLines(ZipCreateError, ZipCopyError);
        !problem.empty()) {
      runLog_.WriteLineIgnoringErrors(problem);
    }
    runLog_.WriteLineIgnoringErrors(ZipPackagesCopiedLine(PackagesCopied));
  }
  runLog_.WriteLineIgnoringErrors("Operation completed at " + TimeText(EndTime) + " on " +
                                  DateText(EndTime));
  runLog_.WriteLineIgnoringErrors("Total duration: " + DurationText(EndTime - StartTime));
  runLog_.WriteLineIgnoringErrors("");
  runLog_.WriteLineIgnoringErrors("\r\n--------\r\n\r\n");
  runLog_.Close();
}

}  // namespace zezivov
