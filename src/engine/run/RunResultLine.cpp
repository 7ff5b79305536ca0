/*
 * Turns the copy phase's counters and facts into the result line and the outcome. Each optional
 * part is appended as ", N what" only when its count is not zero.
 */
#include "engine/run/RunResultLine.h"

namespace zezivov {

namespace {

void AddCount(std::string& text, std::int64_t count, const char* what) {
  if (count != 0) text += ", " + std::to_string(count) + " " + what;
}

}  // namespace

std::string CopyPhaseResultLine(const tSyncResults& results, const tCopyPhaseFacts& facts) {
  const std::int32_t copied = results.AddedLeft + results.AddedRight;
  std::string text = std::to_string(copied) + " copied";
  if (copied != facts.PlannedCopies) {
    // Left 4 plus right 6 against 12 planned gives "INCOMPLETE: 10 copied of 12".
    text = "INCOMPLETE: " + text + " of " + std::to_string(facts.PlannedCopies);
  }
  if (!facts.ResultNote.empty()) text += ", " + facts.ResultNote;
  AddCount(text, results.MovedLeft + results.MovedRight, "moved");
  AddCount(text, results.DeletedLeft + results.DeletedRight, "deleted");
  AddCount(text, facts.FailedEntries, "failed");
  AddCount(text, facts.UnreadFolders, "folders not read");
  if (facts.Canceled) text += ", canceled";
  return text;
}

RunOutcome CopyPhaseOutcome(const tCopyPhaseFacts& facts) {
  // Cancel is checked first, so it wins over failed entries and unread folders.
  if (facts.Canceled) return RunOutcome::kCanceledDuringCopy;
  if (facts.FailedEntries > 0 || facts.UnreadFolders > 0) return RunOutcome::kDoneWithFailures;
  return RunOutcome::kDone;
}

}  // namespace zezivov
