#pragma once
// The profile trees of the editor list and the overview: entries grouped by the first word of
// their names, built apart from the tree and handed to it in one go, so that thousands of
// profiles cost one insertion rather than one per entry.
#include <QList>
#include <string>
#include <unordered_map>

class QTreeWidget;
class QTreeWidgetItem;

namespace zezivov {

// A profile entry's full name (bytes) in column 0; group entries have none.
inline constexpr int kProfileNameRole = Qt::UserRole;
// A top-level entry's caption as bytes (the group word, or the full name).
inline constexpr int kCaptionRole = Qt::UserRole + 1;

bool IsProfileEntry(const QTreeWidgetItem* entry);
// The full name of a profile entry, as bytes.
std::string EntryName(const QTreeWidgetItem* entry);
// The caption of a top-level entry, as bytes.
std::string EntryCaption(const QTreeWidgetItem* entry);

class GroupedEntries {
 public:
  GroupedEntries() = default;
  ~GroupedEntries();
  GroupedEntries(const GroupedEntries&) = delete;
  GroupedEntries& operator=(const GroupedEntries&) = delete;

  // Adds entry (its other columns set by the caller) for the profile called name: column 0
  // gets the rest of the name under the group of its first word, or the full name; the hint is
  // the full name either way.
  void add(const std::string& name, QTreeWidgetItem* entry);
  // A group holding a single profile is no group: the profile is listed with its full name.
  // Then the entries go into tree, after those it has.
  void moveInto(QTreeWidget* tree);

 private:
  QList<QTreeWidgetItem*> topLevel_;
  // The groups of this build by caption (only groups: a profile listed under its full name that
  // equals a group word is no group).
  std::unordered_map<std::string, QTreeWidgetItem*> groups_;
};

}  // namespace zezivov
