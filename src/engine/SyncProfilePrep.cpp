/*
 * Holds the preparation state of a profile run: the file list, row map, review rows, counts and
 * scan lists, all reset together by ResetPrepState at construction and on Reset. The scan's filter
 * questions are answered through masks, attribute and file rules and item selection. A cancel is
 * recorded once it is seen, and the left folders are set from LeftPath alone.
 */
#include "engine/SyncProfilePrep.h"

#include <thread>

#include "engine/scan/Filters.h"
#include "engine/scan/ItemSelection.h"
#include "engine/ProgressDialog.h"

namespace zezivov {

tSyncProfilePrep::tSyncProfilePrep(ProfileOwner* owner, const std::string& name)
    : tSyncProfileBase(name), owner_(owner) {
  ResetPrepState();
}

tSyncProfilePrep::~tSyncProfilePrep() = default;

void tSyncProfilePrep::Reset() { ResetPrepState(); }

void tSyncProfilePrep::ResetPrepState() {
  canceled_ = false;
  ClearFileList();
  RowMap.clear();
  RowCount = 0;
  ReviewRows.Clear();
  PathAccessFailed = false;
  MaxLevel = 0;
  LeftItemCount = 0;
  RightItemCount = 0;
  ScanFailures.clear();
  ScanTemporaries.clear();
  UnpairedFiles.clear();
}

void tSyncProfilePrep::ClearFileList() {
  FileList.Clear();
  EntryCount = 0;
}

// Shows nothing; all three arguments are ignored.
void tSyncProfilePrep::ShowStage(int, int, const std::string&) {}

bool tSyncProfilePrep::IsCanceled() {
  // Once true, canceled_ stays true until ResetPrepState, so later calls skip both the cancel
  // request and the progress dialog.
  if (!canceled_) {
    ProgressDialog* progress = Progress();
    canceled_ = CancelRequested() || (progress != nullptr && progress->ProgressCanceled());
  }
  return canceled_;
}

void tSyncProfilePrep::PauseForRetry(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

bool tSyncProfilePrep::IsIncluded(const std::string& name, bool isFolder) {
  // The masks are set from the profile's fields on every call, so changes to FileMasks or
  // ExcludeMasks between calls take effect.
  fileMasks_.SetText(FileMasks, "*");
  excludeMasks_.SetText(ExcludeMasks, "(none)");
  // Folders skip the file masks but are still tested against the exclude masks.
  if (!isFolder && !fileMasks_.Matches(name)) return false;
  return !excludeMasks_.Matches(name);
}

bool tSyncProfilePrep::PassesAttributes(std::uint32_t attributes, bool isFolder) const {
  return PassesAttributeRules(*this, attributes, isFolder);
}

bool tSyncProfilePrep::PassesFileFilter(const std::string& name, const FoundItem& item) const {
  return PassesFileRules(*this, name, item);
}

int tSyncProfilePrep::IsItemSelected(const std::string& subPath, const std::string& name,
                                     bool isFolder) {
  // A new selector on every call, prepared for subPath before it is asked about name.
  ItemSelector selector(LeftItems, RightItems, LeftPath, RightPath, UseRelativeItemPaths(),
                        AllItemsSelected);
  selector.PrepareRelativeFolder(subPath);
  return selector.Select(name, isFolder);
}

void tSyncProfilePrep::SetUpLeftFolders(bool, bool) {
  LeftFolders.clear();
  SingleLeftFolder.clear();
  if (LeftPath == "*") return;  // several left folders arrive with removable media
  LeftFolders.push_back(LeftPath);
  SingleLeftFolder = LeftPath;
}

void tSyncProfilePrep::DetectMedium() { MediumState = 3; }

}  // namespace zezivov
