/*
 * Builds the texts for copy progress and the result window: padded byte counts with percentages, a
 * bar position scaled to kByteBarRange, shortened wording, and one ResultRow with left and right
 * values per kind of change. ResultTexts decides which sides and rows appear from both the
 * achieved results and the counters planned in the review.
 */
#include "engine/CopyProgressTexts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/Text.h"
#include "engine/EntryTexts.h"

namespace zezivov {

namespace {

constexpr size_t kPadWidth = 10;

std::string ValueText(std::int32_t count, std::int64_t bytes) {
  return std::to_string(count) + " (" + ShortSizeText("", bytes) + ")";
}

ResultRow Row(std::int32_t left, std::int64_t leftBytes, bool showLeft, std::int32_t right,
              std::int64_t rightBytes, bool showRight) {
  ResultRow row;
  if (showLeft) row.left = ValueText(left, leftBytes);
  if (showRight) row.right = ValueText(right, rightBytes);
  return row;
}

// Zero counts stay empty, and a row with both sides zero is hidden.
ResultRow CountRow(std::int32_t left, std::int32_t right) {
  ResultRow row;
  if (left != 0) row.left = std::to_string(left);
  if (right != 0) row.right = std::to_string(right);
  row.visible = left != 0 || right != 0;
  return row;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& by) {
  // The search resumes after the inserted text, so a replacement containing the searched text is
  // not replaced again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size())) {
    text.replace(at, what.size(), by);
  }
  return text;
}

}  // namespace

std::string Pad10(const std::string& text) {
  std::string padded = CutAtCharBoundary(text, kPadWidth);
  padded.resize(std::max(padded.size(), kPadWidth), ' ');
  return padded;
}

std::string PercentText(std::int64_t done, std::int64_t size) {
  // A zero or negative size gives "  0.00"; done 1 of size 3 gives " 33.33".
  const long double ratio =
      size > 0 ? static_cast<long double>(done) / static_cast<long double>(size) : 0.0L;
  char text[32];
  std::snprintf(text, sizeof text, "%6.2Lf", ratio * 100.0L);
  return text;
}

std::string ByteProgressText(std::int64_t done, std::int64_t size) {
  return Pad10(SizeText(done)) + " of " + Pad10(SizeText(size)) + " (" + PercentText(done, size) +
         "%)";
}

int ByteBarPosition(std::int64_t done, std::int64_t size) {
  if (size <= 0 || done <= 0) return 0;
  if (done >= size) return kByteBarRange;
  // The 128-bit product keeps done times the range from overflowing 64 bits for large files; the
  // division rounds down.
  return static_cast<int>(static_cast<__int128>(done) * kByteBarRange / size);
}

std::string ShortenMessageWord(const std::string& text) {
  std::string result;
  size_t at = 0;
  while (at < text.size()) {
    // The case comes from the "e" after the first letter, which stays: "Messages" becomes "Msgs",
    // "ERROR MESSAGE" becomes "ERROR MSG".
    if (SameTextFolded(std::string_view(text).substr(at, 6), "essage")) {
      // The replacement takes the case of the first letter it replaces.
      result += std::isupper(static_cast<unsigned char>(text[at])) != 0 ? "SG" : "sg";
      at += 6;
    } else {
      result += text[at++];
    }
  }
  return result;
}

std::string ShortenErrorCount(const std::string& text, bool copyingWindow) {
  // Example: "Errors with 3 File(s)." becomes "3 Errors." for the result window and "3  Errors."
  // for the copying window.
  const size_t at = text.find("Errors with ");
  if (at == std::string::npos) return text;
  std::string shortened = text;
  shortened.erase(at, 12);
  return ReplaceAll(shortened, "File(s)", copyingWindow ? " Errors" : "Errors");
}

// Only CR LF pairs are removed; a lone CR or LF stays.
std::string WithoutLineBreaks(const std::string& text) { return ReplaceAll(text, "\r\n", ""); }

ResultWindowTexts ResultTexts(const tSyncResults& r, const ReviewCounters& planned,
                              const ResultProblems& problems) {
  ResultWindowTexts t;
  // A side shows when it added files or the review planned some, so a planned side that ended at
  // zero still shows its 0.
  t.added = Row(r.AddedLeft, r.BytesAddedLeft, r.AddedLeft != 0 || planned.ToLeftCount != 0,
                r.AddedRight, r.BytesAddedRight, r.AddedRight != 0 || planned.ToRightCount != 0);
  // The Added row shows even when nothing was planned or done.
  t.added.visible = true;
  t.moved = Row(r.MovedLeft, r.BytesMovedLeft, r.MovedLeft != 0 || planned.MoveLeftCount != 0,
                r.MovedRight, r.BytesMovedRight, r.MovedRight != 0 || planned.MoveRightCount != 0);
  // Moved values follow the plan too, but the row appears only when something was moved.
  t.moved.visible = r.MovedLeft != 0 || r.MovedRight != 0;
  t.deleted = Row(r.DeletedLeft, r.BytesDeletedLeft, r.DeletedLeft != 0, r.DeletedRight,
                  r.BytesDeletedRight, r.DeletedRight != 0);
  // Deleted shows a side only for actual deletions, and the row only when a side has text.
  t.deleted.visible = !t.deleted.left.empty() || !t.deleted.right.empty();
  t.renamed = CountRow(r.RenamedLeft, r.RenamedRight);
  t.renamedCaption = r.RenamedLeft != 0 ? "Renamed (older v.):" : "Renamed (older versions):";
  t.foldersCreated = CountRow(r.FoldersCreatedLeft, r.FoldersCreatedRight);
  t.foldersRemoved = CountRow(r.FoldersRemovedLeft, r.FoldersRemovedRight);
  t.errors = "Errors with " + std::to_string(r.ErrorCount) + " File(s).";
  // ZIP errors take precedence over low disk space, and only one message is kept.
  if (problems.zipCreateError && problems.zipCopyError) {
    t.zipOrSpace =
        "Error creating ZIP package(s) and copying to destination. Operation may be incomplete!";
  } else if (problems.zipCopyError) {
    t.zipOrSpace = "Error copying ZIP package(s) to destination. Operation incomplete!";
  } else if (problems.zipCreateError) {
    t.zipOrSpace = "Error creating ZIP package(s) in TEMP folder. Operation may be incomplete!";
  } else if (problems.lowDiskSpace) {
    t.zipOrSpace = "Not all files could be copied to the media.";
  }
  return t;
}

std::string UnpackedPackagesText(int count) {
  // A count of zero or less gives an empty text and one has its own wording; 4 gives "4  ZIP
  // packages not unpacked yet".
  if (count <= 0) return "";
  if (count == 1) return "One ZIP package not unpacked yet";
  return std::to_string(count) + "  ZIP packages not unpacked yet";
}

}  // namespace zezivov
