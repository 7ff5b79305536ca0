#pragma once
// The stored settings of one profile as a plain record, with the values a newly constructed
// profile has. The profile class chain derives from it; keeping the fields in one record lets a
// whole profile be copied and compared at once.
#include <cstdint>
#include <string>

#include "base/DateTime.h"

namespace zezivov {

inline constexpr size_t kOptionStringLength = 1785;
// Shorter option strings are not profiles at all.
inline constexpr size_t kMinOptionStringLength = 1067;
// MaxAgeDays that means "no file-age filter".
inline constexpr std::int32_t kAgeFilterOff = 365000;
// Weekdays: bit 0 Monday ... bit 6 Sunday.
inline constexpr std::uint8_t kAllWeekdays = 0x7F;
inline constexpr std::int64_t k64GiB = 68719476736LL;
inline constexpr TDateTime kFirstJanuary1900 = 2.0;
inline constexpr TDateTime kLastDecember2199 = 109574.0;

// Option string positions that are read and written back unchanged; named by their position.
struct tReservedOptions {
  std::int32_t Number1340 = 1;
  bool Flag1359 = false;
  bool Flag1362 = false;
  std::int32_t Digit1370 = 1;
  bool Flag1372 = false;
  bool Flag1375 = false;
  bool Flag1377 = false;
  std::string Text1378;
  bool Flag1633 = false;
  std::string Secret1634;  // kept scrambled in the string, at most 15 bytes
  bool Flag1654 = false;
  std::int32_t Number1655 = 3;
  bool Flag1665 = false;
  bool Flag1666 = false;
  bool Flag1667 = false;
  bool Flag1701 = false;
  bool Flag1735 = false;

  bool operator==(const tReservedOptions&) const = default;
};

struct tProfileSettings {
  std::string ProfileName;
  std::string LeftPath;
  std::string RightPath;
  std::string FileMasks;
  std::string ExcludeMasks;
  bool Ignore2Secs = false;
  bool Ignore1Hour = false;
  bool Scheduled = false;
  bool Repeat = false;
  bool AutoUpdate = false;
  TDateTime NextRun = 0;
  TDateTime LastRun = 0;
  TDateTime LastModified = 0;
  std::string LastResult;
  std::int32_t RepeatDays = 0;
  std::int32_t RepeatHours = 0;
  std::int32_t RepeatMinutes = 0;
  std::int32_t RepeatMode = 0;
  std::int32_t RepeatTimes = 0;
  bool DatabaseSafe = false;
  bool WaitForFileAccess = false;
  std::int32_t WaitMinutes = 0;
  bool IncludeSubfolders = false;
  bool UnattendedAlways = false;
  bool LeftToRight = false;
  bool RightToLeft = false;
  bool SelectBaseFolderItems = false;
  bool DetectMoved = false;
  bool CreateEmptyFolders = false;
  bool ExactMirror = false;
  bool UAOverwriteReadOnly = false;
  bool UAOverwriteLarger = false;
  bool UAOverwriteNewer = false;
  bool UADeleteFiles = false;
  bool RecycleOverwritten = false;
  bool RecycleDeleted = false;
  bool ProcessHiddenFiles = false;
  bool SearchHiddenFolders = false;
  bool RemoveEmptiedFolders = false;
  bool MultipleVersions = false;
  std::int32_t MaxVersions = 0;
  bool UseVersionsFolder = false;
  bool OlderSubfolder = false;
  bool OlderTree = false;
  std::string VersionsFolder;
  bool WarnReadOnly = true;
  bool WarnLarger = true;
  bool WarnNewer = true;
  bool WarnDeletions = true;
  bool WarnMoving = false;
  bool RetryListBuild = false;
  std::int32_t RetrySeconds = 0;
  bool SpeedLimit = false;
  double SpeedLimitMBps = 0;
  bool FilterSizes = false;
  std::int64_t MinSize = 0;
  std::int64_t MaxSize = 0;
  bool FilterTimestamps = false;
  TDateTime MinDate = 0;
  TDateTime MaxDate = 0;
  std::int32_t MaxAgeDays = kAgeFilterOff;
  std::int32_t MinAgeDays = 0;
  std::string VolumeLabel;
  bool CacheRightList = false;
  bool SimplifiedPage = false;
  bool UseSimplified = false;
  bool MoveFiles = false;
  bool RunOnShutdown = false;
  bool FavoritesProfile = false;
  std::int32_t MediumPathMode = 2;
  bool FilterAttributes = false;
  bool AttrNormal = false;
  bool AttrHidden = false;
  bool AttrArchive = false;
  bool AttrSystem = false;
  bool AttrReadOnly = false;
  bool CopyNewFiles = false;
  bool BothChangedCheck = false;
  std::int32_t BothChangedRule = 5;
  std::int32_t DeletionRule = 0;
  std::int32_t MovedFilesMode = 2;
  std::uint8_t Weekdays = kAllWeekdays;
  bool UseZipPackages = false;
  std::int32_t FilesPerPackage = 250;
  std::int64_t MaxPackageFileSize = 5242880;
  std::string BaseFolderItems;
  std::string ComputerName;
  std::uint32_t SystemVolumeSerial = 0;
  bool MoveSourceTracking = false;
  std::int32_t MediumState = 0;
  std::uint32_t MediumSerial = 0;
  bool MediumIsRight = false;
  bool MediumIsLeft = false;
  tReservedOptions ReservedOptions;

  // Whether replaced and deleted files are kept as backup versions: the option, with room for at
  // least one version (a hand-edited store can hold MaxVersions 0). Every part of the run that
  // versions, skips a question because of versions, or rotates them asks this one rule.
  bool KeepsBackupVersions() const { return MultipleVersions && MaxVersions >= 1; }

  // Whether a scheduled run may happen on the day of moment; an empty set allows every day.
  bool WeekdayAllowed(TDateTime moment) const {
    if ((Weekdays & kAllWeekdays) == 0) return true;
    return (Weekdays >> DayOfWeekMondayFirst(moment)) & 1;
  }

  bool operator==(const tProfileSettings&) const = default;
};

}  // namespace zezivov
