/*
 * Implements the shared profile behaviour: stamping the machine, judging unattended risk, turning
 * age filters into dates, and applying editor defaults followed by the direction rules.
 */
#include "settings/SyncProfileBase.h"

#include <cmath>

#include "base/Text.h"
#include "platform/Machine.h"
#include "platform/Volumes.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileFields.h"

namespace zezivov {

namespace {

constexpr size_t kComputerNameColumn = 16;

}  // namespace

tSyncProfileBase::tSyncProfileBase() = default;

tSyncProfileBase::tSyncProfileBase(const std::string& name) { ProfileName = name; }

tSyncProfileBase::~tSyncProfileBase() = default;

void tSyncProfileBase::StampComputer(bool force) {
  if (force || TrimBlanks(ComputerName).empty()) {
    // Kept as the column holds it, so that a stamped profile reads back equal.
    ComputerName = CutAtCharBoundary(platform::ComputerName(), kComputerNameColumn);
  }
  // A serial of 0 counts as unstamped, like a blank computer name.
  if (force || SystemVolumeSerial == 0) SystemVolumeSerial = platform::SystemVolumeSerial();
}

bool tSyncProfileBase::IsDangerousUnattended(bool scheduled) const {
  // Dangerous only when mirroring unattended, always or by schedule, with overwriting newer files
  // or deleting allowed.
  return ExactMirror && (UnattendedAlways || scheduled) && (UAOverwriteNewer || UADeleteFiles);
}

void tSyncProfileBase::UpdateAgeDates() {
  if (MaxAgeDays == kAgeFilterOff && MinAgeDays == 0) return;
  const TDateTime now = ProfileNow();
  // For example, now 45000.6 and MaxAgeDays 30 give MinDate 44970, the start of the oldest allowed
  // day.
  MinDate = std::floor(now - MaxAgeDays);
  MaxDate = std::floor(now - MinAgeDays);
}

void tSyncProfileBase::ApplyEditorDefaults() {
  ApplyEditorDefaultValues(*this, false);
  ApplyDirectionRules();
}

void tSyncProfileBase::ApplyDirectionRules() {
  // Both directions leave no room for moving or mirroring.
  if (LeftToRight && RightToLeft) {
    MoveFiles = false;
    ExactMirror = false;
  }
}

void tSyncProfileBase::ApplyNewEmptyProfile() {
  // Both default paths end with the direction rules, so no default combines both directions with
  // moving or mirroring.
  ApplyEditorDefaultValues(*this, true);
  ApplyDirectionRules();
}

}  // namespace zezivov
