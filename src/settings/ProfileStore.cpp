/*
 * Reads and writes profiles as five store entries under one key, the name with "=" mapped to 0xFF,
 * falling back to the raw name when only that key holds an option string. Changes that must see
 * the store's current content run through ChangeLocked, whose callback checks and writes under the
 * store's lock and answers a reason to refuse, leaving the store as it was. Every whole-profile
 * write goes through WriteProfileEntries; StoreNextRuns alone patches single columns.
 */
#include "settings/ProfileStore.h"

#include "base/Text.h"
#include "settings/BaseFolderItems.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileFields.h"
#include "settings/ProfileNames.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

constexpr const char* kOptPrefix = "opt_";
constexpr const char* kMaskPrefix = "msk_";
constexpr const char* kExcludePrefix = "xcl_";
constexpr const char* kItemsPrefix = "bfs_";
constexpr const char* kReportPrefix = "rep_";
constexpr const char* kItemsMarker = "B:";
constexpr const char* kUnencodableText = "the profile's settings cannot be encoded";

// The key of a stored profile: its mapped name, or the name itself when only that is stored.
std::string StoredKey(const std::string& name) {
  const std::string key = ProfileKey(name);
  return ReadSetting(kOptPrefix + key, kProfilesSection).empty() ? name : key;
}

std::string StoredItemsText(const tSyncProfileBase& profile) {
  // The "B:" marker goes before the items, with the documents folder turned into its token;
  // LoadProfile strips the same two bytes, and SettingsChanged compares against this form.
  return kItemsMarker + DocumentsFolderToToken(profile.BaseFolderItems, MyDocumentsFolder());
}

std::string UnreadableText(const std::string& name) {
  return "the stored settings of \"" + name + "\" cannot be read";
}

std::string ExistsText(const std::string& name) {
  return "a profile \"" + name + "\" exists already";
}

// Runs change under the store's lock; change answers "" when it changed the store as wanted,
// else why it refuses (having written nothing).
StoredChange ChangeLocked(const std::function<std::string()>& change) {
  std::string problem;
  const LockedUpdate update = UpdateSettingsLocked([&] {
    problem = change();
    return problem.empty();
  });
  // A refusal is reported with its reason whatever the update answered; a failed write carries no
  // text.
  if (!problem.empty()) return {StoredChange::kRefused, problem};
  if (update == LockedUpdate::kFailed) return {StoredChange::kWriteFailed, ""};
  return {};
}

// Stamps, encodes and writes the five entries without flushing; answers "", or why nothing was
// written (an option string that cannot be encoded).
std::string WriteProfileEntries(tSyncProfileBase& profile) {
  const std::string key = ProfileKey(profile.ProfileName);
  // Stamped before encoding, so whatever the stamp sets is in the string written below.
  profile.StampComputer(false);
  const std::string options = profile.EncodeOptions();
  if (options.size() != kOptionStringLength) return kUnencodableText;
  // The string is already encoded: the new time reaches the store with the next save.
  if (SettingsChanged(profile, options, key)) profile.LastModified = ProfileNow();
  // These writes come after SettingsChanged, which compares against the very entries they replace;
  // LastModified is bookkeeping, so its own change never counts.
  WriteSetting(kOptPrefix + key, options, kProfilesSection);
  WriteSetting(kItemsPrefix + key, StoredItemsText(profile), kBaseFolderItemsSection);
  WriteSetting(kMaskPrefix + key, profile.FileMasks, kFileMasksSection);
  WriteSetting(kExcludePrefix + key, profile.ExcludeMasks, kExcludeMasksSection);
  WriteSetting(kReportPrefix + key, profile.LastResult, kReportsSection);
  return "";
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
  // A profile stored only under its raw name is read from there, and every entry below follows
  // that key.
  if (options.empty()) key = profile.ProfileName;
  std::string items = ReadSetting(kItemsPrefix + key, kBaseFolderItemsSection);
  if (StartsWith(items, kItemsMarker)) items.erase(0, 2);
  profile.BaseFolderItems = TokenToDocumentsFolder(items, MyDocumentsFolder());
  profile.FileMasks = ReadSetting(kMaskPrefix + key, kFileMasksSection);
  profile.ExcludeMasks = ReadSetting(kExcludePrefix + key, kExcludeMasksSection);
  profile.LastResult = ReadSetting(kReportPrefix + key, kReportsSection);
  // The text entries are set before decoding, so they hold what is stored even when this returns
  // false.
  return profile.DecodeOptions(options);
}

std::string ProfileSaveProblem(const tSyncProfileBase& profile) {
  if (!profile.LeftToRight && !profile.RightToLeft) {
    return "the profile copies in no direction: set LeftToRight, RightToLeft or both";
  }
  // Only a name not stored yet must pass the name rules, so a stored profile can still be saved
  // under its name as stored.
  if (!ProfileExists(profile.ProfileName)) {
    std::string name = profile.ProfileName;
    std::string problem = CheckProfileName(name);
    if (!problem.empty()) return problem;
    // CheckProfileName trims its copy: " Backup" comes back as "Backup", and the difference shows
    // the name was not trimmed.
    if (name != profile.ProfileName) return "the profile name has leading or trailing blanks";
  }
  return "";
}

bool SaveProfile(tSyncProfileBase& profile) {
  if (!ProfileSaveProblem(profile).empty()) return false;
  if (!WriteProfileEntries(profile).empty()) return false;
  return FlushSettings();
}

bool SettingsChanged(const tSyncProfileBase& profile, const std::string& optionString,
                     const std::string& key) {
  const std::string stored = ReadSetting(kOptPrefix + key, kProfilesSection);
  // Bookkeeping columns are cut from both strings first, so a run that only moved LastRun or the
  // stamp counts as no change.
  if (OptionsWithoutBookkeeping(optionString) != OptionsWithoutBookkeeping(stored)) return true;
  return ReadSetting(kMaskPrefix + key, kFileMasksSection) != profile.FileMasks ||
         ReadSetting(kExcludePrefix + key, kExcludeMasksSection) != profile.ExcludeMasks ||
         ReadSetting(kItemsPrefix + key, kBaseFolderItemsSection) != StoredItemsText(profile);
}

std::string NoProfileText(const std::string& name) {
  return "There is no profile named \"" + name + "\".";
}

StoredChange UpdateProfile(tSyncProfileBase& profile,
                           const std::function<std::string(tSyncProfileBase&)>& edit) {
  // Everything below runs under the lock: the profile is reloaded from the store first, so edit
  // works on the current content, and any refusal leaves the store untouched.
  return ChangeLocked([&]() -> std::string {
    if (!ProfileExists(profile.ProfileName)) return NoProfileText(profile.ProfileName);
    if (!LoadProfile(profile)) return UnreadableText(profile.ProfileName);
    if (std::string problem = edit(profile); !problem.empty()) return problem;
    if (std::string problem = ProfileSaveProblem(profile); !problem.empty()) return problem;
    return WriteProfileEntries(profile);
  });
}

StoredChange AddProfile(tSyncProfileBase& profile) {
  return ChangeLocked([&]() -> std::string {
    if (ProfileExists(profile.ProfileName)) return ExistsText(profile.ProfileName);
    if (std::string problem = ProfileSaveProblem(profile); !problem.empty()) return problem;
    return WriteProfileEntries(profile);
  });
}

StoredChange DeleteProfile(const std::string& name) {
  return ChangeLocked([&]() -> std::string {
    if (!ProfileExists(name)) return NoProfileText(name);
    // StoredKey picks whichever key form holds the option string, so a profile stored under its
    // raw name is deleted there.
    DeleteEntries(StoredKey(name));
    return "";
  });
}

bool StoredMasksDiffer(const tSyncProfileBase& profile, const std::string& name) {
  // The key comes from name, not from profile.ProfileName, so the profile in memory may carry
  // another name.
  const std::string key = StoredKey(name);
  return ReadSetting(kMaskPrefix + key, kFileMasksSection) != profile.FileMasks ||
         ReadSetting(kExcludePrefix + key, kExcludeMasksSection) != profile.ExcludeMasks;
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
  // Nothing here refuses a name already stored: SaveProfile then writes over that profile's
  // entries.
  return SaveProfile(profile) ? "" : SettingsFailureText(SettingsFailure::kFlushFailed);
}

StoredChange RenameProfile(tSyncProfileBase& profile, const std::string& newName,
                           RenameFrom from) {
  std::string name = newName;
  if (std::string problem = CheckProfileName(name); !problem.empty()) {
    return {StoredChange::kRefused, problem};
  }
  const std::string oldName = profile.ProfileName;
  StoredChange change = ChangeLocked([&]() -> std::string {
    if (!ProfileExists(oldName)) return NoProfileText(oldName);
    if (from == RenameFrom::kStore && !LoadProfile(profile)) return UnreadableText(oldName);
    const std::string oldKey = StoredKey(oldName);
    // Keys compare without letter case, so renaming "backup" to "Backup" targets the old key
    // itself and must not be refused as an existing profile.
    const bool sameKey = SameStoreKey(oldKey, ProfileKey(name));
    if (!sameKey && ProfileExists(name)) return ExistsText(name);
    profile.ProfileName = name;
    if (std::string problem = ProfileSaveProblem(profile); !problem.empty()) return problem;
    // The store keeps a key's first spelling: a change of letter case only gets the new spelling
    // by going and coming back, which the one replacement of the file makes a single step.
    if (profile.EncodeOptions().empty()) return kUnencodableText;  // before anything goes
    DeleteEntries(oldKey);
    // Written under ProfileKey of the new name; with sameKey this puts back the entries just
    // deleted, now in the new spelling.
    return WriteProfileEntries(profile);
  });
  // On any refusal or write failure the profile gets its old name back; with RenameFrom::kStore it
  // still holds the loaded fields.
  if (!change.Done()) profile.ProfileName = oldName;
  return change;
}

void EnumerateProfiles(const ProfileVisitor& visit) {
  for (const std::string& key : SettingKeys(kProfilesSection)) {
    if (!StartsWith(key, kOptPrefix)) continue;
    const std::string name =
        FirstCharacters(NameFromKey(std::string_view(key).substr(4)), kMaxListedNameCharacters);
    visit(name, ReadSetting(key, kProfilesSection));
  }
}

int StoreNextRuns(const std::vector<NextRunAdvance>& advances) {
  if (advances.empty() || IniReadOnly()) return 0;
  const ProfileField* field = FindProfileField("NextRun");
  if (field == nullptr) return 0;
  int written = 0;
  const LockedUpdate update = UpdateSettingsLocked([&] {
    // Reset inside the callback, so the count starts at zero on every run of it.
    written = 0;
    for (const NextRunAdvance& advance : advances) {
      const std::string key = StoredKey(advance.name);
      std::string options = ReadSetting(kOptPrefix + key, kProfilesSection);
      tSettingsProfile profile(advance.name);
      // A profile missing or unreadable by now is skipped, so a deletion made meanwhile stays.
      if (options.empty() || !profile.DecodeOptions(options)) continue;
      if (profile.NextRun == advance.nextRun) continue;
      profile.NextRun = advance.nextRun;
      const std::string encoded = profile.EncodeOptions();
      if (encoded.size() != kOptionStringLength) continue;
      // Only the NextRun columns change: the rest of the stored string stays byte for byte.
      const std::string before = options;
      for (const OptionColumn& column : field->columns) {
        // Columns are 1-based: first 100 with width 8 replaces bytes 99 to 106. A stored string
        // shorter than the column's end keeps that column as it is.
        if (options.size() < column.first - 1 + column.width) continue;
        options.replace(column.first - 1, column.width, encoded, column.first - 1, column.width);
      }
      // A NextRun that differs but encodes to the same column bytes writes nothing and does not
      // count.
      if (options == before) continue;
      WriteSetting(kOptPrefix + key, options, kProfilesSection);
      ++written;
    }
    return written > 0;
  });
  // An update that did not end in kWritten counts as none written, even if options were patched in
  // the callback.
  return update == LockedUpdate::kWritten ? written : 0;
}

}  // namespace zezivov
