#pragma once
// Where the editor's "R&un..." hands the profile read from the page: one run through Execute
// (unattended as asked, with review), which leaves the profile as it is after the run.
#include <string>

#include "settings/RunOutcome.h"
#include "settings/SettingsProfile.h"

namespace zezivov {

inline constexpr const char* kDesktopRunsUnavailableText =
    "Runs from the desktop program are not available yet; use zezivov-cli run.";

class EditorRunner {
 public:
  virtual ~EditorRunner() = default;
  virtual RunOutcome Run(tSettingsProfile& profile, bool unattended) = 0;
};

// Until the desktop program runs profiles itself: says so (on stderr when unattended) and runs
// nothing.
class UnavailableEditorRunner : public EditorRunner {
 public:
  RunOutcome Run(tSettingsProfile& profile, bool unattended) override;
};

}  // namespace zezivov
