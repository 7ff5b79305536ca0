#pragma once
// The program's folder chooser (the editor's base folders, the Options page's log folder). A
// test installs its own chooser, as it installs a question host for the message boxes.
#include <QString>
#include <functional>

class QWidget;

namespace zezivov {

// Answers the chosen folder, or "" when the person cancelled.
using FolderChooser =
    std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
// An empty chooser restores the desktop's folder dialog.
void SetFolderChooser(FolderChooser chooser);

// Asks for a folder with title, starting at start; "" when cancelled.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start);

}  // namespace zezivov
