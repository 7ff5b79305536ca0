#pragma once
// The lines the copy phase writes into the run's log, so that every caller writes them alike.
// "Operation" lines are begun with tSyncProfileRun::BeginLogOperation and completed with the
// action's result code (WriteLogResult); the others are complete lines (WriteLogLine).
#include <cstdint>
#include <string>

namespace zezivov {

// "L->R" or "L<-R".
std::string DirectionText(bool leftToRight);

// Operation lines.
// A file copy: "COPY L->R /l/a.txt".
std::string CopyLogLine(bool leftToRight, const std::string& sourcePath);
// Move mode, the file copied and its source deleted (an operation line), or moved by the
// system at once (a complete line): "MOVE L->R /l/a.txt".
std::string MoveLogLine(bool leftToRight, const std::string& sourcePath);
// A detected move replicated on one side: "MOVE on R a.txt to /r/new".
std::string MoveOnSideLogLine(bool onLeft, const std::string& name,
                              const std::string& destinationFolder);
// A file deleted: "DELETE /r/a.txt".
std::string DeleteLogLine(const std::string& path);

// Complete lines.
std::string FolderRemovedLogLine(const std::string& path);
// A folder that could not be removed for another reason than still holding something.
std::string FolderNotRemovedLogLine(const std::string& path, std::uint32_t code);
std::string LargerKeptLogLine(const std::string& destinationPath);
std::string NewerKeptLogLine(const std::string& destinationPath);
std::string LowDiskSpaceLogLine(const std::string& fileName);
std::string WriteErrorRetryLogLine(const std::string& destinationPath);
// Ends with an empty line.
std::string WriteErrorSkipLogLine(const std::string& destinationPath);
inline constexpr const char* kZipPackageFailedLogLine =
    "Error creating or writing to ZIP package, switching to normal copying mode.";
std::string ZipTransferStartLogLine(const std::string& destinationPath);
// What went wrong with the ZIP packages, ending with an empty line, and their count: the
// closing lines of the log and the report's detailed results.
std::string ZipProblemLines(bool createError, bool copyError);
std::string ZipPackagesCopiedLine(std::int32_t count);
// Two lines: the code, then the destination indented by six blanks.
std::string ZipTransferErrorLogLine(std::int32_t code, const std::string& destinationPath);
// "Free Space on left side : " + free + ", needed: " + needed, each size right-aligned in ten.
std::string FreeSpaceLogLine(bool leftSide, std::int64_t freeBytes, std::int64_t neededBytes);
inline constexpr const char* kNothingToBeDoneLogLine = "Nothing to be done";

// A file that was to be replaced or deleted stays because its backup version could not be made,
// or because it could not be moved to the trash; text is the system's reason.
std::string BackupFailedLogLine(const std::string& path, const std::string& text);
std::string RecyclingFailedLogLine(const std::string& path, const std::string& text);

}  // namespace zezivov
