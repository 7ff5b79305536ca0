/*
 * Builds profile tree items outside any tree and hands them over in one call. add files names that
 * SplitProfileGroup divides under one shared group item per group word, and all other names at top
 * level. moveInto turns each group with a single child back into a full-name entry, inserts the
 * top-level list and empties the builder. Items still held when the builder is destroyed are
 * deleted with it.
 */
#include "app/ProfileTree.h"

#include <QTreeWidget>

#include "settings/ProfileNames.h"

namespace zezivov {

namespace {

void SetCaption(QTreeWidgetItem* entry, const std::string& caption) {
  entry->setText(0, QString::fromStdString(caption));
  // The caption is kept as bytes beside the displayed text, so EntryCaption returns it unchanged.
  entry->setData(0, kCaptionRole, QByteArray::fromStdString(caption));
}

}  // namespace

bool IsProfileEntry(const QTreeWidgetItem* entry) {
  return entry->data(0, kProfileNameRole).isValid();
}

std::string EntryName(const QTreeWidgetItem* entry) {
  return entry->data(0, kProfileNameRole).toByteArray().toStdString();
}

std::string EntryCaption(const QTreeWidgetItem* entry) {
  return entry->data(0, kCaptionRole).toByteArray().toStdString();
}

GroupedEntries::~GroupedEntries() { qDeleteAll(topLevel_); }

void GroupedEntries::add(const std::string& name, QTreeWidgetItem* entry) {
  entry->setToolTip(0, QString::fromStdString(name));
  entry->setData(0, kProfileNameRole, QByteArray::fromStdString(name));
  const ProfileGroupSplit split = SplitProfileGroup(name);
  if (!split.grouped()) {
    SetCaption(entry, name);
    topLevel_.append(entry);
    return;
  }
  SetCaption(entry, split.rest);
  // operator[] inserts a null pointer for a new group word, so the check below creates each group
  // once and writes it back into the map.
  QTreeWidgetItem*& group = groups_[split.group];
  if (group == nullptr) {
    group = new QTreeWidgetItem;
    SetCaption(group, split.group);
    topLevel_.append(group);
  }
  group->addChild(entry);
}

void GroupedEntries::moveInto(QTreeWidget* tree) {
  for (QTreeWidgetItem*& top : topLevel_) {
    if (IsProfileEntry(top) || top->childCount() != 1) continue;
    QTreeWidgetItem* entry = top->takeChild(0);
    SetCaption(entry, EntryName(entry));
    // The child is taken out first, so deleting the group leaves the entry alive; it replaces the
    // group in the same slot and keeps its order.
    delete top;
    top = entry;
  }
  tree->addTopLevelItems(topLevel_);
  // The tree now owns the items, so clearing the list keeps the destructor from deleting them, and
  // clearing the map makes the next build start new groups.
  topLevel_.clear();
  groups_.clear();
}

}  // namespace zezivov
