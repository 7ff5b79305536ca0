#pragma once
// Profiles in the settings store: five entries per profile ("opt_", "msk_", "xcl_", "bfs_",
// "rep_" + key in sections "Profiles", "FileMasks", "ExcludeMasks", "BaseFolderItems",
// "Reports"), the same layout for the INI file and the registry.
#include <functional>
#include <string>
#include <vector>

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

// How a change of stored profiles made under the store's lock ended.
struct StoredChange {
  enum Outcome { kDone, kRefused, kWriteFailed };
  Outcome outcome = kDone;
  std::string problem;  // why it was refused; a write failure was reported by the store already
  bool Done() const { return outcome == kDone; }
};

// "There is no profile named "NAME"."
std::string NoProfileText(const std::string& name);

// Loads the profile named by profile.ProfileName from the store's current content while no other
// process can write the store, lets edit change it (edit answers "" or why it refuses), and saves
// it before the lock is released. What another process stored meanwhile in the profile's other
// fields is kept, and a profile deleted meanwhile stays deleted (refused with NoProfileText).
StoredChange UpdateProfile(tSyncProfileBase& profile,
                           const std::function<std::string(tSyncProfileBase&)>& edit);

// Saves profile under its name as a new profile, under the store's lock: refused when a profile
// of that name exists by then, or when ProfileSaveProblem has an answer.
StoredChange AddProfile(tSyncProfileBase& profile);

// Removes all five entries under the store's lock; refused when the profile is gone by then.
StoredChange DeleteProfile(const std::string& name);

// True when the masks stored for the profile called name differ from profile's masks (the
// editor's change test; the option string keeps only their first 255 bytes).
bool StoredMasksDiffer(const tSyncProfileBase& profile, const std::string& name);

// True when an option string is stored for name.
bool ProfileExists(const std::string& name);

// Saves the profile under newName (checked by the name rules); the entries of its old name
// stay. Returns "" or the reason nothing was saved.
std::string SaveProfileAs(tSyncProfileBase& profile, const std::string& newName);

// Under the store's lock: saves the profile under newName (checked by the name rules) and
// removes the entries of its old name, in one replacement of the store, so that a failure leaves
// the old profile intact and a change of letter case only stores the new spelling. Refused when
// the old profile is gone or another profile holds newName by then.
enum class RenameFrom {
  kProfile,  // the profile as given (the editor's, with its edits)
  kStore,    // the profile as stored at that moment (a rename that changes nothing else)
};
StoredChange RenameProfile(tSyncProfileBase& profile, const std::string& newName,
                           RenameFrom from = RenameFrom::kProfile);

// A profile's next run moved forward by a list.
struct NextRunAdvance {
  std::string name;
  TDateTime nextRun = 0;
};

// Writes the NextRun columns of several profiles in one change under the store's lock, into each
// option string as stored at that moment, and nothing else (no other entry or column, no
// LastModified): what another program set meanwhile stays, a profile deleted meanwhile stays
// deleted, an unchanged value is not written, and a read-only store is left alone. Answers how
// many profiles were written.
int StoreNextRuns(const std::vector<NextRunAdvance>& advances);

// Calls visit (name, option string) for every stored profile in store order.
using ProfileVisitor = std::function<void(const std::string& name, const std::string& options)>;
void EnumerateProfiles(const ProfileVisitor& visit);

}  // namespace zezivov
