#pragma once
// Shared by the profile tests: a fixed clock, a settings store in the test's folder, and a
// profile with every field away from its creation value.
#include <string>

#include "base/FormatSettings.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileFields.h"
#include "settings/Scramble.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {

// 2024-03-15 (a Friday) 10:30:00.
inline const TDateTime kTestNow = EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0);

enum class StoreKind { kIni, kRegistry };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::kIni ? "Ini" : "Registry";
}

// A fresh store, fixed formats and clock, and no cached documents folder.
class ProfileTest : public IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    SetCurrentFormats(FormatSettings{});
    SetProfileClock([] { return kTestNow; });
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
    ForgetCachedFolders();
    UseRegistrySettings();
  }
  void TearDown() override {
    SetProfileClock(nullptr);
    SetScrambleLetterSource(nullptr);
    SetCurrentFormats(FormatSettings{});
    UseRegistrySettings();
    ForgetCachedFolders();
  }
  void OpenStore(StoreKind kind) {
    if (kind == StoreKind::kIni) {
      ASSERT_TRUE(OpenSettingsFile(temp() / "settings.ini"));
    } else {
      UseRegistrySettings();
    }
  }
  // Points the XDG documents folder at folder (created) and forgets the cached one.
  void SetDocumentsFolder(const std::string& folder) {
    WriteFile(configHome() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + folder + "\"\n");
    ForgetCachedFolders();
  }
};

// A folder path in the stored items form ("\\" separators).
inline std::string ItemPathToStoredForTest(std::string path) {
  for (char& ch : path) {
    if (ch == '/') ch = '\\';
  }
  return path;
}

// Field by field, so that a difference names the field; then the records as a whole.
inline void ExpectSameFields(const tProfileSettings& actual, const tProfileSettings& expected) {
  for (const ProfileField& field : ProfileFields()) {
    EXPECT_EQ(FieldValueText(field, actual), FieldValueText(field, expected)) << field.name;
  }
  EXPECT_TRUE(actual == expected);
}

// Every field away from its creation value, within what its column holds; one direction so
// that mirror and move mode may be on.
inline void FillEveryField(tSyncProfileBase& p) {
  p.LeftPath = "/data/left side";
  p.RightPath = "/media/stick/right";
  p.FileMasks = "*.txt;*.doc";
  p.ExcludeMasks = "*.tmp";
  p.Ignore2Secs = p.Ignore1Hour = p.Scheduled = p.Repeat = p.AutoUpdate = true;
  p.NextRun = EncodeDate(2024, 4, 1) + EncodeTime(6, 45, 30);
  p.LastRun = 45000.25;
  p.LastModified = 45001.5;
  p.RepeatDays = 9999;
  p.RepeatHours = 23;
  p.RepeatMinutes = 59;
  p.RepeatMode = 2;
  p.RepeatTimes = 2147483647;
  p.DatabaseSafe = p.WaitForFileAccess = true;
  p.WaitMinutes = 9999;
  p.IncludeSubfolders = p.UnattendedAlways = true;
  p.LeftToRight = true;
  p.RightToLeft = false;
  p.SelectBaseFolderItems = p.DetectMoved = p.CreateEmptyFolders = p.ExactMirror = true;
  p.UAOverwriteReadOnly = p.UAOverwriteLarger = p.UAOverwriteNewer = p.UADeleteFiles = true;
  p.RecycleOverwritten = p.RecycleDeleted = p.ProcessHiddenFiles = p.SearchHiddenFolders = true;
  p.RemoveEmptiedFolders = p.MultipleVersions = true;
  p.MaxVersions = 9999;
  p.UseVersionsFolder = p.OlderSubfolder = p.OlderTree = true;
  p.VersionsFolder = "Ältere Versionen";
  p.WarnReadOnly = p.WarnLarger = p.WarnNewer = p.WarnDeletions = false;
  p.WarnMoving = p.RetryListBuild = true;
  p.RetrySeconds = 99999;
  p.SpeedLimit = true;
  p.SpeedLimitMBps = 12345.67;
  p.FilterSizes = true;
  p.MinSize = 1;
  p.MaxSize = 9999999999999LL;
  p.FilterTimestamps = true;
  p.MinDate = EncodeDate(2000, 1, 2);
  p.MaxDate = EncodeDate(2100, 5, 6) + 0.9999999;
  p.VolumeLabel = "BACKUP";
  p.CacheRightList = p.SimplifiedPage = p.UseSimplified = p.MoveFiles = true;
  p.RunOnShutdown = p.FavoritesProfile = true;
  p.MediumPathMode = 3;
  p.FilterAttributes = p.AttrNormal = p.AttrHidden = p.AttrArchive = true;
  p.AttrSystem = p.AttrReadOnly = p.CopyNewFiles = p.BothChangedCheck = true;
  p.BothChangedRule = 4;
  p.DeletionRule = 3;
  p.MovedFilesMode = 1;
  p.Weekdays = 0x0C;  // Wednesday and Thursday: stored as the byte CR
  p.UseZipPackages = true;
  p.FilesPerPackage = 10000;
  p.MaxPackageFileSize = 123456789;
  p.BaseFolderItems = "\\docs*,\\pics*?/\\backup*";
  p.ComputerName = "WORKSTATION-0001";
  p.SystemVolumeSerial = 4294967295u;
  p.MoveSourceTracking = true;
  p.MediumState = 3;
  p.MediumSerial = 0xDEADBEEF;
  p.MediumIsRight = p.MediumIsLeft = true;
  tReservedOptions& r = p.ReservedOptions;
  r.Number1340 = 99;
  r.Flag1359 = r.Flag1362 = r.Flag1372 = r.Flag1375 = r.Flag1377 = r.Flag1633 = true;
  r.Digit1370 = 7;
  r.Text1378 = "kept text";
  r.Secret1634 = "s3cret pass";
  r.Flag1654 = r.Flag1665 = r.Flag1666 = r.Flag1667 = r.Flag1701 = r.Flag1735 = true;
  r.Number1655 = 99999999;
}

}  // namespace zezivov::test
