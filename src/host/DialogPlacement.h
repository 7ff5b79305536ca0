#pragma once
// Where the question dialogs appear: centred on the main window, and below a visible progress
// dialog so that both can be read.
#include <functional>
#include <optional>

class QWidget;

namespace zezivov {

// The bottom edge (global y) of the progress dialog while it is visible, else none. The
// desktop's progress dialog answers it once it exists; until then nothing is below it.
using ProgressDialogBottomQuery = std::function<std::optional<int>()>;
void SetProgressDialogBottomQuery(ProgressDialogBottomQuery query);

// Centres dialog on mainWindow (on its screen when there is none) and moves it down until its
// top is at least 10 pixels below a visible progress dialog.
void PlaceQuestionDialog(QWidget* dialog, const QWidget* mainWindow);

}  // namespace zezivov
