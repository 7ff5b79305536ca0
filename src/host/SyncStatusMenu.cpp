// The review window's menu: its items and keys, their states for the selection, and what they do.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>

#include "engine/SyncProfileRun.h"
#include "host/ByteTexts.h"
#include "host/HelpContexts.h"
#include "host/ReviewModel.h"
#include "host/SyncStatusForm.h"

namespace zezivov {

namespace {

// A caption whose first "&" marks its key and whose other "&"s (in a file name) show as such.
QString WithoutMnemonicsExceptFirst(const std::string& caption) {
  // With no "&" the whole caption goes through WithoutMnemonics; otherwise everything up to and
  // including the first "&" is kept raw, so Qt still reads the letter after it as the key. For
  // example, "&Move to a&b" becomes "&" followed by WithoutMnemonics("Move to a&b").
  const size_t mark = caption.find('&');
  if (mark == std::string::npos) return WithoutMnemonics(caption);
  return QString::fromStdString(caption.substr(0, mark + 1)) +
         WithoutMnemonics(caption.substr(mark + 1));
}

}  // namespace

// Items appear in the menu in the order of these calls. The object name is what action() later
// uses to find the item.
QAction* TFSyncStatus::addMenuAction(const char* name, const char* caption, QKeySequence key,
                                     void (TFSyncStatus::*handler)()) {
  QAction* action = PopupMenu1_->addAction(caption);
  action->setObjectName(name);
  // An empty QKeySequence, as passed for the move, delete and file items, leaves the action in the
  // menu only, so it can be reached only while the menu is open.
  if (!key.isEmpty()) {
    // The shortcut fires while any widget of the review window has the focus, the grid included,
    // not just the menu.
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // The keys work with the menu closed: the window holds the action too.
    addAction(action);
  }
  // The handler is called through a member pointer. A key press does not pass through openMenu, so
  // the first updateMenuStates is what makes the handler's menuState_ checks match the current
  // selection.
  connect(action, &QAction::triggered, this, [this, handler] {
    // Keys act on the states of the selection now, and every action leaves fresh states.
    updateMenuStates();
    (this->*handler)();
    updateMenuStates();
  });
  return action;
}

// The title item is first and disabled, and its text stays empty until updateMenuStates fills it
// from the editor's state.
void TFSyncStatus::createMenu() {
  PopupMenu1_ = new QMenu(this);
  PopupMenu1_->setObjectName("PopupMenu1");
  title_ = PopupMenu1_->addAction("");
  title_->setObjectName("miTitle");
  title_->setEnabled(false);
  PopupMenu1_->addSeparator();
  addMenuAction("miSelectAll", "Select All", QKeySequence(Qt::CTRL | Qt::Key_A),
                &TFSyncStatus::selectAll);
  addMenuAction("miClearSelection", "&Clear Selection", QKeySequence(Qt::Key_F2),
                &TFSyncStatus::clearSelection);
  addMenuAction("miSelectFolder", "&Select All Files In This Folder", QKeySequence(Qt::Key_F3),
                &TFSyncStatus::selectFolderFiles);
  addMenuAction("miSelectSubtree", "Select All Items In This Sub&tree", QKeySequence(Qt::Key_F4),
                &TFSyncStatus::selectSubtree);
  PopupMenu1_->addSeparator();
  addMenuAction("miRemove", "Remo&ve From List", QKeySequence(Qt::Key_F5),
                &TFSyncStatus::removeFromList);
  addMenuAction("miRemoveExtension", "Remove From List All Files With This Extension...",
                QKeySequence(Qt::CTRL | Qt::Key_F5), &TFSyncStatus::removeExtensions);
  PopupMenu1_->addSeparator();
  addMenuAction("miRevert", "Revert to De&fault Action", QKeySequence(Qt::Key_F6),
                &TFSyncStatus::revertToDefault);
  addMenuAction("miLeaveAlone", "Leave &Alone", QKeySequence(Qt::Key_F7),
                &TFSyncStatus::leaveAlone);
  addMenuAction("miRightToLeft", "Copy Right to &Left", QKeySequence(Qt::Key_F8),
                &TFSyncStatus::copyRightToLeft);
  addMenuAction("miLeftToRight", "Copy Left to &Right", QKeySequence(Qt::Key_F9),
                &TFSyncStatus::copyLeftToRight);
  addMenuAction("miMove", "&Move to Folder", {}, &TFSyncStatus::moveToFolder);
  addMenuAction("miDelete", "&Delete", {}, &TFSyncStatus::deleteAction);
  PopupMenu1_->addSeparator();
  addMenuAction("miDeleteNow", "Delete &Now (1 file)", {}, &TFSyncStatus::deleteNow);
  addMenuAction("miDeleteLeft", "D&elete Now From Left Side Only", {},
                &TFSyncStatus::deleteNowLeft);
  addMenuAction("miDeleteRight", "Delete No&w From Right Side Only", {},
                &TFSyncStatus::deleteNowRight);
  addMenuAction("miRenameNow", "Rename Now (1 file)", {}, &TFSyncStatus::renameNow);
  addMenuAction("miRenameLeft", "Rename Now On Left Side Only", {}, &TFSyncStatus::renameNowLeft);
  addMenuAction("miRenameRight", "Rename Now On Right Side Only", {},
                &TFSyncStatus::renameNowRight);
  PopupMenu1_->addSeparator();
  // The "\tF1" only shows the key in the text: no shortcut is set for Help here, and
  // updateMenuStates never touches this item.
  QAction* help = PopupMenu1_->addAction("Help\tF1");
  help->setObjectName("miHelp");
  connect(help, &QAction::triggered, this, &TFSyncStatus::showMenuHelp);
  // This must come after the items are added, because action() looks them up by name and would
  // return null before they exist.
  for (const char* name : {"miLeaveAlone", "miRightToLeft", "miLeftToRight", "miMove", "miDelete"}) {
    action(name)->setCheckable(true);
  }
  // F10 opens the menu at the top-right corner of btMenu_, converted to screen coordinates.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this,
          [this] { openMenu(btMenu_->mapToGlobal(QPoint(btMenu_->width(), 0))); });
  // Shown, the items show their states; closed, every key reaches its handler, which looks at
  // the states itself.
  connect(PopupMenu1_, &QMenu::aboutToHide, this, [this] {
    // Qt does not fire the shortcut of a disabled QAction, so every item except the title is
    // enabled again on close. The handlers then guard themselves with the menuState_ flags.
    for (QAction* a : PopupMenu1_->actions()) {
      if (a != title_) a->setEnabled(true);
    }
  });
}

// findChild searches the menu's children by object name and returns null for a name not created in
// createMenu. The callers here use the result without checking it.
QAction* TFSyncStatus::action(const char* objectName) const {
  return PopupMenu1_->findChild<QAction*>(objectName);
}

void TFSyncStatus::updateMenuStates() {
  const auto [first, last] = selectedRows();
  // The previous title is handed back to MenuState together with the 1-based selection.
  menuState_ = editor_->MenuState(first, last, menuState_.title);
  const ReviewMenuState& m = menuState_;
  title_->setText(WithoutMnemonics(m.title));
  // The caption defaults to a null QString, so items given no caption keep their text. An empty
  // but non-null caption would still replace the text.
  auto set = [this](const char* name, bool enabled, const QString& caption = {}) {
    QAction* a = action(name);
    a->setEnabled(enabled);
    if (!caption.isNull()) a->setText(caption);
  };
  auto check = [this](const char* name, bool checked) { action(name)->setChecked(checked); };
  set("miSelectAll", m.selectAllEnabled);
  set("miClearSelection", m.clearSelectionEnabled);
  // These five items share one flag, rowItemsEnabled.
  for (const char* name : {"miSelectFolder", "miSelectSubtree", "miRemove", "miRemoveExtension",
                           "miRevert"}) {
    set(name, m.rowItemsEnabled);
  }
  set("miLeaveAlone", m.leaveAloneEnabled);
  check("miLeaveAlone", m.leaveAloneChecked);
  set("miRightToLeft", m.toLeftEnabled);
  check("miRightToLeft", m.toLeftChecked);
  set("miLeftToRight", m.toRightEnabled);
  check("miLeftToRight", m.toRightChecked);
  set("miMove", m.moveEnabled, WithoutMnemonicsExceptFirst(m.moveCaption));
  check("miMove", m.moveChecked);
  set("miDelete", m.deleteEnabled);
  check("miDelete", m.deleteChecked);
  set("miDeleteNow", m.deleteNowEnabled, WithoutMnemonicsExceptFirst(m.deleteNowCaption));
  set("miDeleteLeft", m.deleteLeftEnabled);
  set("miDeleteRight", m.deleteRightEnabled);
  set("miRenameNow", m.renameNowEnabled, WithoutMnemonics(m.renameNowCaption));
  set("miRenameLeft", m.renameLeftEnabled);
  set("miRenameRight", m.renameRightEnabled);
}

// The states are refreshed just before popup so the open menu shows them. aboutToHide enables the
// items again afterwards.
void TFSyncStatus::openMenu(QPoint where) {
  updateMenuStates();
  PopupMenu1_->popup(where);
}

void TFSyncStatus::rowsChanged() {
  // The model takes 0-based rows, while the selection is 1-based. With zero rows, max keeps the
  // range at 0..0 instead of 0..-1.
  model_->rowsChanged(0, std::max(0, editor_->RowCount() - 1));
  Grid_->viewport()->update();
  showCounters();
}

void TFSyncStatus::selectAll() {
  // The range is 1-based and inclusive: with 40 rows this selects 1..40.
  if (menuState_.selectAllEnabled) selectRows(1, editor_->RowCount());
}

void TFSyncStatus::clearSelection() {
  if (!menuState_.clearSelectionEnabled) return;
  // The selection shrinks to its first row: rows 5..9 become 5..5.
  const int first = selectedRows().first;
  selectRows(first, first);
}

void TFSyncStatus::selectFolderFiles() {
  if (!menuState_.rowItemsEnabled) return;
  const auto [first, last] = editor_->FolderFilesRange(selectedRows().first);
  selectRows(first, last);
}

void TFSyncStatus::selectSubtree() {
  if (!menuState_.rowItemsEnabled) return;
  const auto [first, last] = editor_->SubtreeRange(selectedRows().first);
  selectRows(first, last);
}

void TFSyncStatus::removeFromList() {
  if (!menuState_.rowItemsEnabled) return;
  const auto [first, last] = selectedRows();
  // The scroll position is saved because model_->reset() leaves the view at its reset position.
  // Restoring it keeps the list where the user was looking.
  const int scroll = Grid_->verticalScrollBar()->value();
  editor_->RemoveRows(first, last);
  model_->reset();
  Grid_->verticalScrollBar()->setValue(scroll);
  // After the removal, row number first holds the row that followed the removed block.
  selectRows(first, first);
  showCounters();
}

void TFSyncStatus::removeExtensions() {
  if (!menuState_.rowItemsEnabled) return;
  const auto [first, last] = selectedRows();
  // The grid is hidden while the editor drops the rows under the model and until the reset, so it
  // is not drawn in between.
  Grid_->hide();
  editor_->RemoveExtensions(first, last);
  model_->reset();
  Grid_->show();
  selectRows(first, first);
  showCounters();
}

void TFSyncStatus::setAction(TCopyMode mode, bool enabled, bool checked) {
  // A disabled item, or one whose action is already checked, does nothing: pressing F8 on rows
  // already planned right to left changes nothing.
  if (!enabled || checked) return;
  const auto [first, last] = selectedRows();
  editor_->SetAction(first, last, mode);
  rowsChanged();
}

void TFSyncStatus::revertToDefault() {
  if (!menuState_.rowItemsEnabled) return;
  const auto [first, last] = selectedRows();
  editor_->RevertToDefault(first, last);
  rowsChanged();
}

void TFSyncStatus::leaveAlone() {
  setAction(cmUndetermined, menuState_.leaveAloneEnabled, menuState_.leaveAloneChecked);
}
void TFSyncStatus::copyRightToLeft() {
  setAction(cmRightToLeft, menuState_.toLeftEnabled, menuState_.toLeftChecked);
}
void TFSyncStatus::copyLeftToRight() {
  setAction(cmLeftToRight, menuState_.toRightEnabled, menuState_.toRightChecked);
}
void TFSyncStatus::moveToFolder() {
  setAction(cmMove, menuState_.moveEnabled, menuState_.moveChecked);
}

void TFSyncStatus::deleteAction() {
  // The guard is checked here, so setAction is called with enabled true and checked false and does
  // not repeat the check.
  if (!menuState_.deleteEnabled || menuState_.deleteChecked) return;
  setAction(cmDelete, true, false);
  // If the delete box is already enabled, the filter state is left as it is.
  if (cbFilesToDelete_->isEnabled()) return;
  // Deletions planned by hand are shown, without building the list again.
  cbFilesToDelete_->setEnabled(true);
  lbDelete_->setEnabled(true);
  // changingDeleteBox_ is true only while this code sets the box. The profile filter is set to
  // kGrayed to match the partially checked box.
  changingDeleteBox_ = true;
  cbFilesToDelete_->setCheckState(Qt::PartiallyChecked);
  profile_.Filters.toDelete = DeleteBoxState::kGrayed;
  changingDeleteBox_ = false;
}

void TFSyncStatus::fileAction(int (ReviewEditor::*act)(std::int32_t, std::int32_t, ReviewSides),
                              ReviewSides sides, bool enabled) {
  if (!enabled) return;
  const auto [first, last] = selectedRows();
  ((*editor_).*act)(first, last, sides);
  rowsChanged();
}

void TFSyncStatus::deleteNow() {
  // Both sides, left only and right only use the same DeleteNow member and differ only in
  // ReviewSides and the enabling flag; the rename trio below works the same way.
  fileAction(&ReviewEditor::DeleteNow, ReviewSides::kBoth, menuState_.deleteNowEnabled);
}
void TFSyncStatus::deleteNowLeft() {
  fileAction(&ReviewEditor::DeleteNow, ReviewSides::kLeft, menuState_.deleteLeftEnabled);
}
void TFSyncStatus::deleteNowRight() {
  fileAction(&ReviewEditor::DeleteNow, ReviewSides::kRight, menuState_.deleteRightEnabled);
}
void TFSyncStatus::renameNow() {
  fileAction(&ReviewEditor::RenameNow, ReviewSides::kBoth, menuState_.renameNowEnabled);
}
void TFSyncStatus::renameNowLeft() {
  fileAction(&ReviewEditor::RenameNow, ReviewSides::kLeft, menuState_.renameLeftEnabled);
}
void TFSyncStatus::renameNowRight() {
  fileAction(&ReviewEditor::RenameNow, ReviewSides::kRight, menuState_.renameRightEnabled);
}

void TFSyncStatus::showMenuHelp() { ShowHelp(kReviewMenuHelp); }

}  // namespace zezivov
