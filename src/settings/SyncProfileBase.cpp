#include "settings/SyncProfileBase.h"

#include <cmath>

#include "base/Text.h"
#include "platform/Machine.h"
#include "platform/Volumes.h"
#include "settings/ProfileClock.h"

namespace zezivov {

namespace {

constexpr size_t kComputerNameColumn = 16;
// The editor reads the latest date as its day plus this fraction.
constexpr TDateTime kEndOfDayFraction = 0.99999;

}  // namespace

tSyncProfileBase::tSyncProfileBase() = default;

tSyncProfileBase::tSyncProfileBase(const std::string& name) { ProfileName = name; }

tSyncProfileBase::~tSyncProfileBase() = default;

void tSyncProfileBase::StampComputer(bool force) {
  if (force || TrimBlanks(ComputerName).empty()) {
    // Kept as the column holds it, so that a stamped profile reads back equal.
    ComputerName = CutAtCharBoundary(platform::ComputerName(), kComputerNameColumn);
  }
  if (force || SystemVolumeSerial == 0) SystemVolumeSerial = platform::SystemVolumeSerial();
}

bool tSyncProfileBase::IsDangerousUnattended(bool scheduled) const {
  return ExactMirror && (UnattendedAlways || scheduled) && (UAOverwriteNewer || UADeleteFiles);
}

void tSyncProfileBase::UpdateAgeDates() {
  if (MaxAgeDays == kAgeFilterOff && MinAgeDays == 0) return;
  const TDateTime now = ProfileNow();
  MinDate = std::floor(now - MaxAgeDays);
  MaxDate = std::floor(now - MinAgeDays);
}

bool tSyncProfileBase::WeekdayAllowed(TDateTime moment) const {
  if ((Weekdays & kAllWeekdays) == 0) return true;
  return (Weekdays >> DayOfWeekMondayFirst(moment)) & 1;
}

void tSyncProfileBase::ApplyEditorDefaults() {
  DetectMoved = true;
  ExactMirror = false;
  DatabaseSafe = false;
  WaitForFileAccess = true;
  WaitMinutes = 10;
  RecycleOverwritten = true;
  RecycleDeleted = true;
  ProcessHiddenFiles = false;
  SearchHiddenFolders = false;
  CreateEmptyFolders = false;
  MultipleVersions = false;
  MaxVersions = 2;
  UseVersionsFolder = true;
  VersionsFolder = "Older";
  OlderSubfolder = true;
  OlderTree = false;  // the two versions-folder choices exclude each other
  Ignore2Secs = false;
  Ignore1Hour = false;
  Scheduled = false;
  Repeat = true;
  RepeatDays = 1;
  RepeatHours = 0;
  RepeatMinutes = 0;
  RepeatMode = 0;
  UnattendedAlways = false;
  UAOverwriteReadOnly = true;
  UAOverwriteLarger = true;
  UAOverwriteNewer = false;
  UADeleteFiles = false;
  WarnReadOnly = true;
  WarnLarger = true;
  WarnNewer = true;
  WarnDeletions = true;
  MaxAgeDays = kAgeFilterOff;
  MinAgeDays = 0;
  SpeedLimit = false;
  SpeedLimitMBps = 1.0;
  FilterSizes = false;
  MinSize = 0;
  MaxSize = k64GiB;
  FilterTimestamps = false;
  MinDate = kFirstJanuary1900;
  MaxDate = kLastDecember2199 + kEndOfDayFraction;
  SimplifiedPage = true;
  // Enabling rules: both directions leave no room for moving or mirroring.
  if (LeftToRight && RightToLeft) {
    MoveFiles = false;
    ExactMirror = false;
  }
}

void tSyncProfileBase::ApplyNewEmptyProfile() {
  LeftPath.clear();
  RightPath.clear();
  BaseFolderItems.clear();
  LastRun = 0;
  IncludeSubfolders = true;
  LeftToRight = true;
  RightToLeft = true;
  VolumeLabel.clear();
  SelectBaseFolderItems = false;
  FileMasks = "(all)";
  ExcludeMasks = "(none)";
  ApplyEditorDefaults();
}

}  // namespace zezivov
