/*
 * Shows each side's base folder as a check tree whose entries keep their path, name and kind in
 * data roles as bytes, so names that are not valid text keep their exact bytes. The constructor
 * parses the items text into per-side tBaseFolderItem lists, and checkItems marks them, reading
 * folders from the disk as far as needed. entryChanged keeps the three check columns consistent
 * and unchecks entries that cannot be stored. itemsText walks the checks back through collectItems
 * into a text. changing_ is set around every edit made by the code, so that the itemChanged
 * signals from those edits do not run entryChanged.
 */
#include "host/ItemSelectionDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Path.h"
#include "base/Text.h"
#include "engine/QuestionRoutines.h"
#include "host/ByteTexts.h"
#include "platform/FolderListing.h"
#include "settings/BaseFolderItems.h"
#include "settings/SettingsProfile.h"

namespace zezivov {

namespace {

constexpr int kPathRole = Qt::UserRole;      // the entry's full path, as bytes
constexpr int kNameRole = Qt::UserRole + 1;  // its name, as bytes
constexpr int kKindRole = Qt::UserRole + 2;  // EntryKind
constexpr int kReadRole = Qt::UserRole + 3;  // a folder whose listing was read

enum EntryKind { kFolder, kFile, kLink };

// Reads a byte role back as a std::string; missing data gives "".
std::string Bytes(const QTreeWidgetItem* entry, int role) {
  return entry->data(0, role).toByteArray().toStdString();
}
EntryKind KindOf(const QTreeWidgetItem* entry) {
  return static_cast<EntryKind>(entry->data(0, kKindRole).toInt());
}
bool IsFolder(const QTreeWidgetItem* entry) { return KindOf(entry) == kFolder; }
bool Checked(const QTreeWidgetItem* entry, int column) {
  return entry->checkState(column) == Qt::Checked;
}

// The shown text is separate from the stored path and name. Only folders get the two mark columns
// and an expand indicator before any reading, so every folder looks expandable until readFolder
// finds it empty.
QTreeWidgetItem* NewEntry(const std::string& path, const std::string& name, EntryKind kind,
                          const QString& shown) {
  auto* entry = new QTreeWidgetItem;
  entry->setText(0, shown);
  entry->setData(0, kPathRole, QByteArray::fromStdString(path));
  entry->setData(0, kNameRole, QByteArray::fromStdString(name));
  entry->setData(0, kKindRole, kind);
  entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  entry->setCheckState(TFSelectItems::kNameColumn, Qt::Unchecked);
  if (kind == kFolder) {
    entry->setCheckState(TFSelectItems::kAllSubfoldersColumn, Qt::Unchecked);
    entry->setCheckState(TFSelectItems::kObsoleteColumn, Qt::Unchecked);
    entry->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
  if (kind == kLink) entry->setToolTip(0, "a link: copied as a link, never followed");
  return entry;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // A root folder gives "/a" instead of "//a"; any other folder has its trailing delimiters
  // stripped before "/" + name is added.
  return StripTrailingDelims(folder, true) == "/" ? "/" + name
                                                 : StripTrailingDelims(folder) + "/" + name;
}

// "|a|b|" -> {"a", "b"}.
std::vector<std::string> FileNames(const std::string& fileList) {
  std::vector<std::string> names;
  for (const std::string& name : SplitText(fileList, '|')) {
    // The empty pieces left by the leading and trailing "|" are dropped.
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

}  // namespace

TFSelectItems::TFSelectItems(const tSyncProfileBase& profile, const std::string& items,
                             QWidget* parent)
    : QDialog(parent) {
  setObjectName("FSelectItems");
  setWindowTitle("Select Items To Synchronize");
  auto* layout = new QVBoxLayout(this);
  auto* sides = new QHBoxLayout;
  sides->addWidget(
      createSide(kLeft, "&Left:", "Please choose base folder for the left hand side:"));
  sides->addWidget(
      createSide(kRight, "&Right:", "Please choose base folder for the right hand side:"));
  layout->addLayout(sides);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(900, 560);

  // The paths are trimmed and cleaned before showing, as basePath does on reading.
  ShowBytes(sides_[kLeft].edit, CleanPath(TrimBlanks(profile.LeftPath)));
  ShowBytes(sides_[kRight].edit, CleanPath(TrimBlanks(profile.RightPath)));
  // The trees are filled before checkItems, which starts from each tree's first top-level entry.
  fillTree(kLeft);
  fillTree(kRight);
  std::string text = items;
  // The older ":" form is converted as it is opened.
  if (!text.empty() && text[0] == ':') {
    tSettingsProfile older;
    // Only the tProfileSettings part of the temporary profile is assigned from profile; the older
    // text replaces its BaseFolderItems for the conversion.
    static_cast<tProfileSettings&>(older) = profile;
    older.BaseFolderItems = text;
    text = ConvertOlderBaseFolderItemsText(older);
  }
  std::vector<tBaseFolderItem> left, right;
  bool all = false;
  ParseItemsText(text, false, "", "", left, right, all);
  // The complete form checks both roots with All Subfolders before any single items are marked.
  if (all) {
    for (Side side : {kLeft, kRight}) {
      QTreeWidgetItem* root = sides_[side].tree->topLevelItem(0);
      root->setCheckState(kNameColumn, Qt::Checked);
      root->setCheckState(kAllSubfoldersColumn, Qt::Checked);
    }
  }
  checkItems(kLeft, left);
  checkItems(kRight, right);
}

QWidget* TFSelectItems::createSide(Side side, const char* caption, const char* folderTitle) {
  auto* area = new QWidget(this);
  auto* grid = new QGridLayout(area);
  auto* label = new QLabel(caption, area);
  SideControls& controls = sides_[side];
  controls.edit = new QLineEdit(area);
  controls.edit->setObjectName(side == kLeft ? "edLeftBase" : "edRightBase");
  label->setBuddy(controls.edit);
  auto* button = new QPushButton("...", area);
  controls.tree = new QTreeWidget(area);
  controls.tree->setObjectName(side == kLeft ? "tvLeftItems" : "tvRightItems");
  controls.tree->setHeaderLabels({"Folder or File", "All Subfolders", "\"Obsolete Files\" Folder"});
  controls.tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  grid->addWidget(label, 0, 0);
  grid->addWidget(controls.edit, 0, 1);
  grid->addWidget(button, 0, 2);
  grid->addWidget(controls.tree, 1, 0, 1, 3);
  // editingFinished also fires when the edit loses focus; pathEdited returns early when the
  // cleaned path is unchanged.
  connect(controls.edit, &QLineEdit::editingFinished, this, [this, side] { pathEdited(side); });
  connect(button, &QPushButton::clicked, this, [this, side, folderTitle] {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, folderTitle, sides_[side].edit->text());
    // An empty answer, a cancel, leaves the path as it was.
    if (chosen.isEmpty()) return;
    sides_[side].edit->setText(chosen);
    pathEdited(side);
  });
  connect(controls.tree, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* entry) { readFolder(entry); });
  connect(controls.tree, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* entry, int column) { entryChanged(entry, column); });
  return area;
}

std::string TFSelectItems::basePath(Side side) const {
  return CleanPath(TrimBlanks(ReadBytes(sides_[side].edit)));
}

// A changed base path reads its tree again; the items that still lie below it stay checked.
void TFSelectItems::pathEdited(Side side) {
  const std::string path = basePath(side);
  // An unchanged path keeps the tree and its checks.
  if (sides_[side].tree->topLevelItemCount() > 0 &&
      Bytes(sides_[side].tree->topLevelItem(0), kPathRole) == path) {
    return;
  }
  std::vector<tBaseFolderItem> left, right;
  bool all = false;
  // The side's current checks are composed into a text as left items and parsed back, so
  // checkItems can apply them again under the new base; items no longer below it become top-level
  // entries of their own.
  ParseItemsText(ComposeBaseFolderItems(sideItems(side), {}), false, "", "", left, right, all);
  // The cleaned path is shown before fillTree, which reads it from the edit.
  ShowBytes(sides_[side].edit, path);
  fillTree(side);
  checkItems(side, left);
}

void TFSelectItems::fillTree(Side side) {
  // Guards the itemChanged signals from clearing and adding the new root.
  changing_ = true;
  QTreeWidget* tree = sides_[side].tree;
  tree->clear();
  const std::string base = basePath(side);
  tree->addTopLevelItem(NewEntry(base, "", kFolder, QString::fromStdString(base)));
  changing_ = false;
}

void TFSelectItems::readFolder(QTreeWidgetItem* folder) {
  // Each folder is listed at most once; files and links return at once.
  if (!IsFolder(folder) || folder->data(0, kReadRole).toBool()) return;
  changing_ = true;
  folder->setData(0, kReadRole, true);
  const std::string path = Bytes(folder, kPathRole);
  std::vector<platform::FolderItem> found;
  // The base folder may be given as a link; nothing below it is followed.
  const platform::FinalLink finalLink =
      folder->parent() == nullptr ? platform::FinalLink::kFollow : platform::FinalLink::kRefuse;
  // When the listing fails, the folder stays marked as read and shows no children from the disk.
  if (platform::ListFolder(path, found, finalLink) == platform::kOk) {
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const platform::FolderItem& item : found) {
      // Special items are skipped, and names already present, such as entries checkItems added for
      // items the disk no longer shows, are not added twice.
      if (item.info.IsSpecial() || child(folder, item.name, false) != nullptr) continue;
      const EntryKind kind = item.info.IsFolder() ? kFolder : item.info.IsLink() ? kLink : kFile;
      folder->addChild(NewEntry(JoinPath(path, item.name), item.name, kind,
                                QString::fromStdString(item.name)));
    }
  }
  // An empty folder drops the indicator that NewEntry gave it.
  if (folder->childCount() == 0) {
    folder->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
  }
  changing_ = false;
}

// The child of that name; with create, one that the disk did not show is added (an item of the
// text whose folder or file is gone stays an item).
QTreeWidgetItem* TFSelectItems::child(QTreeWidgetItem* folder, const std::string& name,
                                      bool create) {
  // Names are compared byte for byte, without folding case.
  for (int i = 0; i < folder->childCount(); ++i) {
    if (Bytes(folder->child(i), kNameRole) == name) return folder->child(i);
  }
  if (!create) return nullptr;
  // Entries created here are folders, since checkItems creates them only as steps of a path.
  auto* added = NewEntry(JoinPath(Bytes(folder, kPathRole), name), name, kFolder,
                         QString::fromStdString(name));
  folder->addChild(added);
  return added;
}

QTreeWidgetItem* TFSelectItems::entry(Side side, const std::string& relativePath) {
  QTreeWidgetItem* current = sides_[side].tree->topLevelItem(0);
  // Empty pieces from "" or a doubled "/" are skipped, so "" answers the root. For example,
  // "docs/a.txt" reads the root, finds docs, reads docs and finds a.txt.
  for (const std::string& name : SplitText(relativePath, '/')) {
    if (current == nullptr) return nullptr;
    if (name.empty()) continue;
    readFolder(current);
    current = child(current, name, false);
  }
  return current;
}

void TFSelectItems::checkItems(Side side, const std::vector<tBaseFolderItem>& items) {
  changing_ = true;
  QTreeWidget* tree = sides_[side].tree;
  // The base loses its server part and trailing delimiters, so its length is the prefix cut from
  // the item paths below.
  const std::string base = StripTrailingDelims(StripServerPart(basePath(side)), true);
  for (const tBaseFolderItem& item : items) {
    const std::string path = StripTrailingDelims(item.Text, true);
    QTreeWidgetItem* folder = nullptr;
    // The test is case-folded. For example, base "/home/u" and item "/Home/U/docs" give
    // path.substr(7) = "/docs", whose pieces are "" (skipped) and "docs".
    if (!base.empty() && IsPathAtOrBelow(FoldCase(path), FoldCase(base))) {
      folder = tree->topLevelItem(0);
      for (const std::string& name : SplitText(path.substr(base.size()), '/')) {
        if (name.empty()) continue;
        readFolder(folder);
        // With create, a path step the disk does not show still gets an entry, so the item keeps
        // its check.
        folder = child(folder, name, true);
      }
    } else {
      // An item outside the base folder keeps its own entry.
      folder = NewEntry(path, path, kFolder, QString::fromStdString(path));
      // Marked as read so that expanding it does not list the disk.
      folder->setData(0, kReadRole, true);
      tree->addTopLevelItem(folder);
    }
    // With no file list, the folder itself is the item, with its two marks.
    if (item.FileList.empty()) {
      folder->setCheckState(kNameColumn, Qt::Checked);
      if (item.AllSubfolders) folder->setCheckState(kAllSubfoldersColumn, Qt::Checked);
      if (item.Obsolete) folder->setCheckState(kObsoleteColumn, Qt::Checked);
      continue;
    }
    // The folder is read first so that existing file entries are reused; files the disk does not
    // show are added as file entries.
    readFolder(folder);
    for (const std::string& name : FileNames(item.FileList)) {
      QTreeWidgetItem* file = child(folder, name, false);
      if (file == nullptr) {
        file = NewEntry(JoinPath(Bytes(folder, kPathRole), name), name, kFile,
                        QString::fromStdString(name));
        folder->addChild(file);
      }
      file->setCheckState(kNameColumn, Qt::Checked);
    }
  }
  changing_ = false;
}

void TFSelectItems::entryChanged(QTreeWidgetItem* entry, int column) {
  // Skips changes made by the code itself, including the setCheckState calls that follow.
  if (changing_) return;
  changing_ = true;
  const bool folder = IsFolder(entry);
  // Ticking a mark on a folder whose name is unchecked also checks the name.
  if (folder && column != kNameColumn && Checked(entry, column)) {
    entry->setCheckState(kNameColumn, Qt::Checked);  // a mark makes the folder an item
  }
  // Unchecking a folder's name clears both of its marks.
  if (folder && column == kNameColumn && !Checked(entry, kNameColumn)) {
    entry->setCheckState(kAllSubfoldersColumn, Qt::Unchecked);
    entry->setCheckState(kObsoleteColumn, Qt::Unchecked);
  }
  if (Checked(entry, kNameColumn)) {
    // A folder is judged by its full path, a file by its parent folder's path and its name.
    const std::string reason =
        folder ? UnstorableItemReason(Bytes(entry, kPathRole))
               : UnstorableItemReason(Bytes(entry->parent(), kPathRole), Bytes(entry, kNameRole));
    if (!reason.empty()) {
      entry->setCheckState(kNameColumn, Qt::Unchecked);
      if (folder) {
        entry->setCheckState(kAllSubfoldersColumn, Qt::Unchecked);
        entry->setCheckState(kObsoleteColumn, Qt::Unchecked);
      }
      // The guard is cleared before ShowWarning, so it is not held while the warning is shown.
      changing_ = false;
      ShowWarning("\"" + Bytes(entry, kPathRole) + "\" cannot be selected: " + reason + ".");
      return;
    }
  }
  changing_ = false;
}

std::vector<std::string> TFSelectItems::sideItems(Side side) const {
  std::vector<std::string> items;
  const QTreeWidget* tree = sides_[side].tree;
  // Every top-level entry is walked: the base root and any outside items that checkItems added.
  for (int i = 0; i < tree->topLevelItemCount(); ++i) collectItems(tree->topLevelItem(i), items);
  return items;
}

void TFSelectItems::collectItems(const QTreeWidgetItem* folder,
                                 std::vector<std::string>& items) const {
  const std::string path = Bytes(folder, kPathRole);
  if (Checked(folder, kNameColumn)) {
    const bool all = Checked(folder, kAllSubfoldersColumn);
    items.push_back(ComposeItem(path, all, Checked(folder, kObsoleteColumn)));
    if (all) return;  // everything below is part of it
  } else {
    std::vector<std::string> files;
    for (int i = 0; i < folder->childCount(); ++i) {
      const QTreeWidgetItem* entry = folder->child(i);
      if (!IsFolder(entry) && Checked(entry, kNameColumn)) files.push_back(Bytes(entry, kNameRole));
    }
    if (!files.empty()) items.push_back(ComposeItem(path, false, false, files));
  }
  // Subfolders are walked even below a checked folder without All Subfolders, since they can be
  // items of their own.
  for (int i = 0; i < folder->childCount(); ++i) {
    if (IsFolder(folder->child(i))) collectItems(folder->child(i), items);
  }
}

bool TFSelectItems::sideComplete(Side side) const {
  // Complete means the root is checked with All Subfolders and without the obsolete mark.
  const QTreeWidgetItem* root = sides_[side].tree->topLevelItem(0);
  return root != nullptr && Checked(root, kNameColumn) && Checked(root, kAllSubfoldersColumn) &&
         !Checked(root, kObsoleteColumn);
}

std::string TFSelectItems::itemsText() const {
  const std::vector<std::string> left = sideItems(kLeft);
  const std::vector<std::string> right = sideItems(kRight);
  const bool leftComplete = sideComplete(kLeft);
  const bool rightComplete = sideComplete(kRight);
  // For example, a complete left side and no right items answer "*"; a complete left side and one
  // checked right folder answer the composed text.
  if ((leftComplete && (rightComplete || right.empty())) ||
      (rightComplete && left.empty())) {
    return "*";
  }
  return ComposeBaseFolderItems(left, right);
}

}  // namespace zezivov
