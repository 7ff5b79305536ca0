/*
 * Keeps one process-wide chooser that ChooseFolder calls while it is set; an empty one falls back
 * to the desktop's folder dialog.
 */
#include "host/FolderChooser.h"

#include <QFileDialog>

namespace zezivov {

namespace {

FolderChooser& InstalledChooser() {
  static FolderChooser chooser;
  return chooser;
}

}  // namespace

void SetFolderChooser(FolderChooser chooser) { InstalledChooser() = std::move(chooser); }

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
  if (const FolderChooser& chooser = InstalledChooser()) return chooser(parent, title, start);
  return QFileDialog::getExistingDirectory(parent, title, start);
}

}  // namespace zezivov
