/*
 * Sends problem messages to a message box, or to standard error with the program's prefix when
 * nobody attends the run.
 */
#include "app/UserReports.h"

#include <iostream>

#include "base/Version.h"
#include "host/MessageBoxes.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

void PrintReport(const std::string& text) { std::cerr << "zezivov: " << text << std::endl; }

}  // namespace

void ReportToUser(const std::string& text, bool unattended) {
  if (unattended) {
    PrintReport(text);
    return;
  }
  ShowMessageBox(text, kProgramTitle, MessageIcon::kWarning);
}

void InstallSettingsFailureReporter(bool unattended) {
  // The flag is captured by value, so the choice made at installation holds for every later
  // failure.
  SetSettingsFailureReporter([unattended](SettingsFailure failure, const std::string& text) {
    if (unattended) {
      PrintReport(text);
    } else if (failure == SettingsFailure::kWriteFailed) {
      ShowMessageBox(text, "Warning", MessageIcon::kError);
    } else {
      ShowMessageBox(text, kProgramTitle, MessageIcon::kWarning);
    }
  });
}

}  // namespace zezivov
