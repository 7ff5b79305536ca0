#pragma once
// The uninstall entry ("/uninstall" as the first argument): offers to remove the stored profiles
// and settings from the registry. INI files are never touched.
namespace zezivov {

inline constexpr const char* kUninstallCaption = "Uninstalling Zezivov";
inline constexpr const char* kUninstallQuestion =
    "Would you like to also remove all of the saved profiles and settings from the registry?";

// Asks the question and, on Yes, deletes every value of the key "Software\Zezivov" and the key.
// Returns the program's exit code, 1 whatever the answer.
int RunUninstallDialog();

}  // namespace zezivov
