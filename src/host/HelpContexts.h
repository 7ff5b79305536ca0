#pragma once
// The program's HTML help, opened at the anchor of a help context ("#200"), and the contexts that
// pages and windows carry for F1.
#include <string>

class QObject;
class QWidget;

namespace zezivov {

inline constexpr int kIntroductionHelp = 10;
inline constexpr int kEditorHelp = 100;
inline constexpr int kOverviewHelp = 500;
inline constexpr int kSchedulerHelp = 1000;
inline constexpr int kOptionsHelp = 1500;
inline constexpr int kReviewWindowHelp = 200;
inline constexpr int kReviewMenuHelp = 210;

// Where the help's first page is looked for: beside an installed program
// (share/zezivov/help/), then in the build tree (help/).
std::string HelpFilePath();
// Opens the help at context through the web-address opener. When there is no help file, or the
// opener fails, says so ("The help file was not found: " + path, "The help could not be
// opened: " + address). False when nothing was opened.
bool ShowHelp(int context);

// The help context a page or window carries for F1.
void SetHelpContext(QObject* object, int context);
// The context of widget or of its nearest parent that carries one; the introduction when none
// does (or widget is null).
int HelpContextOf(const QWidget* widget);

}  // namespace zezivov
