#include "settings/ProfileStore.h"

#include "base/Text.h"
#include "settings/BaseFolderItems.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileNames.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

constexpr const char* kOptPrefix = "opt_";
constexpr const char* kMaskPrefix = "msk_";
constexpr const char* kExcludePrefix = "xcl_";
constexpr const char* kItemsPrefix = "bfs_";
constexpr const char* kReportPrefix = "rep_";
constexpr const char* kItemsMarker = "B:";

// Option string ranges that run bookkeeping changes, in the order they are removed (from the
// end, so that earlier positions stay put): LastModified; MediumState, ComputerName,
// SystemVolumeSerial and the reserved flag after it; the scrambled reserved text; LastRun.
struct Range {
  size_t first, last;
};
constexpr Range kBookkeepingRanges[] = {{1737, 1756}, {1702, 1735}, {1634, 1653}, {1088, 1107}};

std::string WithoutBookkeeping(std::string options) {
  for (const Range& range : kBookkeepingRanges) {
    if (options.size() >= range.first) options.erase(range.first - 1, range.last - range.first + 1);
  }
  return options;
}

// The key of a stored profile: its mapped name, or the name itself when only that is stored.
std::string StoredKey(const std::string& name) {
  const std::string key = ProfileKey(name);
  return ReadSetting(kOptPrefix + key, kProfilesSection).empty() ? name : key;
}

std::string StoredItemsText(const tSyncProfileBase& profile) {
  return kItemsMarker + DocumentsFolderToToken(profile.BaseFolderItems, MyDocumentsFolder());
}

// Stamps, encodes and writes the five entries without flushing; writes nothing and returns
// false when the option string cannot be encoded.
bool WriteProfileEntries(tSyncProfileBase& profile) {
  const std::string key = ProfileKey(profile.ProfileName);
  profile.StampComputer(false);
  const std::string options = profile.EncodeOptions();
  if (options.size() != kOptionStringLength) return false;
  // The string is already encoded: the new time reaches the store with the next save.
  if (SettingsChanged(profile, options, key)) profile.LastModified = ProfileNow();
  WriteSetting(kOptPrefix + key, options, kProfilesSection);
  WriteSetting(kItemsPrefix + key, StoredItemsText(profile), kBaseFolderItemsSection);
  WriteSetting(kMaskPrefix + key, profile.FileMasks, kFileMasksSection);
  WriteSetting(kExcludePrefix + key, profile.ExcludeMasks, kExcludeMasksSection);
  WriteSetting(kReportPrefix + key, profile.LastResult, kReportsSection);
  return true;
}

void DeleteEntries(const std::string& key) {
  DeleteSetting(kOptPrefix + key, kProfilesSection);
  DeleteSetting(kItemsPrefix + key, kBaseFolderItemsSection);
  DeleteSetting(kMaskPrefix + key, kFileMasksSection);
  DeleteSetting(kExcludePrefix + key, kExcludeMasksSection);
  DeleteSetting(kReportPrefix + key, kReportsSection);
}

// Both back ends compare key names without letter case.
bool SameStoreKey(const std::string& a, const std::string& b) { return SameTextFolded(a, b); }

}  // namespace

bool LoadProfile(tSyncProfileBase& profile) {
  std::string key = ProfileKey(profile.ProfileName);
  const std::string options = ReadSetting(kOptPrefix + key, kProfilesSection);
  if (options.empty()) key = profile.ProfileName;
  std::string items = ReadSetting(kItemsPrefix + key, kBaseFolderItemsSection);
  if (StartsWith(items, kItemsMarker)) items.erase(0, 2);
  profile.BaseFolderItems = TokenToDocumentsFolder(items, MyDocumentsFolder());
  profile.FileMasks = ReadSetting(kMaskPrefix + key, kFileMasksSection);
  profile.ExcludeMasks = ReadSetting(kExcludePrefix + key, kExcludeMasksSection);
  profile.LastResult = ReadSetting(kReportPrefix + key, kReportsSection);
  return profile.DecodeOptions(options);
}

std::string ProfileSaveProblem(const tSyncProfileBase& profile) {
  if (!profile.LeftToRight && !profile.RightToLeft) {
    return "the profile copies in no direction: set LeftToRight, RightToLeft or both";
  }
  if (!ProfileExists(profile.ProfileName)) {
    std::string name = profile.ProfileName;
    std::string problem = CheckProfileName(name);
    if (!problem.empty()) return problem;
    if (name != profile.ProfileName) return "the profile name has leading or trailing blanks";
  }
  return "";
}

bool SaveProfile(tSyncProfileBase& profile) {
  if (!ProfileSaveProblem(profile).empty()) return false;
  if (!WriteProfileEntries(profile)) return false;
  return FlushSettings();
}

bool SettingsChanged(const tSyncProfileBase& profile, const std::string& optionString,
                     const std::string& key) {
  const std::string stored = ReadSetting(kOptPrefix + key, kProfilesSection);
  if (WithoutBookkeeping(optionString) != WithoutBookkeeping(stored)) return true;
  return ReadSetting(kMaskPrefix + key, kFileMasksSection) != profile.FileMasks ||
         ReadSetting(kExcludePrefix + key, kExcludeMasksSection) != profile.ExcludeMasks ||
         ReadSetting(kItemsPrefix + key, kBaseFolderItemsSection) != StoredItemsText(profile);
}

bool DeleteProfile(const std::string& name) {
  DeleteEntries(StoredKey(name));
  return FlushSettings();
}

bool ProfileExists(const std::string& name) {
  return !ReadSetting(kOptPrefix + ProfileKey(name), kProfilesSection).empty() ||
         !ReadSetting(kOptPrefix + name, kProfilesSection).empty();
}

std::string SaveProfileAs(tSyncProfileBase& profile, const std::string& newName) {
  std::string name = newName;
  std::string problem = CheckProfileName(name);
  if (!problem.empty()) return problem;
  const std::string oldName = profile.ProfileName;
  profile.ProfileName = name;
  problem = ProfileSaveProblem(profile);
  if (!problem.empty()) {
    profile.ProfileName = oldName;
    return problem;
  }
  return SaveProfile(profile) ? "" : SettingsFailureText(SettingsFailure::kFlushFailed);
}

std::string RenameProfile(tSyncProfileBase& profile, const std::string& newName) {
  std::string name = newName;
  std::string problem = CheckProfileName(name);
  if (!problem.empty()) return problem;
  const std::string oldName = profile.ProfileName;
  const std::string oldKey = StoredKey(oldName);
  profile.ProfileName = name;
  problem = ProfileSaveProblem(profile);
  if (!problem.empty()) {
    profile.ProfileName = oldName;
    return problem;
  }
  // The new entries first: until they are written the old ones stay, and under the same key
  // (a change of letter case only) they are the new ones.
  if (!WriteProfileEntries(profile)) {
    profile.ProfileName = oldName;
    return "the profile's settings cannot be encoded";
  }
  if (!SameStoreKey(oldKey, ProfileKey(name))) DeleteEntries(oldKey);
  return FlushSettings() ? "" : SettingsFailureText(SettingsFailure::kFlushFailed);
}

void EnumerateProfiles(const ProfileVisitor& visit) {
  for (const std::string& key : SettingKeys(kProfilesSection)) {
    if (!StartsWith(key, kOptPrefix)) continue;
    const std::string name =
        FirstCharacters(NameFromKey(std::string_view(key).substr(4)), kMaxListedNameCharacters);
    visit(name, ReadSetting(key, kProfilesSection));
  }
}

}  // namespace zezivov
