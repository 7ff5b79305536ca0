#pragma once
// Where the editor's "R&un..." hands the profile read from the page: one run through Execute
// (unattended as asked, with review), which leaves the profile as it is after the run.
#include <string>

#include "settings/RunOutcome.h"
#include "settings/SettingsProfile.h"

namespace zezivov {

class DesktopHost;
class ProfileOwner;

class EditorRunner {
 public:
  virtual ~EditorRunner() = default;
  virtual RunOutcome Run(tSettingsProfile& profile, bool unattended) = 0;
};

// Runs the profile as a window-bound profile of the main window.
class DesktopEditorRunner : public EditorRunner {
 public:
  DesktopEditorRunner(ProfileOwner* owner, DesktopHost* desktop)
      : owner_(owner), desktop_(desktop) {}
  RunOutcome Run(tSettingsProfile& profile, bool unattended) override;

 private:
  ProfileOwner* owner_;
  DesktopHost* desktop_;
};

}  // namespace zezivov
