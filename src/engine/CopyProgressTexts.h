#pragma once
// The texts and bar positions of the copying and result windows, for any front-end. Byte counts
// are 64-bit throughout: the bars run on a fixed range, so no size overflows them.
#include <cstdint>
#include <string>

#include "engine/decide/ReviewCounters.h"
#include "engine/run/SyncResults.h"

namespace zezivov {

// The range of every byte bar.
inline constexpr int kByteBarRange = 10000;

// text padded with blanks to 10 bytes, or its first 10 bytes (at a character boundary).
std::string Pad10(const std::string& text);
// done / size x 100 with two decimals and a point, right-aligned in 6 ("  5.00"); 0.00 for size 0.
std::string PercentText(std::int64_t done, std::int64_t size);
// Pad10(done) + " of " + Pad10(size) + " (" + percentage + "%)".
std::string ByteProgressText(std::int64_t done, std::int64_t size);
// done's place on a bar of kByteBarRange (0 for size 0; never beyond the range).
int ByteBarPosition(std::int64_t done, std::int64_t size);

// The steps that shorten an error line that does not fit, in their order.
// "essage" -> "sg" in any case, each keeping the case of the letter it replaces.
std::string ShortenMessageWord(const std::string& text);
// "Errors with " removed at its first place, and "File(s)" made " Errors" (copying window) or
// "Errors" (result window); text unchanged when it has no "Errors with ".
std::string ShortenErrorCount(const std::string& text, bool copyingWindow);
// text without its CR LF pairs.
std::string WithoutLineBreaks(const std::string& text);

// What the result window shows: each row's two values ("" for a value not shown) and whether its
// caption is visible.
struct ResultRow {
  std::string left, right;
  bool visible = false;
};
struct ResultWindowTexts {
  ResultRow added, moved, deleted, renamed, foldersCreated, foldersRemoved;
  std::string renamedCaption;
  std::string errors;      // "Errors with n File(s)."
  std::string zipOrSpace;  // the ZIP or free-space line when there are no error lines, else ""
};
struct ResultProblems {
  bool lowDiskSpace = false;
  bool zipCreateError = false;
  bool zipCopyError = false;
};
ResultWindowTexts ResultTexts(const tSyncResults& results, const ReviewCounters& planned,
                              const ResultProblems& problems);

// "One ZIP package not unpacked yet", n + "  ZIP packages not unpacked yet", or "" for none.
std::string UnpackedPackagesText(int count);

}  // namespace zezivov
