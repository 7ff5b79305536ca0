#pragma once
// The program's HTML help, opened at the anchor of a help context ("#200").
#include <string>

namespace zezivov {

inline constexpr int kReviewWindowHelp = 200;
inline constexpr int kReviewMenuHelp = 210;

// Where the help's first page is looked for: beside an installed program
// (share/zezivov/help/), then in the build tree (help/).
std::string HelpFilePath();
// Opens the help at context; when there is no help file, says so ("The help file was not
// found: " + path). False when nothing was opened.
bool ShowHelpContext(int context);

}  // namespace zezivov
