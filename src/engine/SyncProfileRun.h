#pragma once
// The run level of the profile class chain: it carries out a run and reaches the copying,
// review and result windows only through the host operations below (slots 31 to 76, in slot
// order). Window-bound and terminal hosts implement the abstract ones; policy answers and
// everything both hosts share live here.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AccessWait.h"
#include "engine/EmailReport.h"
#include "settings/RunOutcome.h"
#include "engine/SyncProfilePrep.h"
#include "engine/run/EmptiedFolders.h"
#include "engine/run/RunLog.h"
#include "engine/run/Confirmations.h"
#include "engine/run/CopyJob.h"
#include "engine/run/CopySteps.h"
#include "engine/run/RunResultLine.h"
#include "engine/run/RunState.h"
#include "engine/run/TemporaryDestination.h"
#include "engine/run/SyncResults.h"
#include "platform/FolderHandle.h"

namespace zezivov {

// A progress bar and a caption that the ZIP package transfer advances.
class ZipProgressBar {
 public:
  virtual ~ZipProgressBar() = default;
  virtual void SetRange(std::int64_t max) = 0;
  virtual void SetPosition(std::int64_t position) = 0;
};
class ZipProgressCaption {
 public:
  virtual ~ZipProgressCaption() = default;
  virtual void SetText(const std::string& text) = 0;
};

// The review window's decision as the engine reads it.
enum class ReviewDecision { kUndecided = 0, kStart = 1, kCancel = 2 };

// The decision of a review window from what the host knows of it: no review window means Start;
// a window that is gone or hidden without a result means Cancel, never Start.
ReviewDecision DecideReview(bool windowCreated, bool windowExists, bool visible, int modalResult);

class tSyncProfileRun : public tSyncProfilePrep, private AccessWaitDisplay {
 public:
  explicit tSyncProfileRun(ProfileOwner* owner, const std::string& name = "");

  // 2: one whole run (run control, RunControl.cpp): the safety questions, Prepare, the review,
  // CarryOut and the stored result. Only one run of a profile of this settings store runs at a
  // time, whatever process starts it. Says how the run ended (also kept in Outcome).
  RunOutcome Execute(bool unattended, bool withReview) override;
  bool UseRelativeItemPaths() const override { return true; }
  void Reset() override;
  // The scan keeps and reuses right-side listings only for automatic runs.
  bool RunIsAutomatic() const override { return AutomaticRun; }

  // 31 to 33: the copying window's caption line.
  virtual void ShowCopying(const std::string& name) = 0;
  virtual void ShowMoving(const std::string& name) = 0;
  virtual void ShowDeleting(bool show, const std::string& name) = 0;
  // 34, 35: the tray icon.
  virtual void BlinkTrayIcon(bool on) = 0;
  virtual void SetTrayIconBusy(bool on) = 0;
  // 36 to 41: progress of the copy phase.
  virtual void ShowTotalProgress(const tSyncResults& results, std::int64_t done) = 0;
  virtual void ShowFileProgress(std::int64_t done, std::int64_t size) = 0;
  virtual void ShowElapsedTime(const std::string& text) = 0;
  virtual void RequestCancel() = 0;
  virtual void BeginFile(bool showBytes, std::int64_t size) = 0;
  virtual void ShowFolders(const std::string& fromFolder, const std::string& toFolder) = 0;
  // 42: binds the copying window to this run and hides its no-access box; the engine collects
  // the files it could not access in the returned list and hands it over with SetAccessList.
  virtual std::vector<std::string> BeginAccessList() = 0;
  // 43 to 50: file numbers, errors, result lines, the no-access box.
  virtual void SetFileNumber(int n) = 0;
  virtual void ShowFileNumber(int n) = 0;
  virtual void ShowErrors(const std::string& text) = 0;
  virtual void ShowLastMessage(const std::string& text) = 0;
  virtual int AddResultLine(const std::string& text) = 0;
  virtual void ShowAccessList() = 0;
  virtual void ShowDatabaseModeButton(bool on) = 0;
  virtual void SetAccessList(const std::vector<std::string>& lines) = 0;
  // 51: one waiting round while files are locked. The engine keeps the time; the host shows it
  // through ShowWaitHeader and ShowWaitTick. Once the profile's waiting time is used up it only
  // requests cancellation.
  void WaitForAccess(AccessWait& wait, int noAccessCount);
  // 52 to 59: the copying, result and review windows.
  virtual void CloseProgressWindow() = 0;
  virtual void ShowResults(const tSyncResults& results) = 0;
  virtual void WriteLogHeader() = 0;
  virtual void OpenProgressWindow() = 0;
  virtual void DisableReviewButtons() = 0;
  virtual void CreateReviewWindow() = 0;
  virtual int ShowReviewWindow(bool show, bool modal) = 0;
  virtual void FreeReviewWindow() = 0;
  // 60, 61: the email report after the run (EmailNotification.cpp); the copying window's
  // Cancel once copying ended.
  virtual void SendNotification();
  virtual void DisableCancel() {}
  // 62 to 66: settings that live with the host.
  virtual bool SpeedLimitOn() = 0;
  virtual bool LogEnabled() = 0;
  virtual void GetLogFolder(std::string& folder) = 0;
  virtual int LogMode() = 0;
  virtual bool WindowShown() = 0;
  // 67: the final unattended decision.
  virtual bool DecideUnattended(bool requested) { return requested; }
  // 68: 1 Start (also when no review window was created), 2 Cancel, 0 undecided.
  virtual int ReviewResult() = 0;
  // 69 to 73: policy answers, the same for every host of this program.
  virtual bool ReviewModeless() { return true; }
  virtual bool HideReviewDuringRun() { return false; }
  virtual bool RefreshFolderRows() { return false; }
  virtual bool ConfigureRemovableMedia() { return false; }
  virtual bool StoreRunResults() { return true; }
  // 74, 75: the ZIP transfer's bar and caption; none where the host has no copying window.
  virtual ZipProgressBar* ShowZipProgress() { return nullptr; }
  virtual ZipProgressCaption* ZipProgressLabel() { return nullptr; }
  // 76: rebuilds the review list from the engine's rows.
  virtual void RefreshList() = 0;

  // What a host shows while the engine waits for access (see WaitForAccess).
  virtual void ShowWaitHeader(const std::string& text, int maxSeconds) override = 0;
  virtual void ShowWaitTick(int elapsedSeconds, const std::string& text) override = 0;
  // One pass of the front-end's event handling.
  virtual void LetMessagesRun() override = 0;

  // The first line of every log: the same for every host.
  static std::string LogHeaderText();

  // Run control's two phases. Prepare: the refusals, the volume label, the file lists and their
  // decisions with the review rows; false when the run cannot go on (Outcome says why). CarryOut:
  // the copy phase with its log, or "Nothing to be done"; true when the copy phase was entered
  // and ended without an exception.
  bool Prepare();
  bool CarryOut();
  // How the last Execute ended.
  RunOutcome Outcome = RunOutcome::kRefused;
  // A message of the run for whoever reads its output (a terminal's error stream) rather than a
  // box: the messages of an unattended run and a log that cannot be opened. Nothing by default.
  virtual void ReportLine(const std::string& text) { (void)text; }
  // Why the run's result could not be stored (the profile was deleted or renamed meanwhile, the
  // store could not be written), or "".
  std::string StoreProblem;
  // This run set LastResult (the text describes this run, not an earlier one).
  bool ResultOfThisRun = false;

  // The run's log. OpenLog opens (or creates) the log file that the host's options ask for and
  // writes its header; when there is to be a log but it cannot be had, the run goes on without
  // one and LogOpenFailure says why (else it is empty). The writing operations do nothing while
  // no log is open; a line that cannot be written throws LogWriteError, which ends the copy
  // phase. Lines are the texts of engine/run/LogLines.h.
  void OpenLog();
  bool LogIsOpen() const { return runLog_.IsOpen(); }
  const std::string& LogPath() const { return runLog_.path(); }
  // A complete line.
  void WriteLogLine(const std::string& line);
  // An operation line, completed by WriteLogResult with the operation's result code.
  void BeginLogOperation(const std::string& line);
  // 0: the line ends; 101, 217 and other codes add a second line with the error, indented by
  // twenty blanks; another code is followed by the text of the thread's last error.
  void WriteLogResult(std::int32_t code);
  // The closing lines (cancel, ZIP packages, end time, duration, separator), then closes the
  // log. Its own write errors are ignored; nothing happens when no log is open.
  void FinishLog();
  std::string LogOpenFailure;

  // Deletes one file as the profile's safeguards ask: as a backup version (withVersionsAndLog
  // and versions kept), into the trash (useRecycleBin), else for good. A file whose version or
  // trash move fails is kept (code 5). Nothing acts on a link's target. Codes: 0 done, 5 kept,
  // -1 there was nothing to delete. deleted counts files deleted or trashed; renamed and folders
  // count versions made and folders created for them. showStatus: tell the copying window.
  // withVersionsAndLog also writes the "DELETE" line.
  std::int32_t DeleteOrRecycle(const std::string& path, const std::string& base,
                               bool useRecycleBin, bool showStatus, bool withVersionsAndLog,
                               std::int32_t& deleted, std::int32_t& renamed,
                               std::int32_t& folders);
  // Makes path its own backup version 1, shifting the older ones up and dropping the oldest
  // beyond MaxVersions. base: the side's base folder. False when a step failed: nothing after
  // it was renamed and path is where it was; LastError says why.
  bool MakeBackupVersion(const std::string& path, const std::string& base,
                         std::int32_t& renamed, std::int32_t& folders);
  // Moves one file (a link itself) into the trash; false, with LastError set, when it stays.
  static bool RecycleFile(const std::string& path);
  // Removes an empty folder; true when it is gone. LastError tells a failure (145: not empty).
  static bool RemoveFolder(const std::string& path);
  // "" counts as existing; otherwise path is a folder (a link to one is not).
  static bool FolderExists(const std::string& path);
  // At the end of the copy phase: removes the folders of both lists that the run emptied,
  // deepest first, when the profile asks for it; counts them, logs them, and returns how many
  // could not be removed because they were busy (32).
  std::int32_t RemoveEmptiedFolderLists(const FolderRemovalList& left,
                                        const FolderRemovalList& right);

  // When this profile is the one shown in the owner's editor, shows its options there again
  // (after a run switched one off).
  void ShowChangesInEditor();

  // Overwrite safety (run/Confirmations.cpp). Codes: 0 go ahead, 218 not this file, 217 cancel
  // (the current pass ends, and the engine's cancel flag is set so that no waiting pass
  // follows).
  // At the start of the copy phase: the remembered answers from UnattendedRun and the profile.
  void SetUpConfirmations();
  // The remembered answer of kind, or the question: "Destination File is <kind>." with both
  // files' facts (for a deletion sourcePath is empty and both times and sizes are the file's).
  std::int32_t ConfirmAction(ConfirmKind kind, const std::string& sourcePath,
                             const std::string& destPath, platform::FileTime destTime,
                             platform::FileTime sourceTime, std::int64_t destSize,
                             std::int64_t sourceSize);
  // Before a copy writes over an existing destination: the larger check, then the newer check.
  // On a refusal (218 or 217) refusalLogLine holds the line the log gets, else it is empty.
  std::int32_t ConfirmOverwrite(const ConfirmFile& source, const ConfirmFile& destination,
                                std::string& refusalLogLine);
  // Before a file is deleted on one side.
  std::int32_t ConfirmDeletion(const ConfirmFile& file, bool freeingMedium);
  // Before a copy or a move writes over an existing destination: the read-only check. The copy
  // engine turns a refusal into its own code (a copy 101; a move passes 218 and 217 on).
  std::int32_t ConfirmReadOnlyDestination(const ConfirmFile& source,
                                          const ConfirmFile& destination,
                                          const tLxFile& destinationFile,
                                          const tLxFileStat& destinationStat);

  // The copy engine (run/CopyEngine.cpp and its neighbours). A copy writes a temporary file in
  // the destination folder and puts it in place only when it is complete; the old destination
  // stays until then. Codes: 0; the platform's codes (5, 32 no access; 19 write-protected; 183
  // a file appeared at the destination); the program's codes (ResultCodes.h).
  // The copy or, with MoveFiles, the move of one file, with its log line.
  std::int32_t CopyOrMove(const tCopyJob& job);
  // Copies the file's data, mode, times and DOS attributes to the destination (a link as a
  // link). 101 destination refused, full or failing; 107 source locked; 108 first read failed;
  // 32 the source changed while it was copied; 217 canceled; 19 write-protected.
  std::int32_t CopyFileData(const tCopyJob& job);
  // Finds out what is at the destination and asks the read-only question when it applies (not
  // when backup versions are kept). 0 go ahead; 218 refused; 217 canceled.
  std::int32_t PrepareDestination(const tCopyJob& job, tDestinationFacts& destination);
  // Holds the copy back until done bytes since the last progress update took as long as the
  // speed limit allows (pauses of about 100 ms, the messages running, Cancel ending it early).
  void PaceSpeedLimit(TDateTime now, std::int64_t done);
  // Overall progress with the bytes of the current file; paces the speed limit.
  void UpdateTimeEstimate(std::int64_t bytesOfCurrentFile);
  // A detected move replicated on one side ('L' or 'R') whose base folder is base (both paths
  // lie below it). 0; 9 the destination exists; 3 its folder cannot be made; 5 the rename
  // failed; 1921 a folder below the base is a link.
  std::int32_t MoveWithinSide(char side, const std::string& name, const std::string& sourcePath,
                              const std::string& destPath, const std::string& destFolder,
                              std::int32_t& folders, const std::string& base);
  // Whether the volume of folder has needed + reserve bytes available (true when unknown).
  bool HasFreeSpace(const std::string& folder, std::int64_t needed, std::int64_t reserve);
  // The simple copy for a removable medium's own files: dest created (or, with append, added
  // to), stamped with the source's DOS time. 0; 101 a read or write failed; open errors.
  std::int32_t CopyFilePlain(const std::string& source, const std::string& dest, bool append,
                             ZipProgressBar* bar, bool silent);
  tCopyPhaseState CopyPhase;

  // The run driver (run/RunDriver.cpp, run/ProcessEntry.cpp). The copy phase: carries out the
  // action of every listed entry, in passes while locked files wait, removes the folders it
  // emptied, and sets LastResult and CopyOutcome. The rows to carry out and their counters are
  // the profile's review rows.
  void RunEntries();
  // One file entry in Driver.EffectiveMode; sets Driver.EntryResult and Driver.EntrySkipped.
  void ProcessEntry(TFileListEntry& entry);
  // The entry's state after its action (DoneMode) was carried out.
  void UpdateEntryAfterAction(TFileListEntry& entry);
  // The label of the volume holding RightPath; empty when it cannot be read.
  std::string RightVolumeLabel();
  // What the last copy phase leaves for run control: the facts of its result line and their
  // outcome.
  tCopyPhaseFacts CopyFacts;
  RunOutcome CopyOutcome = RunOutcome::kDone;
  // The copy phase's working state.
  tRunState Driver;
  // The wall clock the age of a stale temporary file is measured by; empty: the system's.
  std::function<std::chrono::system_clock::time_point()> WallClock;

  // The email report (EmailNotification.cpp). EmailWanted: the options ask for a report of this
  // run and none was sent yet. SendReport composes and sends it, moving bar from 0 to 100, and
  // sets EmailHandled; whatever keeps it from going out is told through ShowEmailProblem, and
  // the run's outcome stays as it was.
  bool EmailWanted();
  void SendReport(EmailProgressBar& bar);
  // A line about the report for whoever reads the run's output; the result window shows it.
  virtual void ShowEmailProblem(const std::string& text) { ReportLine(text); }
  // How long the sending may take (tests pass short ones).
  platform::MailLimits EmailLimits;

  // Per-run state.
  bool AutomaticRun = false;
  bool HasWindow = false;
  bool ReviewShown() const override { return HasWindow; }
  bool UnattendedRun = false;
  bool CopyPhaseStarted = false;
  bool RunSucceeded = false;
  bool EmailHandled = false;
  tSyncResults Results;
  // Set by the copy phase for the log's closing lines.
  bool LowDiskSpace = false;
  bool ZipCreateError = false;
  bool ZipCopyError = false;
  std::int32_t PackagesCopied = 0;
  // Start and end of the logged copy phase.
  TDateTime StartTime = 0;
  TDateTime EndTime = 0;
  ConfirmationState Confirmations;

 protected:
  void ResetRunState();

 private:
  // What this run changed of the stored profile and has not stored yet: a run stores only these,
  // into the profile as it is stored at that moment.
  struct tRunChanges {
    bool lastRun = false;
    bool lastResult = false;
    bool warnMovingCleared = false;
    bool Pending() const { return lastRun || lastResult || warnMovingCleared; }
  };
  bool CancelFlagSet() override { return CancelRequested(); }
  EmailReportFacts ReportFacts();
  void TellEmailProblem(const std::string& text);
  // Run control steps (RunControl.cpp).
  bool AskSafetyQuestions(bool unattended);
  void PrepareAndCarryOut(bool withReview);
  void ReviewThenCarryOut();
  bool PrepareSteps();
  bool CopyOrNothingToDo();
  bool Refuse(const std::string& boxText, const std::string& result);
  // A message box when somebody attends the run, else a line for ReportLine.
  void Tell(const std::string& text);
  void SetRunResult(const std::string& text);
  void SetLastRunNow();
  // The run's stored changes, under the settings store's lock (RunStorage.cpp).
  void StoreRunChanges();
  // After a copy phase: the kept right-side listings of this profile (RunStorage.cpp).
  void RefreshRightListings();
  tRunChanges runChanges_;
  void Pause(std::chrono::milliseconds duration) override;
  void WriteLogStart();
  void WriteLeftFolders();
  bool DeleteForGood(const std::string& path);
  std::int32_t KeepUnrecycled(const std::string& path);
  bool ShiftOlderVersions(const std::string& path, const std::string& base,
                          std::int32_t& renamed);
  void RemoveFoldersOfList(const FolderRemovalList& folders, std::int32_t& removed,
                           std::int32_t& busy);
  // Copy engine steps.
  std::int64_t CopyBlockSize();
  std::int32_t CopyToDestination(const tCopyJob& job, tDestinationFacts& destination,
                                 bool prepared, bool forMove, tCopiedSource& copied);
  std::int32_t CopyLinkToDestination(const tCopyJob& job, tDestinationFacts& destination,
                                     bool prepared, bool forMove, tCopiedSource& copied);
  std::int32_t CopyBlocks(const tCopyJob& job, platform::FileHandle& source,
                          platform::FileHandle& file, std::int64_t size, std::size_t firstLength,
                          std::int64_t& done);
  platform::ErrorCode OpenSource(const tCopyJob& job, platform::ShareMode share,
                                 platform::FileHandle& source);
  std::int32_t FinishTemporaryFile(const tCopyJob& job, platform::FileHandle& source,
                                   tTemporaryDestination& temporary,
                                   const platform::FileTimes& times, unsigned permissions,
                                   bool flush);
  platform::ErrorCode OpenDestinationFolder(const tCopyJob& job);
  std::int32_t ReachDestinationFolder(const tCopyJob& job, tDestinationFacts& destination,
                                     bool prepared);
  std::int32_t CreateTemporaryFile(tTemporaryDestination& temporary, bool unnamed);
  std::int32_t SetAsideOldDestination(const tCopyJob& job, tDestinationFacts& destination);
  std::int32_t PutInPlace(const tCopyJob& job, tDestinationFacts& destination,
                          const platform::FolderHandle& folder,
                          tTemporaryDestination& temporary, bool forMove);
  bool RetryWrite(const tCopyJob& job, platform::FileHandle& file, std::int64_t done,
                  std::size_t length, bool& canceled);
  std::int32_t GiveUpWriting(const tCopyJob& job, std::int32_t code, bool canceled);
  std::int32_t MoveBySystem(const tCopyJob& job, tDestinationFacts& destination, bool& moved);
  std::int32_t DeleteMovedSource(const tCopyJob& job, const tCopiedSource& copied);
  // Run driver steps.
  void SetUpCopyPhase(const ReviewCounters& planned);
  void RunPass();
  bool CarryOutEntry(TFileListEntry& entry);
  void CarryOutFolderEntry(TFileListEntry& entry);
  void CountEntryError();
  bool HandleEntryResult(TFileListEntry& entry);
  void CountDoneEntry(TFileListEntry& entry);
  void MarkEntryFailed(TFileListEntry& entry, std::int32_t code);
  void AddResultLineFor(const TFileListEntry& entry, const std::string& what);
  void ReportNoAccessFile(TFileListEntry& entry, std::int32_t code);
  void ReportNoAccessPath(const std::string& path);
  void EndPass();
  bool AnotherPassNeeded();
  void FinishCopyPhase();
  void RemoveStaleTemporaries();
  std::string TimeEstimateCaption(double elapsedSeconds, std::int64_t done);
  std::int32_t CopyEntry(TFileListEntry& entry, bool leftToRight);
  std::int32_t MoveEntry(TFileListEntry& entry);
  std::int32_t DeleteEntry(TFileListEntry& entry);

  RunLog runLog_;
};

}  // namespace zezivov
