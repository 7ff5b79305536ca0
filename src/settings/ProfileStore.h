#pragma once
// Profiles in the settings store: five entries per profile ("opt_", "msk_", "xcl_", "bfs_",
// "rep_" + key in sections "Profiles", "FileMasks", "ExcludeMasks", "BaseFolderItems",
// "Reports"), the same layout for the INI file and the registry.
#include <functional>
#include <string>

#include "settings/SyncProfileBase.h"

namespace zezivov {

inline constexpr const char* kProfilesSection = "Profiles";
inline constexpr const char* kFileMasksSection = "FileMasks";
inline constexpr const char* kExcludeMasksSection = "ExcludeMasks";
inline constexpr const char* kBaseFolderItemsSection = "BaseFolderItems";
inline constexpr const char* kReportsSection = "Reports";

// Loads the profile named by profile.ProfileName; false when no readable option string is stored.
bool LoadProfile(tSyncProfileBase& profile);

// Why the profile cannot be saved, or "": it needs a direction, and a name that is not stored
// yet must follow the name rules.
std::string ProfileSaveProblem(const tSyncProfileBase& profile);

// Stamps, encodes and writes all five entries, setting LastModified when the settings changed,
// then flushes. False, with nothing written, when ProfileSaveProblem has an answer; false too
// when the flush fails.
bool SaveProfile(tSyncProfileBase& profile);

// True when the stored settings under key differ from optionString and the profile's masks and
// items; run bookkeeping (LastRun, LastModified, the computer stamp, the medium state and the
// scrambled reserved text) does not count.
bool SettingsChanged(const tSyncProfileBase& profile, const std::string& optionString,
                     const std::string& key);

// Removes all five entries, then flushes; false when the flush fails.
bool DeleteProfile(const std::string& name);

// True when an option string is stored for name.
bool ProfileExists(const std::string& name);

// Saves the profile under newName (checked by the name rules); the entries of its old name
// stay. Returns "" or the reason nothing was saved.
std::string SaveProfileAs(tSyncProfileBase& profile, const std::string& newName);

// Saves the profile under newName, then removes the entries of its old name when they are
// under another key, with one flush at the end: a failure leaves the old profile intact, and a
// change of letter case only (the same key) never loses it. Returns "" or the reason.
std::string RenameProfile(tSyncProfileBase& profile, const std::string& newName);

// Calls visit (name, option string) for every stored profile in store order.
using ProfileVisitor = std::function<void(const std::string& name, const std::string& options)>;
void EnumerateProfiles(const ProfileVisitor& visit);

}  // namespace zezivov
