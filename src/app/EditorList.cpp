// The editor's list of stored profiles: built from the store, grouped by first word, and the
// loading of the entry a person selects.
#include <QLineEdit>
#include <QTreeWidget>

#include "app/EditorPage.h"
#include "host/ByteTexts.h"
#include "host/ProfileForm.h"
#include "settings/ProfileFields.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"

namespace zezivov {

namespace {

constexpr int kNameRole = Qt::UserRole;  // a profile entry's full name, as bytes
// Option strings this short are no profiles to list.
constexpr size_t kMaxUnlistedOptionLength = 1000;

QTreeWidgetItem* ProfileEntry(const std::string& name, const std::string& caption) {
  auto* entry = new QTreeWidgetItem;
  entry->setText(0, QString::fromStdString(caption));
  entry->setToolTip(0, QString::fromStdString(name));
  entry->setData(0, kNameRole, QByteArray::fromStdString(name));
  return entry;
}

bool IsProfileEntry(const QTreeWidgetItem* entry) { return entry->data(0, kNameRole).isValid(); }

}  // namespace

std::string EditorPage::NameOf(const QTreeWidgetItem* entry) {
  return entry->data(0, kNameRole).toByteArray().toStdString();
}

void EditorPage::rebuildProfileList(const std::string& selectName) {
  rebuilding_ = true;
  tvProfiles_->clear();
  EnumerateProfiles([&](const std::string& name, const std::string& options) {
    if (options.size() > kMaxUnlistedOptionLength) addProfileToList(name, selectName);
  });
  replaceSingleProfileGroups();
  tvProfiles_->expandAll();
  rebuilding_ = false;
  if (tvProfiles_->selectedItems().isEmpty() && tvProfiles_->topLevelItemCount() >= 2) {
    tvProfiles_->setCurrentItem(tvProfiles_->topLevelItem(0));
  }
  if (QTreeWidgetItem* selected = tvProfiles_->currentItem()) tvProfiles_->scrollToItem(selected);
}

void EditorPage::addProfileToList(const std::string& name, const std::string& selectName) {
  const ProfileGroupSplit split = SplitProfileGroup(name);
  QTreeWidgetItem* entry = ProfileEntry(name, split.grouped() ? split.rest : name);
  if (!split.grouped()) {
    tvProfiles_->addTopLevelItem(entry);
  } else {
    const QString caption = QString::fromStdString(split.group);
    QTreeWidgetItem* group = nullptr;
    for (int i = 0; i < tvProfiles_->topLevelItemCount() && group == nullptr; ++i) {
      QTreeWidgetItem* candidate = tvProfiles_->topLevelItem(i);
      if (candidate->text(0) == caption && candidate->childCount() > 0) group = candidate;
    }
    if (group == nullptr) {
      group = new QTreeWidgetItem({caption});
      tvProfiles_->addTopLevelItem(group);
    }
    group->addChild(entry);
  }
  if (name == selectName) tvProfiles_->setCurrentItem(entry);
}

// A group that holds a single profile is no group: the profile is listed with its full name.
void EditorPage::replaceSingleProfileGroups() {
  for (int i = 0; i < tvProfiles_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* group = tvProfiles_->topLevelItem(i);
    if (IsProfileEntry(group) || group->childCount() != 1) continue;
    const bool selected = group->child(0)->isSelected();
    const std::string name = NameOf(group->child(0));
    delete tvProfiles_->takeTopLevelItem(i);
    QTreeWidgetItem* entry = ProfileEntry(name, name);
    tvProfiles_->insertTopLevelItem(i, entry);
    if (selected) tvProfiles_->setCurrentItem(entry);
  }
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
