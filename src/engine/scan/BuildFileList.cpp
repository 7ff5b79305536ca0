// Building a profile's file list: the reading of both sides, the sort, the retry after a
// failure, and what the user is told about them.
#include "engine/scan/FolderScan.h"
#include "engine/scan/ScanOrder.h"
#include "engine/ProgressDialog.h"
#include "engine/QuestionRoutines.h"
#include "engine/scan/SortList.h"
#include "engine/scan/UnreadAttributes.h"
#include "engine/SyncProfilePrep.h"
#include "platform/MessagePump.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

constexpr const char* kBuildingCaption = "Building File List";
constexpr const char* kSortAbortedWarning =
    "Sorting was aborted. You may continue, but the file list view may not behave properly. "
    "It is highly recommended that you let the sorting completely finish.";
// Message-pump rounds given to the progress window to disappear once sorting ends; the loop stops
// earlier as soon as the window is no longer visible.
constexpr int kHideRounds = 11;
// Ticks of the retry wait per second; each tick pauses 100 ms and pumps messages, so a
// RetrySeconds of 3 makes 30 ticks.
constexpr int kRetryRoundsPerSecond = 10;

// False when there is no dialog, so the callers then treat a cancel as they do when the progress
// is shown.
bool ProgressIsHidden() {
  ProgressDialog* progress = Progress();
  return progress != nullptr && progress->ProgressHidden();
}

}  // namespace

bool tSyncProfilePrep::BuildFileList(bool includeSubfolders, bool itemsApply, bool compare,
                                     bool unattended, bool retryAllowed) {
  // A retry or a second building starts from an empty list: entries are never listed twice.
  ClearFileList();
  MaxLevel = 0;
  LeftItemCount = 0;
  RightItemCount = 0;
  PathAccessFailed = false;
  ScanFailures.clear();
  ScanTemporaries.clear();
  UnpairedFiles.clear();
  ListResult = ScanResult();
  CaseWarning = CaseMismatch::kNone;
  // A left path of "*" is refused: the result is stored and PathAccessFailed is set, and a warning
  // is shown only when the run is not unattended.
  if (LeftPath == "*") {
    if (!unattended) {
      PrepareForMessage();
      ShowWarning(kSeveralLeftFoldersRefused);
    }
    StoreLastResult({ScanResult::kSeveralLeftFolders, ""});
    PathAccessFailed = true;
    return false;
  }
  if (ReadFileLists(includeSubfolders, itemsApply, unattended, retryAllowed)) {
    // Without compare the sort is skipped and counts as done.
    const bool sorted = !compare || SortFileList(unattended);
    // Whatever the sort's end, even a Cancel: no list may hold what a stored hidden bit leaves
    // out. A review and a filter showing unaffected entries show unchanged pairs, and moving
    // files needs to know which folders hold one that is hidden.
    ReadUnreadAttributes(*this, ReviewShown() || MoveFiles || ShowUnaffected());
    return sorted;
  }
  // A retry second of 1 waits one second and tries once, as the warning rule expects.
  if (retryAllowed && RetryListBuild && RetrySeconds >= 1 && !IsCanceled()) {
    // The retry builds again with retryAllowed false, so one failed call waits and retries at most
    // once.
    return WaitAndRetry(includeSubfolders, itemsApply, compare, unattended);
  }
  return false;
}

bool tSyncProfilePrep::ReadFileLists(bool includeSubfolders, bool itemsApply, bool unattended,
                                     bool retryAllowed) {
  // Stage 1 of 2 is the reading; the sort shows stage 2 and the retry wait shows -2.
  ShowStage(1, 2, kBuildingCaption);
  ProgressDialog* progress = Progress();
  if (progress != nullptr) {
    progress->ShowProgressMessage("Reading base folders", true, kBuildingCaption);
    progress->SetCancelCaption("Cancel");
  }
  // The case facts start false on every reading, so a retry does not inherit those of an earlier
  // reading.
  LeftCaseChecked = RightCaseChecked = false;
  LeftCaseSensitive = RightCaseSensitive = false;
  CaseSensitiveNames = false;
  ParseBaseFolderItems(true);
  SetUpLeftFolders(true, true);
  DetectMedium();
  CurrentLeftBase = LeftPath;
  CurrentRightBase = RightPath;
  const ScanOptions options{includeSubfolders, itemsApply, unattended, retryAllowed,
                            RunIsAutomatic()};
  FolderScan(*this, options).ScanBases(LeftPath, RightPath);
  // A cancel while reading ends the reading, not the run's preparation.
  if (!ProgressIsHidden()) {
    ClearCanceled();
    if (progress != nullptr) progress->ClearCanceled();
  }
  LeftItems.clear();
  RightItems.clear();
  const bool success = !PathAccessFailed && !Canceled();
  if (progress != nullptr) progress->FinishProgress();
  // Unread folders are reported after the progress closes, whether or not the reading succeeded.
  WarnUnreadFolders(unattended);
  return success;
}

// True even when the sort was aborted and the list may be out of order; only an abort while the
// progress is hidden fails, and it is then marked as a failed path.
bool tSyncProfilePrep::SortFileList(bool unattended) {
  ShowStage(2, 2, kBuildingCaption);
  ProgressDialog* progress = Progress();
  if (progress != nullptr) progress->SetProgressText("Sorting", true, kBuildingCaption);
  const bool sorted = SortScannedList(FileList.Order(), CaseSensitiveNames,
                                      [this] { return IsCanceled(); });
  if (!sorted) {
    if (ProgressIsHidden()) {
      PathAccessFailed = true;
      if (progress != nullptr) progress->FinishProgress();
      return false;
    }
    if (!unattended) {
      PrepareForMessage();
      ShowWarning(kSortAbortedWarning);
    }
    ClearCanceled();
    if (progress != nullptr) progress->ClearCanceled();
  }
  if (progress != nullptr) {
    progress->FinishProgress();
    for (int round = 0; round < kHideRounds && progress->Window().Visible(); ++round) {
      platform::PumpMessages();
    }
  }
  return true;
}

bool tSyncProfilePrep::WaitAndRetry(bool includeSubfolders, bool itemsApply, bool compare,
                                    bool unattended) {
  const char* text = "Failed - waiting for retry";
  ShowStage(-2, 2, text);
  ProgressDialog* progress = Progress();
  if (progress != nullptr) {
    progress->ShowProgressMessage(text, true, kBuildingCaption);
    // The bar runs from 1 to RetrySeconds + 1 and moves one step per ten ticks: with RetrySeconds
    // 3, ticks 10, 20 and 30 show 2, 3 and 4.
    progress->StartProgress(RetrySeconds + 1, true);
    progress->SetProgressPosition(1);
  }
  const int rounds = RetrySeconds * kRetryRoundsPerSecond;
  for (int round = 1; round <= rounds && !IsCanceled(); ++round) {
    PauseForRetry(std::chrono::milliseconds(100));
    platform::PumpMessages();
    if (progress != nullptr) progress->SetProgressPosition(round / kRetryRoundsPerSecond + 1);
  }
  if (progress != nullptr) progress->FinishProgress();
  // A cancel during the wait ends the building without a retry.
  if (IsCanceled()) return false;
  return BuildFileList(includeSubfolders, itemsApply, compare, unattended, false);
}

// The text is stored without the path; it is written to the reports section under "rep_" and the
// profile's key only when StoreScanResults is set.
void tSyncProfilePrep::StoreLastResult(const ScanResult& result) {
  ListResult = result;
  LastResult = ScanResultText(result, false);
  if (StoreScanResults) {
    WriteSetting(std::string("rep_") + ProfileKey(ProfileName), LastResult, kReportsSection);
  }
}

// Only the two unreachable kinds take the path; no result gives "" and the several-folders result
// gives its fixed warning, whatever withPath says.
std::string ScanResultText(const ScanResult& result, bool withPath) {
  std::string text;
  switch (result.kind) {
    case ScanResult::kNone: return "";
    case ScanResult::kSeveralLeftFolders: return kSeveralLeftFoldersRefused;
    case ScanResult::kLeftPathUnreachable: text = "can't access left path"; break;
    case ScanResult::kRightPathUnreachable: text = "can't access right path"; break;
  }
  return withPath ? text + ": " + result.path : text;
}

// One line per failure after the heading, joined by CR LF: the side, the path, and the failure's
// text in parentheses.
std::string UnreadFoldersText(const std::vector<ScanFailure>& failures) {
  std::string text = "These folders could not be read, so nothing inside them will be changed:";
  for (const ScanFailure& failure : failures) {
    text += "\r\n";
    text += failure.right ? "right: " : "left: ";
    text += failure.path + " (" + failure.text + ")";
  }
  return text;
}

// Nothing is shown when there are no failures or when the run is unattended.
void tSyncProfilePrep::WarnUnreadFolders(bool unattended) {
  if (ScanFailures.empty() || unattended) return;
  PrepareForMessage();
  ShowWarning(UnreadFoldersText(ScanFailures));
}

}  // namespace zezivov
