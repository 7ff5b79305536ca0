// The review menu's states for a selection.
#include "engine/decide/ReviewEditing.h"
#include "engine/SyncProfileRun.h"

namespace zezivov {

namespace {

// The four modes that have their own menu items; any other mode, such as a conflict, counts as
// Leave Alone.
bool IsOneOfTheFourActions(TCopyMode mode) {
  return mode == cmLeftToRight || mode == cmRightToLeft || mode == cmMove || mode == cmDelete;
}

bool ExistsSomewhere(const TFileListEntry& e) { return e.LeftExists || e.RightExists; }

// Drops the partner path's first character, e.g. "/sub/dir" gives "&Move to folder: sub/dir"; an
// empty path leaves nothing after the colon.
std::string MoveCaptionOf(const std::string& partnerPath) {
  return "&Move to folder: " + partnerPath.substr(partnerPath.empty() ? 0 : 1);
}

void OneRow(const TFileListEntry& e, ReviewMenuState& m) {
  m.title = e.Name;
  const bool exists = ExistsSomewhere(e);
  if (exists) {
    m.deleteNowCaption = "Delete &Now (" + e.Name + ")";
    m.renameNowCaption = "Rename Now (" + e.Name + ")";
    // Delete Now and Rename Now are offered only when the left side's folder flag is off.
    m.deleteNowEnabled = m.renameNowEnabled = !e.LeftIsFolder;
  } else {
    // An entry on neither side shows the deleted mark in place of the Delete Now caption.
    m.deleteNowCaption = kDeletedMark;
    m.renameNowCaption = "Rename Now";
  }
  m.toRightChecked = e.CopyMode == cmLeftToRight;
  m.toRightEnabled = e.LeftExists;
  m.toLeftChecked = e.CopyMode == cmRightToLeft;
  m.toLeftEnabled = e.RightExists;
  m.deleteLeftEnabled = m.renameLeftEnabled = e.LeftExists && !e.LeftIsFolder;
  m.deleteRightEnabled = m.renameRightEnabled = e.RightExists && !e.LeftIsFolder;
  m.moveChecked = e.CopyMode == cmMove;
  // Move is offered only when the entry has a partner path, and only then does the caption name
  // it.
  m.moveEnabled = !e.PartnerPath.empty();
  m.moveCaption = m.moveEnabled ? MoveCaptionOf(e.PartnerPath) : "&Move";
  m.deleteChecked = e.CopyMode == cmDelete;
  m.deleteEnabled = exists;
  // Leave Alone is checked exactly when none of the four action items is checked.
  m.leaveAloneChecked = !IsOneOfTheFourActions(e.CopyMode);
  m.leaveAloneEnabled = exists;
}

// Every item starts checked and enabled, and each row that disagrees clears it, so an item ends up
// checked only when all rows share that mode and enabled only when all rows allow it.
void SeveralRows(const ReviewEditor& editor, std::int32_t first, std::int32_t last,
                 ReviewMenuState& m) {
  const std::string items = std::to_string(last - first + 1) + " items";
  m.title = items;
  m.deleteNowCaption = "Delete &Now (" + items + ")";
  m.renameNowCaption = "Rename Now (" + items + ")";
  m.toRightChecked = m.toLeftChecked = m.deleteChecked = m.moveChecked = true;
  m.leaveAloneChecked = true;
  m.toRightEnabled = m.toLeftEnabled = m.moveEnabled = true;
  m.deleteNowEnabled = m.deleteLeftEnabled = m.deleteRightEnabled = true;
  m.renameNowEnabled = m.renameLeftEnabled = m.renameRightEnabled = true;
  // The caption names the first row's partner folder until a row with another partner switches it
  // to the generic caption.
  const std::string& firstPartner = editor.EntryOfRow(first).PartnerPath;
  m.moveCaption = MoveCaptionOf(firstPartner);
  bool anyExists = false;
  bool anyFolder = false;
  bool partnerMissing = false;
  for (std::int32_t row = first; row <= last; ++row) {
    const TFileListEntry& e = editor.EntryOfRow(row);
    if (e.PartnerPath != firstPartner) m.moveCaption = "&Move to other folders";
    if (e.PartnerPath.empty()) partnerMissing = true;
    m.toRightChecked = m.toRightChecked && e.CopyMode == cmLeftToRight;
    m.toLeftChecked = m.toLeftChecked && e.CopyMode == cmRightToLeft;
    m.moveChecked = m.moveChecked && e.CopyMode == cmMove;
    m.deleteChecked = m.deleteChecked && e.CopyMode == cmDelete;
    if (IsOneOfTheFourActions(e.CopyMode)) m.leaveAloneChecked = false;
    if (!e.LeftExists) m.toRightEnabled = m.deleteLeftEnabled = m.renameLeftEnabled = false;
    if (!e.RightExists) m.toLeftEnabled = m.deleteRightEnabled = m.renameRightEnabled = false;
    anyExists = anyExists || ExistsSomewhere(e);
    anyFolder = anyFolder || e.LeftIsFolder || e.RightIsFolder;
  }
  // One row without a partner disables Move for the whole selection and overrides any caption the
  // loop chose.
  if (partnerMissing) {
    m.moveEnabled = false;
    m.moveCaption = "&Move";
  }
  // The Now items are turned off only when no row exists on either side; one existing row keeps
  // them.
  if (!anyExists) {
    m.deleteNowCaption = "(all deleted)";
    m.renameNowCaption = "Rename Now";
    m.deleteNowEnabled = m.renameNowEnabled = false;
  }
  m.deleteEnabled = m.leaveAloneEnabled = anyExists;
  // Any folder on either side disables every Now item and every side delete or rename item,
  // whatever the existence checks above left.
  if (anyFolder) {
    m.deleteNowEnabled = m.deleteLeftEnabled = m.deleteRightEnabled = false;
    m.renameNowEnabled = m.renameLeftEnabled = m.renameRightEnabled = false;
  }
}

}  // namespace

// An invalid selection returns before any row item is enabled and keeps the previous title; a
// single row is described by its own entry, a range by the combined rules.
ReviewMenuState ReviewEditor::MenuState(std::int32_t first, std::int32_t last,
                                        const std::string& previousTitle) const {
  ReviewMenuState m;
  m.selectAllEnabled = RowCount() > 0;
  m.valid = ValidSelection(first, last);
  // Clear Selection needs more than one row, e.g. rows 3 to 5 but not 4 to 4.
  m.clearSelectionEnabled = m.valid && last > first;
  if (!m.valid) {
    m.title = previousTitle;
    return m;
  }
  m.rowItemsEnabled = true;
  if (first == last) {
    OneRow(EntryOfRow(first), m);
  } else {
    SeveralRows(*this, first, last, m);
  }
  return m;
}

}  // namespace zezivov
