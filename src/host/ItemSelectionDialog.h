#pragma once
// "Select Items To Synchronize": both base paths and a check tree per side. A folder's first
// check makes it an item, "All Subfolders" adds its present and future subfolders ("*"),
// "Obsolete Files" marks it as listed without actions ("?"), and checked files of a folder that
// is no item become single-file items ("<a|b>"). Folders are read when expanded; links are shown
// as items of their own and never followed. The result is "*" when one side is checked
// completely and the other side completely or not at all, else the items text.
#include <QDialog>
#include <array>
#include <string>

#include "settings/SyncProfileBase.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace zezivov {

class TFSelectItems : public QDialog {
  Q_OBJECT

 public:
  enum Side { kLeft = 0, kRight = 1 };
  enum Column { kNameColumn = 0, kAllSubfoldersColumn = 1, kObsoleteColumn = 2 };

  // profile: the editor's profile (base paths, and IncludeSubfolders for converting the older
  // ":" form of items); items: the items text being edited.
  TFSelectItems(const tSyncProfileBase& profile, const std::string& items, QWidget* parent);

  std::string leftPath() const { return basePath(kLeft); }
  std::string rightPath() const { return basePath(kRight); }
  std::string itemsText() const;

  QLineEdit* pathEdit(Side side) const { return sides_[side].edit; }
  QTreeWidget* tree(Side side) const { return sides_[side].tree; }
  // The entry of a folder or file given relative to the side's base folder ("" the base
  // folder itself, "docs/a.txt"), read from the disk as far as needed; null when absent.
  QTreeWidgetItem* entry(Side side, const std::string& relativePath);

 private:
  struct SideControls {
    QLineEdit* edit = nullptr;
    QTreeWidget* tree = nullptr;
  };

  QWidget* createSide(Side side, const char* caption, const char* folderTitle);
  std::string basePath(Side side) const;
  void pathEdited(Side side);
  void fillTree(Side side);
  void readFolder(QTreeWidgetItem* folder);
  QTreeWidgetItem* child(QTreeWidgetItem* folder, const std::string& name, bool create);
  void checkItems(Side side, const std::vector<tBaseFolderItem>& items);
  void entryChanged(QTreeWidgetItem* entry, int column);
  std::vector<std::string> sideItems(Side side) const;
  void collectItems(const QTreeWidgetItem* folder, std::vector<std::string>& items) const;
  bool sideComplete(Side side) const;

  std::array<SideControls, 2> sides_;
  bool changing_ = false;
};

}  // namespace zezivov
