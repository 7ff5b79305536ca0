/*
 * Renders tSyncResults as the multi-line summary. Six counters come with their byte totals, then
 * six plain counters follow, then the error line.
 */
#include "engine/run/SyncResults.h"

#include "engine/EntryTexts.h"

namespace zezivov {

namespace {

void AddCount(std::string& text, const char* label, std::int32_t count) {
  if (count != 0) text += std::string(label) + ": " + std::to_string(count) + "\r\n";
}

void AddCountWithBytes(std::string& text, const char* label, std::int32_t count,
                       std::int64_t bytes) {
  if (count == 0) return;
  // With AddedRight 3, this appends "Added On Right Side: 3 (" plus ShortSizeText of
  // BytesAddedRight plus ")". A zero count is left out even when its bytes are not zero.
  text += std::string(label) + ": " + std::to_string(count) + " (" + ShortSizeText("", bytes) +
          ")\r\n";
}

}  // namespace

std::string tSyncResults::SummaryText() const {
  std::string text;
  AddCountWithBytes(text, "Added On Left Side", AddedLeft, BytesAddedLeft);
  AddCountWithBytes(text, "Added On Right Side", AddedRight, BytesAddedRight);
  AddCountWithBytes(text, "Moved On Left Side", MovedLeft, BytesMovedLeft);
  AddCountWithBytes(text, "Moved On Right Side", MovedRight, BytesMovedRight);
  AddCountWithBytes(text, "Deleted On Left Side", DeletedLeft, BytesDeletedLeft);
  AddCountWithBytes(text, "Deleted On Right Side", DeletedRight, BytesDeletedRight);
  AddCount(text, "Renamed On Left Side", RenamedLeft);
  AddCount(text, "Renamed On Right Side", RenamedRight);
  AddCount(text, "Folders Created On Left Side", FoldersCreatedLeft);
  AddCount(text, "Folders Created On Right Side", FoldersCreatedRight);
  AddCount(text, "Folders Removed On Left Side", FoldersRemovedLeft);
  AddCount(text, "Folders Removed On Right Side", FoldersRemovedRight);
  // Unlike the counters, which print any non-zero value, the error line needs a count above zero.
  if (ErrorCount > 0) text += "Errors with " + std::to_string(ErrorCount) + " File(s).\r\n";
  return text;
}

}  // namespace zezivov
