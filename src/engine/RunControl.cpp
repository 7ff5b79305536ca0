// Run control: one whole run of a profile from the safety questions to the stored result, and
// its two phases, Prepare and CarryOut.
#include <optional>
#include <stdexcept>

#include "engine/BaseFolderNesting.h"
#include "engine/ProgressDialog.h"
#include "engine/QuestionRoutines.h"
#include "engine/RunLock.h"
#include "engine/SyncProfileRun.h"
#include "engine/decide/Preparation.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileFields.h"

namespace zezivov {

namespace {

constexpr const char* kDangerousQuestion =
    "This profile is considered dangerous because it uses Exact Mirror mode \r\nwith some of the "
    "confirmations turned off in unattended mode.\r\n\r\nAre you sure that you want to run it "
    "unattended?\r\n\r\nThis may overwrite newer files with older ones, as well as delete "
    "files\r\nso that the mirror closely matches the model.";
constexpr const char* kMovingWarning = "This profile will MOVE files, DELETING them from the source!";
constexpr const char* kCannotRunText = "This profile cannot run: ";
constexpr const char* kNothingCopiedText = "No files copied or folders created.";
constexpr const char* kNothingToBeDone = "Nothing to be done";
constexpr const char* kCanceledResult = "canceled";

}  // namespace

// Resets every per-run field before anything else, so even an early return reports this run's
// Outcome; kCanceledBeforeCopy stands until a later step sets another.
RunOutcome tSyncProfileRun::Execute(bool unattended, bool withReview) {
  ClearCanceled();
  AutomaticRun = unattended;
  UnattendedRun = unattended;
  CopyPhaseStarted = false;
  RunSucceeded = false;
  runChanges_ = tRunChanges();
  StoreProblem.clear();
  ResultOfThisRun = false;
  Outcome = RunOutcome::kCanceledBeforeCopy;
  ProfileOwner* owner = Owner();
  if (owner != nullptr) owner->SetRunInProgress(true);
  HasWindow = WindowShown();
  if (ProgressDialog* progress = Progress()) progress->SetProgressHidden(!HasWindow);
  platform::ProcessLock runLock;
  // A failed lock is told and ends the run with kAlreadyRunning before any review window exists,
  // and it clears the in-progress mark on its own.
  if (const std::string problem = LockProfileRun(ProfileName, runLock); !problem.empty()) {
    Tell(problem);
    Outcome = RunOutcome::kAlreadyRunning;
    if (owner != nullptr) owner->SetRunInProgress(false);
    return Outcome;
  }
  Filters = ReviewFilters::ForProfile(*this);
  CreateReviewWindow();
  // Held while the run is unattended: a question that slipped past its call site is refused.
  std::optional<UnattendedQuestions> nobodyAsked;
  // May change UnattendedRun, so the suppression and the last-run stamp below test it only after
  // the questions.
  const bool goOn = AskSafetyQuestions(unattended);
  if (goOn) {
    // Emplaced only after the safety questions, which must still reach a person; the suppression
    // lasts until Execute returns.
    if (UnattendedRun) nobodyAsked.emplace();
    if (UnattendedRun) SetLastRunNow();
    PrepareAndCarryOut(withReview);
    LetMessagesRun();
    StampComputer(false);
    // Nobody attends this run: its stored result must not keep telling an older run's.
    if (UnattendedRun && Outcome == RunOutcome::kCanceledBeforeCopy) SetRunResult(kCanceledResult);
    // Stores what is still pending after CarryOut's own store, such as the canceled result above;
    // StoreRunChanges returns at once when nothing is pending.
    StoreRunChanges();
  }
  FreeReviewWindow();
  // Only runs that got past the safety questions notify.
  if (goOn) SendNotification();
  if (owner != nullptr) owner->SetRunInProgress(false);
  return Outcome;
}

bool tSyncProfileRun::AskSafetyQuestions(bool unattended) {
  // Asks only on an attended start of a profile set to run unattended always; the question
  // defaults to No and pauses no scheduler.
  if (!unattended && UnattendedAlways && IsDangerousUnattended(false)) {
    // A No runs this one attended; the profile keeps its setting.
    if (DecidePausingScheduler(nullptr, kDangerousQuestion, false, false) != 1) {
      UnattendedAlways = false;
    }
  }
  UnattendedRun = DecideUnattended(UnattendedAlways || unattended);
  // The moving warning appears only for attended runs of a moving profile with its warning on.
  if (UnattendedRun || !MoveFiles || !WarnMoving) return true;
  const int choice = ChooseOption(kMovingWarning,
                                  {"Do not run this profile", "Confirm MOVING files",
                                   "Confirm MOVING files and don't ask again"},
                                  1, MessageEmphasis::kBoldDarkRed);
  // Item 1 and the Cancel result 0 both refuse the run.
  if (choice != 2 && choice != 3) {
    Outcome = RunOutcome::kRefused;
    return false;
  }
  if (choice == 3) {
    WarnMoving = false;
    // Recorded so StoreRunChanges writes WarnMoving = false into the stored profile without saving
    // the rest of this object.
    runChanges_.warnMovingCleared = true;
    ShowChangesInEditor();
  }
  return true;
}

void tSyncProfileRun::PrepareAndCarryOut(bool withReview) {
  // Prepare sets Outcome on each failure path it reports, so nothing is set here.
  if (!Prepare()) return;
  if (IsCanceled()) {
    Outcome = RunOutcome::kCanceledBeforeCopy;
    return;
  }
  // No window or no review wanted means the copy starts at once; an unattended run shows the
  // review around CarryOut; ShowReviewWindow(true, true) is the only branch that does not call
  // CarryOut here.
  if (!HasWindow || !withReview) {
    CarryOut();
  } else if (UnattendedRun) {
    ShowReviewWindow(true, false);
    CarryOut();
    ShowReviewWindow(false, false);
  } else if (ReviewModeless()) {
    ReviewThenCarryOut();
  } else {
    ShowReviewWindow(true, true);
  }
  // Reached on every branch after a successful Prepare; RefreshRightListings returns at once
  // unless the copy phase started and there was work.
  RefreshRightListings();
}

void tSyncProfileRun::ReviewThenCarryOut() {
  ShowReviewWindow(true, false);
  if (ProgressDialog* progress = Progress()) progress->WaitProgressHidden();
  int decision = ReviewResult();
  // Polls with message processing until ReviewResult leaves 0; only 1 carries out, and a cancel
  // during the wait prevents it.
  while (decision == 0) {
    LetMessagesRun();
    decision = ReviewResult();
  }
  // HideReviewDuringRun decides whether the window is hidden before CarryOut or after it; exactly
  // one of the two calls runs.
  if (HideReviewDuringRun()) ShowReviewWindow(false, false);
  if (decision == 1 && !IsCanceled()) CarryOut();
  if (!HideReviewDuringRun()) ShowReviewWindow(false, false);
}

bool tSyncProfileRun::Prepare() {
  RunSucceeded = false;
  ProgressDialog* progress = Progress();
  if (progress != nullptr) progress->StartProgress(100, true);
  SetTrayIconBusy(true);
  bool result = false;
  // Exceptions from the steps are told and stored as the run's result, so a std::exception from
  // preparation never reaches Execute.
  try {
    result = PrepareSteps();
  } catch (const std::exception& error) {
    Tell(error.what());
    SetRunResult(error.what());
    Outcome = RunOutcome::kPrepareFailed;
    result = false;
  }
  SetTrayIconBusy(false);
  if (progress != nullptr) progress->WaitProgressHidden();
  return result;
}

bool tSyncProfileRun::PrepareSteps() {
  // A hand-edited store gets past the editor's and the terminal's checks.
  if (const std::string problem = ModeDirectionProblem(*this); !problem.empty()) {
    return Refuse(problem, "refused: " + problem);
  }
  if (BaseFoldersNested(*this)) return Refuse(kNestedBasesText, kNestedBasesResult);
  // Checked only when the profile names a volume label.
  if (!VolumeLabel.empty() && RightVolumeLabel() != VolumeLabel) {
    Tell("The volume label for the right path should be " + VolumeLabel);
    SetRunResult("Incorrect right volume label");
    Outcome = RunOutcome::kPrepareFailed;
    return false;
  }
  // The scan's results reach the store with the run's other changes, under the store's lock.
  StoreScanResults = false;
  // DecideActions may write LastResult directly; comparing with the earlier value routes a changed
  // text through SetRunResult, so it is marked for storage.
  const std::string before = LastResult;
  DecisionOptions options;
  options.unattended = UnattendedRun;
  options.retryAllowed = true;
  options.hasWindow = HasWindow;
  const DecisionOutcome decided = DecideActions(*this, options);
  if (LastResult != before) SetRunResult(LastResult);
  if (decided == DecisionOutcome::kListsFailed) {
    if (UnattendedRun) ReportLine(ScanResultText(ListResult, true));
    Outcome = RunOutcome::kPrepareFailed;
    return false;
  }
  // A cancel seen through IsCanceled counts even when DecideActions finished normally.
  if (decided == DecisionOutcome::kCanceled || IsCanceled()) {
    Outcome = RunOutcome::kCanceledBeforeCopy;
    return false;
  }
  return true;
}

bool tSyncProfileRun::Refuse(const std::string& boxText, const std::string& result) {
  Tell(kCannotRunText + boxText);
  SetRunResult(result);
  Outcome = RunOutcome::kRefused;
  return false;
}

bool tSyncProfileRun::CarryOut() {
  // Set before anything can throw, so RefreshRightListings treats even a failed copy phase as one
  // that may have written to the right side.
  CopyPhaseStarted = true;
  DisableReviewButtons();
  bool result = false;
  try {
    // Unattended runs already stamped LastRun in Execute.
    if (!UnattendedRun) SetLastRunNow();
    OpenLog();
    if (!LogOpenFailure.empty()) ReportLine(LogOpenFailure);
    LowDiskSpace = false;
    result = CopyOrNothingToDo();
    // Stored here only when StoreRunResults allows it; Execute stores whatever is still pending
    // afterwards.
    if (StoreRunResults()) StoreRunChanges();
    FinishLog();
  } catch (const std::exception& error) {
    Tell(error.what());
    result = false;
    SetRunResult(error.what());
    Outcome = RunOutcome::kException;
    // FinishLog also runs on the exception path.
    FinishLog();
  }
  RunSucceeded = result;
  return result;
}

bool tSyncProfileRun::CopyOrNothingToDo() {
  // The free-space check before copying arrives with removable media; until then it passes.
  if (ReviewRows.HasWork()) {
    SetTrayIconBusy(true);
    OpenProgressWindow();
    RunEntries();
    SetTrayIconBusy(false);
    SetRunResult(LastResult);
    Outcome = CopyOutcome;
    // True for any run that had work, whatever CopyOutcome holds.
    return true;
  }
  // Unattended runs show nothing here; the result and the log still record it.
  if (!UnattendedRun) Tell(kNothingCopiedText);
  SetRunResult(kNothingToBeDone);
  WriteLogLine(kNothingToBeDone);
  Outcome = RunOutcome::kNothingToDo;
  return false;
}

void tSyncProfileRun::Tell(const std::string& text) {
  // An unattended run never opens a box; the text goes to the report instead.
  if (UnattendedRun) {
    ReportLine(text);
    return;
  }
  PrepareForMessage();
  ShowWarning(text);
}

void tSyncProfileRun::SetRunResult(const std::string& text) {
  LastResult = text;
  // lastResult makes StoreRunChanges write the text, and ResultOfThisRun marks that this run set a
  // result.
  runChanges_.lastResult = true;
  ResultOfThisRun = true;
}

void tSyncProfileRun::SetLastRunNow() {
  LastRun = ProfileNow();
  runChanges_.lastRun = true;
  if (ProfileOwner* owner = Owner()) owner->ShowLastRun(ProfileName, LastRun);
}

}  // namespace zezivov
