#pragma once
// Message boxes of the desktop program that are no question of a run: they go through the
// program's question routines like every other question, so that the installed question host
// (the desktop's dialogs, a test's script) shows or answers them.
#include <string>

#include "engine/QuestionRoutines.h"

namespace zezivov {

// A modal message box with OK: the program's warning when captioned with the program's title,
// else a box with that title and icon.
void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon);

// A modal Yes/No question with its own title; true for Yes.
bool AskYesNoBox(const std::string& text, const std::string& caption);

}  // namespace zezivov
