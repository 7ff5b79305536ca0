#pragma once
// How the desktop program tells the user about a problem: a message box when a person is there,
// standard error when the start-up run is unattended (such a run never waits for a person).
#include <string>

namespace zezivov {

// A warning titled with the program's title, or a line on stderr when unattended.
void ReportToUser(const std::string& text, bool unattended);

// Makes the settings store's write failures reach the user: "Error writing to INI file." in a
// box captioned "Warning" with the error icon, "Could not write to INI file." in a warning box
// captioned with the program's title; on stderr instead when unattended.
void InstallSettingsFailureReporter(bool unattended);

}  // namespace zezivov
