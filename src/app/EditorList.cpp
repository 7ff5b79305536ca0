// The editor's list of stored profiles: built from the store, grouped by first word, and the
// loading of the entry a person selects.
#include <QLineEdit>
#include <QTreeWidget>

#include "app/EditorPage.h"
#include "app/ProfileTree.h"
#include "host/ByteTexts.h"
#include "host/ProfileForm.h"
#include "settings/ProfileStore.h"

namespace zezivov {

std::string EditorPage::NameOf(const QTreeWidgetItem* entry) { return EntryName(entry); }

void EditorPage::rebuildProfileList(const std::string& selectName) {
  // Inside the main window the pass that fills every list does it.
  if (listRebuilder_) {
    listRebuilder_(selectName);
    return;
  }
  fillProfileList(ListedProfiles(), selectName);
}

void EditorPage::fillProfileList(const StoredProfiles& stored, const std::string& selectName) {
  rebuilding_ = true;
  tvProfiles_->clear();
  GroupedEntries entries;
  QTreeWidgetItem* selected = nullptr;
  for (const auto& [name, options] : stored) {
    auto* entry = new QTreeWidgetItem;
    entries.add(name, entry);
    if (name == selectName) selected = entry;
  }
  entries.moveInto(tvProfiles_);
  tvProfiles_->expandAll();
  if (selected != nullptr) tvProfiles_->setCurrentItem(selected);
  rebuilding_ = false;
  if (tvProfiles_->selectedItems().isEmpty() && tvProfiles_->topLevelItemCount() >= 2) {
    tvProfiles_->setCurrentItem(tvProfiles_->topLevelItem(0));
  }
  if (QTreeWidgetItem* current = tvProfiles_->currentItem()) tvProfiles_->scrollToItem(current);
}

QTreeWidgetItem* EditorPage::entryOf(const std::string& name) const {
  for (QTreeWidgetItemIterator it(tvProfiles_); *it != nullptr; ++it) {
    if (IsProfileEntry(*it) && NameOf(*it) == name) return *it;
  }
  return nullptr;
}

void EditorPage::selectQuietly(QTreeWidgetItem* entry) {
  const bool old = rebuilding_;
  rebuilding_ = true;
  if (entry != nullptr) {
    tvProfiles_->setCurrentItem(entry);
  } else {
    tvProfiles_->clearSelection();
    tvProfiles_->setCurrentItem(nullptr);
  }
  rebuilding_ = old;
}

void EditorPage::selectionChanged() {
  if (rebuilding_) return;
  const QList<QTreeWidgetItem*> selected = tvProfiles_->selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* entry = selected.first();
  if (!IsProfileEntry(entry)) {
    // A group stands for its first profile.
    if (entry->childCount() > 0) tvProfiles_->setCurrentItem(entry->child(0));
    return;
  }
  const std::string name = NameOf(entry);
  offerToSave();
  // Saving may have rebuilt the list; the entry chosen is the one to load.
  selectQuietly(entryOf(name));
  loadProfile(name);
}

void EditorPage::showProfile(const std::string& name) {
  offerToSave();
  selectQuietly(entryOf(name));
  loadProfile(name);
}

void EditorPage::loadProfile(const std::string& name) {
  tSettingsProfile loaded(name);
  if (LoadProfile(loaded)) {
    base_ = loaded;
    form_->ShowInForm(base_);
  }
  savedOptions_ = profileFromPage().EncodeOptions();
  currentProfileName_ = name;
  ShowBytes(edProfileName_, name);
  itemsEdited_ = false;
}

}  // namespace zezivov
