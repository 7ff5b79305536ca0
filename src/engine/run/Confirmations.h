#pragma once
// Overwrite safety: the four situations in which the copy phase may destroy data the user wants
// to keep (overwriting a read-only, a larger or a newer file, deleting a file), where each is
// checked, and the answers that hold for the rest of a copy phase. The question itself is
// tSyncProfileRun::ConfirmAction; the run driver and the copy engine call the checks through
// ConfirmOverwrite, ConfirmDeletion and ConfirmReadOnlyDestination of tSyncProfileRun.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/run/FileAccess.h"
#include "platform/FileTime.h"
#include "settings/ProfileSettings.h"

namespace zezivov {

enum class ConfirmKind : int { kReadOnly = 0, kLarger = 1, kNewer = 2, kDeletion = 3 };
inline constexpr int kConfirmKindCount = 4;

// "read-only", "larger", "newer", "to be deleted".
const char* ConfirmKindText(ConfirmKind kind);
// "Destination File is " + the kind's text + ".".
std::string ConfirmMessage(ConfirmKind kind);
// The four answers offered, in order: not this file, this file, none of this kind, all of it.
std::vector<std::string> ConfirmOptions(ConfirmKind kind);

// The profile's fields of a kind: its warning option (attended runs: ask) and its unattended
// permission (profile.*WarningOptionField(kind)).
bool tProfileSettings::*WarningOptionField(ConfirmKind kind);
bool tProfileSettings::*PermissionField(ConfirmKind kind);

// The answers that hold for the rest of one copy phase, per kind: when AnsweredForAll is set,
// AllowedForAll answers without a question.
struct ConfirmationState {
  // Until a copy phase sets them up, every kind counts as answered and refused: a file is never
  // overwritten or deleted on a confirmation nobody gave.
  std::array<bool, kConfirmKindCount> AnsweredForAll{true, true, true, true};
  std::array<bool, kConfirmKindCount> AllowedForAll{false, false, false, false};

  bool& Answered(ConfirmKind kind) { return AnsweredForAll[static_cast<int>(kind)]; }
  bool& Allowed(ConfirmKind kind) { return AllowedForAll[static_cast<int>(kind)]; }

  // Unattended: every kind answered with its permission. Attended: a kind whose warning option
  // is off counts as answered and allowed; the others are asked.
  static ConfirmationState ForCopyPhase(const tProfileSettings& profile, bool unattended);
};

// One file as a confirmation shows it.
struct ConfirmFile {
  std::string path;
  platform::FileTime time = 0;
  std::int64_t size = 0;
};

// Where each kind is checked.
// Read-only, before a copy or a move writes over an existing destination (PrepareDestination):
// the destination has no owner write permission or its attributes could not be read, and no
// backup version is kept of it. A hidden (dot) name alone asks nothing: it does not keep anyone
// from writing here.
bool ReadOnlyQuestionApplies(const tProfileSettings& profile, const tLxFile& destination,
                             const tLxFileStat& destinationStat);
// Larger, before a copy (ProcessEntry): the destination is larger than the source, and no
// backup version is kept of it.
bool LargerQuestionApplies(const tProfileSettings& profile, std::int64_t sourceSize,
                           std::int64_t destinationSize);
// Newer, before a copy whose larger check did not refuse: the destination's last write is later
// than the source's (CompareFileTimes: times within the same second are equal; the profile's
// time tolerances do not apply). Asked with or without backup versions.
bool NewerQuestionApplies(platform::FileTime sourceTime, platform::FileTime destinationTime);
// Deletion, once per side where the file exists: not while freeing a removable medium, and not
// when the file is kept as a backup version anyway.
bool DeletionQuestionApplies(const tProfileSettings& profile, bool freeingMedium);

}  // namespace zezivov
