#pragma once
// The file-list level of the profile class chain: it builds and compares the file lists and
// the review rows, and reaches the review window only through the host operations below (slots
// 5 to 30, in slot order). A window-bound or terminal host implements the abstract ones.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scan/FileList.h"
#include "engine/scan/Masks.h"
#include "engine/ProfileOwner.h"
#include "engine/decide/ReviewCounters.h"
#include "engine/decide/ReviewFilters.h"
#include "settings/SyncProfileBase.h"

namespace zezivov {

// A folder the scan could not read: nothing below it takes part in the run.
struct ScanFailure {
  bool right = false;  // the side
  std::string path;
  std::uint32_t code = 0;
  std::string text;  // SystemErrorText(code)
};

// A file found below a folder whose partner on the other side could not be read: it takes no
// part in the run, but a file missing on that other side elsewhere may have moved in there.
struct UnpairedFile {
  bool right = false;  // the side it was found on
  std::string name;
  std::int64_t size = 0;
  platform::FileTime time = 0;
};

// What the warning and the log say of the folders that could not be read: a heading, then
// "left: " or "right: " + path + " (" + reason + ")" per folder, lines joined by CR LF.
std::string UnreadFoldersText(const std::vector<ScanFailure>& failures);

inline constexpr const char* kSeveralLeftFoldersRefused =
    "Profiles with several left folders (\"*\") are not supported yet.";

// Why the file lists could not be built, as the scan found it.
struct ScanResult {
  enum Kind { kNone, kSeveralLeftFolders, kLeftPathUnreachable, kRightPathUnreachable };
  Kind kind = kNone;
  std::string path;  // the base folder that could not be reached
};
// The stored result of a failed list building ("can't access left path"); withPath adds ": " and
// the folder where there is one.
std::string ScanResultText(const ScanResult& result, bool withPath);

// A side stores names case-sensitively while the other does not.
enum class CaseMismatch { kNone, kLeftSensitive, kRightSensitive };
// The warning about it ("ATTENTION: ...").
std::string CaseMismatchText(CaseMismatch mismatch);

// The seven texts of one review row, in column order: row number, name, left date, left size,
// action, right date, right size.
struct ReviewRowCells {
  std::string cells[7];
};

class tSyncProfilePrep : public tSyncProfileBase {
 public:
  explicit tSyncProfilePrep(ProfileOwner* owner, const std::string& name = "");
  ~tSyncProfilePrep() override;

  ProfileOwner* Owner() const { return owner_; }

  // 5: clears the per-run state of every level (the constructors initialise their own level
  // directly, never through this virtual call).
  virtual void Reset();
  // 6: one visible review row, rows numbered from 1. hint1 and hint2 are always 1.
  virtual void SetListRow(int row, const ReviewRowCells& cells, const TFileListEntry* entry,
                          int hint1, int hint2) = 0;
  // Whether SetListRow keeps what it is given. A host that reads its rows from the entries says
  // no, and the rows' cell texts are never made (a large run would make them for every row).
  virtual bool KeepsListRows() const { return true; }
  // Whether a review window shows the list, where its user can see and act on any entry.
  virtual bool ReviewShown() const { return false; }
  // 7: just before the engine shows a message box in an attended run.
  virtual void PrepareForMessage() {}
  // 8: at the very end of the copy phase, after the progress dialog closed.
  virtual void RunFinished() {}
  // 9: stages of building the file lists: (1, 2), (2, 2), and (-2, 2) before a retry.
  virtual void ShowStage(int step, int total, const std::string& text);

  // 10 to 21: the review list's filters, answered from Filters, which the host keeps as its
  // review window (or the terminal's review) shows them.
  virtual bool FoldersMovedOnly() { return Filters.FoldersMovedOnly(); }
  virtual bool AdjustMovesOnLeft() { return Filters.AdjustMovesOnLeft(); }
  virtual bool ShowLeftToRight() { return Filters.ShowLeftToRight(); }
  virtual bool ShowRightToLeft() { return Filters.ShowRightToLeft(); }
  virtual bool ShowMoves() { return Filters.ShowMoves(); }
  virtual bool FilesMovedOnly() { return Filters.FilesMovedOnly(); }
  virtual bool ShowUnaffected() { return Filters.ShowUnaffected(); }
  virtual bool DuplicatesOnly() { return Filters.DuplicatesOnly(); }
  virtual bool OrphansOnly() { return Filters.OrphansOnly(); }
  virtual bool ShowDeletions() { return Filters.ShowDeletions(); }
  virtual bool DeletionsOnly() { return Filters.DeletionsOnly(); }
  virtual bool UnaffectedOnly() { return Filters.UnaffectedOnly(); }

  // 22 to 29: policy answers, the same for every host of this program.
  virtual bool CheckItemsPerSide() { return true; }
  virtual bool ShowPreviewProgress() { return false; }
  virtual bool KeepEmptyFolderRows() { return false; }
  virtual bool SkipNewFilesByDefault() { return false; }
  virtual int MaxWriteErrors() { return 3; }
  virtual int MaxErrorCount() { return 2147483647; }
  virtual bool MatchMovesForLeftOnly() { return true; }
  virtual bool MatchMovesForRightOnly() { return true; }
  // 30: the copying window exists and its cancel flag is set.
  virtual bool CancelRequested() = 0;

  // The engine's cancel test: its own sticky flag, the host's cancel, or the progress dialog's
  // Cancel button. A cancel once seen stays.
  bool IsCanceled();
  ReviewFilters Filters;
  bool Canceled() const { return canceled_; }
  void ClearCanceled() { canceled_ = false; }

  // The file list: entries in list order (sorted after a complete scan), the review rows'
  // list indexes (element 0 unused), their count, and their counters and file numbers.
  tFileList FileList;
  std::int32_t EntryCount = 0;
  std::vector<std::int32_t> RowMap;
  std::int32_t RowCount = 0;
  tReviewRows ReviewRows;
  void ClearFileList();

  // The scan's state.
  std::string CurrentLeftBase;
  std::string CurrentRightBase;
  std::vector<std::string> LeftFolders;
  std::string SingleLeftFolder;
  bool PathAccessFailed = false;
  bool LeftCaseChecked = false;
  bool RightCaseChecked = false;
  bool LeftCaseSensitive = false;
  bool RightCaseSensitive = false;
  // Set when the scan finds that a side stores names case-sensitively; cleared at the start of
  // every list building. The sort and the merge both follow it.
  bool CaseSensitiveNames = false;
  std::int32_t MaxLevel = 0;
  std::int32_t LeftItemCount = 0;
  std::int32_t RightItemCount = 0;
  // Why the last list building failed, and whether it found the sides' name cases differing.
  ScanResult ListResult;
  CaseMismatch CaseWarning = CaseMismatch::kNone;
  // The folders that could not be read in the last list building.
  std::vector<ScanFailure> ScanFailures;
  // The temporary files of interrupted copies the scan left out (full paths); the copy phase
  // removes the old ones.
  std::vector<std::string> ScanTemporaries;
  // The files found below folders whose partner could not be read.
  std::vector<UnpairedFile> UnpairedFiles;

  // Builds the file list of both sides; true when it was built and not canceled. itemsApply:
  // SelectBaseFolderItems with items given; compare: sort the list (always, in this program).
  // When false, a failed list building keeps its result in LastResult only and writes nothing
  // to the settings store (a preview leaves the store as it found it).
  bool StoreScanResults = true;
  bool BuildFileList(bool includeSubfolders, bool itemsApply, bool compare, bool unattended,
                     bool retryAllowed);
  // Creates path and every missing parent, adding one to created for each folder made; true
  // when path is a folder afterwards. Never uses the current folder: a relative path fails.
  bool CreateFolder(const std::string& path, std::int32_t& created);
  // The base-folder-item selection of an item of the folder subPath below the base folders
  // ("" or "/docs"): 0 not, 1 selected, 2 selected without action.
  int IsItemSelected(const std::string& subPath, const std::string& name, bool isFolder);
  // The masks: files must match FileMasks; ExcludeMasks removes files and folders alike.
  // Throws MaskError for a malformed mask.
  bool IsIncluded(const std::string& name, bool isFolder);
  bool PassesAttributes(std::uint32_t attributes, bool isFolder) const;
  bool PassesFileFilter(const std::string& name, const FoundItem& item) const;
  // The left folders of the scan: LeftPath for a plain profile.
  void SetUpLeftFolders(bool merge, bool withFavorites);
  // The removable-medium state: no side is a medium (3) until removable media are supported.
  void DetectMedium();

 protected:
  // The file-list level's own per-run state, set by the constructor and by Reset.
  void ResetPrepState();
  // The run is automatic (scheduler, command line): right listings may be kept for the next
  // automatic run. The run level answers from its run flags.
  virtual bool RunIsAutomatic() const { return false; }
  // One pause while the scan waits before its retry.
  virtual void PauseForRetry(std::chrono::milliseconds duration);

 private:
  friend class FolderScan;
  bool ReadFileLists(bool includeSubfolders, bool itemsApply, bool unattended, bool retryAllowed);
  bool SortFileList(bool unattended);
  bool WaitAndRetry(bool includeSubfolders, bool itemsApply, bool compare, bool unattended);
  void StoreLastResult(const ScanResult& result);
  void WarnUnreadFolders(bool unattended);

  MaskList fileMasks_;
  MaskList excludeMasks_;
  ProfileOwner* owner_;
  bool canceled_ = false;
};

}  // namespace zezivov
