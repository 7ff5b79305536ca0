#include "app/EditorRunner.h"

#include "app/UserReports.h"

namespace zezivov {

RunOutcome UnavailableEditorRunner::Run(tSettingsProfile&, bool unattended) {
  ReportToUser(kDesktopRunsUnavailableText, unattended);
  return RunOutcome::kRefused;
}

}  // namespace zezivov
