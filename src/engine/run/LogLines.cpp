/*
 * Builds each line the copy phase writes to the log as a plain string, from fixed wording plus the
 * caller's paths, names, codes or sizes; none of these functions writes anything itself. COPY and
 * MOVE lines take their direction from DirectionText, so both share one "L->R" or "L<-R" form.
 * FreeSpaceLogLine pads both sizes through RightAligned, so that successive free-space lines line
 * up in columns. Lines that must be followed by an empty line carry their own "\r\n".
 */
#include "engine/run/LogLines.h"

#include "engine/EntryTexts.h"

namespace zezivov {

namespace {

// Pads text on the left with blanks up to width, for example a 4-character text in a width of 10
// gets 6 blanks. A text as wide or wider comes back whole and uncut; the size check also keeps
// width - text.size() from wrapping around as an unsigned value.
std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string DirectionText(bool leftToRight) { return leftToRight ? "L->R" : "L<-R"; }

std::string CopyLogLine(bool leftToRight, const std::string& sourcePath) {
  return "COPY " + DirectionText(leftToRight) + " " + sourcePath;
}

std::string MoveLogLine(bool leftToRight, const std::string& sourcePath) {
  return "MOVE " + DirectionText(leftToRight) + " " + sourcePath;
}

std::string MoveOnSideLogLine(bool onLeft, const std::string& name,
                              const std::string& destinationFolder) {
  // Starting from std::string makes the first + a string concatenation; a bare literal added to
  // the const char* from the conditional would not compile.
  return std::string("MOVE on ") + (onLeft ? "L" : "R") + " " + name + " to " + destinationFolder;
}

std::string DeleteLogLine(const std::string& path) { return "DELETE " + path; }

std::string FolderRemovedLogLine(const std::string& path) { return "DELETE FOLDER " + path; }

std::string FolderNotRemovedLogLine(const std::string& path, std::uint32_t code) {
  return "DELETE FOLDER " + path + " ERROR: " + std::to_string(code);
}

std::string LargerKeptLogLine(const std::string& destinationPath) {
  return "Larger file is not being overwritten: " + destinationPath;
}

std::string NewerKeptLogLine(const std::string& destinationPath) {
  return "Newer file is not being replaced: " + destinationPath;
}

std::string LowDiskSpaceLogLine(const std::string& fileName) {
  return "Not copied due to low disk space: " + fileName;
}

std::string WriteErrorRetryLogLine(const std::string& destinationPath) {
  return "error writing to " + destinationPath + " - RETRYING";
}

std::string WriteErrorSkipLogLine(const std::string& destinationPath) {
  return "error writing to " + destinationPath + " - skipping this file\r\n";
}

std::string ZipTransferStartLogLine(const std::string& destinationPath) {
  return "Starting ZIP Package transfer, destination=" + destinationPath;
}

std::string ZipTransferErrorLogLine(std::int32_t code, const std::string& destinationPath) {
  return "ZIP Package transfer error code " + std::to_string(code) +
         "\r\n      destination was " + destinationPath;
}

// Sizes are formatted by SizeText before padding, so the width of ten counts characters of the
// formatted text, not digits of the byte count; a longer text pushes the rest of the line to the
// right.
std::string FreeSpaceLogLine(bool leftSide, std::int64_t freeBytes, std::int64_t neededBytes) {
  return std::string("Free Space on ") + (leftSide ? "left" : "right") +
         " side : " + RightAligned(SizeText(freeBytes), 10) +
         ", needed: " + RightAligned(SizeText(neededBytes), 10);
}

std::string BackupFailedLogLine(const std::string& path, const std::string& text) {
  return "Backup version failed, file kept: " + path + " (" + text + ")";
}

std::string RecyclingFailedLogLine(const std::string& path, const std::string& text) {
  return "Recycling failed, file kept: " + path + " (" + text + ")";
}

// A copy error is checked first, and its wording then only says whether creation failed as well; a
// creation error alone gets its own line; no error gives an empty string, which FinishLog takes as
// nothing to write.
std::string ZipProblemLines(bool createError, bool copyError) {
  if (copyError) {
    return createError ? "Error creating ZIP package(s) and copying to destination. Operation may "
                         "be incomplete!\r\n"
                       : "Error copying ZIP package(s) to destination. Operation incomplete!\r\n";
  }
  if (createError) return "Error creating ZIP package(s) in TEMP folder. Operation may be incomplete!\r\n";
  return "";
}

// FinishLog writes this whenever ZIP packages are in use, so a count of zero is logged too.
std::string ZipPackagesCopiedLine(std::int32_t count) {
  return "Number of ZIP packages copied to destination: " + std::to_string(count);
}

}  // namespace zezivov
