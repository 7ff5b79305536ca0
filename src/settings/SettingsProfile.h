#pragma once
// The concrete profile for keeping settings: loading, editing, saving, listing and describing
// profiles where no window and no run is involved (the terminal program's profile commands,
// tests). It cannot run; the run classes take its place for that.
#include "settings/SyncProfileBase.h"

namespace zezivov {

class tSettingsProfile final : public tSyncProfileBase {
 public:
  using tSyncProfileBase::tSyncProfileBase;

  // No form exists for this class: both leave everything as it is.
  void ReadFromForm(TProfileForm& form) override;
  void ShowInForm(TProfileForm& form) override;
  // Always refused: this class holds settings only.
  RunOutcome Execute(bool unattended, bool withReview) override;
  // True, as the run classes answer, so that item paths read the same as in a run.
  bool UseRelativeItemPaths() const override;
};

}  // namespace zezivov
