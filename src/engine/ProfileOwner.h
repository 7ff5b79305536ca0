#pragma once
// What a running profile reaches of the program that owns it (the desktop's main window, the
// terminal program, a test): the profile shown in the editor and its page, the run-in-progress
// mark, and the last-run display, and the right-side listings that automatic runs keep (one
// cache for the program's lifetime, shared by all profiles of this owner).
#include <string>

#include "base/DateTime.h"
#include "engine/scan/RightListingCache.h"

namespace zezivov {

class TProfileForm;

class ProfileOwner {
 public:
  virtual ~ProfileOwner() = default;
  // The name of the profile shown in the editor ("" when none).
  virtual std::string CurrentProfileName() const = 0;
  // The editor page that shows that profile, so that a run which changed one of its options can
  // show the change there (ShowInForm); none where the owner has no editor.
  virtual TProfileForm* EditorForm() const { return nullptr; }
  virtual void SetRunInProgress(bool running) = 0;
  // A run of this owner is in progress (the scheduler starts none inside it).
  virtual bool RunInProgress() const { return false; }
  // LastRun of the profile called name changed; the owner shows it when it displays that profile.
  virtual void ShowLastRun(const std::string& name, TDateTime lastRun) = 0;
  // The profile called name was saved with optionString; an editor showing it takes that as the
  // unchanged state, so that it does not regard the profile as edited.
  virtual void ProfileSaved(const std::string& name, const std::string& optionString) = 0;

  // The kept right-side listings. Run control drops a profile's listings after any run of it
  // that wrote to the right (RightListings().DropProfile(name)), manual runs included.
  RightListingCache& RightListings() { return rightListings_; }
  // The owner lives on after a run (a program with a scheduler), so an automatic run reads the
  // right side again for the next one. A one-shot run's owner answers false.
  virtual bool KeepsRightListings() const { return true; }

 private:
  RightListingCache rightListings_;
};

}  // namespace zezivov
