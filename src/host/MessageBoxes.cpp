/*
 * Passes the program's message boxes to the question routines: program-titled warnings go to
 * ShowWarning, other boxes to ShowMessage, and Yes/No questions to Decide.
 */
#include "host/MessageBoxes.h"

#include "base/Version.h"

namespace zezivov {

void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon) {
  // Both tests must hold, so a warning under another caption, or another icon under the program
  // title, keeps its own caption and icon.
  if (caption == kProgramTitle && icon == MessageIcon::kWarning) {
    ShowWarning(text);
  } else {
    ShowMessage(text, caption, icon);
  }
}

bool AskYesNoBox(const std::string& text, const std::string& caption) {
  return Decide(text, true, false, caption) == 1;
}

}  // namespace zezivov
