#pragma once
// The "Profile Overview" page: every stored profile in a check tree grouped like the editor
// list, from which several profiles are run or scheduled in one go. It keeps which groups are
// collapsed and which profiles are checked across program starts, as texts of byte names each
// enclosed in the byte 0xFF (a byte UTF-8 never holds).
#include <QWidget>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/ProfileTree.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zezivov {

inline constexpr const char* kSelectProfileToEditText =
    "Please select a profile to edit. This is done by clicking on the profile name (not the "
    "checkbox).";
inline constexpr const char* kPlaceCheckmarksText =
    "Please place checkmarks next to those profiles that you want to schedule.";

// The overview's columns.
enum OverviewColumn { kOverviewNameColumn = 0, kOverviewScheduledColumn, kOverviewInfoColumn };

// The names enclosed in 0xFF in text, in order. Only what lies wholly within the first limit
// bytes counts (0: all).
std::vector<std::string> EnclosedNames(const std::string& text, std::size_t limit = 0);
// The names, each enclosed in 0xFF.
std::string EncloseNames(const std::vector<std::string>& names);

class OverviewPage : public QWidget {
  Q_OBJECT

 public:
  explicit OverviewPage(QWidget* parent = nullptr);
  ~OverviewPage() override;

  // The pass over the stored profiles: begin keeps the state of the entries shown (when there
  // are any) and empties the tree; add adds one profile; end groups, restores the state and
  // shows the tree again.
  void beginFill();
  void addProfile(const std::string& name, bool scheduled, const std::string& leftPath,
                  const std::string& rightPath);
  void endFill();

  // The state texts as read at start ("CurrentMultCollapsedList", "CurrentMultChecks").
  void setStoredState(const std::string& collapsedGroups, const std::string& checkedProfiles);
  // The state texts to store: those of the entries shown, or, when the overview was never
  // filled (or is empty), the texts it was given.
  std::string collapsedGroupsText();
  std::string checkedProfilesText();

  // The profile entries from top to bottom, with their check marks.
  std::vector<std::pair<std::string, bool>> profileChecks() const;
  std::vector<std::string> checkedNames() const;
  // The selected entry's profile; none when nothing or a group is selected.
  std::optional<std::string> selectedName() const;
  void selectProfile(const std::string& name);
  bool runUnattended() const;
  // "&Edit Profile" and "&Schedule"; off while the INI file is read-only.
  void setEditingEnabled(bool enabled);
  // Top-level entries shown.
  int entryCount() const;

  QTreeWidget* tree() const { return tvOverview_; }
  QPushButton* button(const char* objectName) const;
  QCheckBox* unattendedBox() const { return cbRunUnattended_; }
  // The entry of the profile called name, or null.
  QTreeWidgetItem* entryOf(const std::string& name) const;

 signals:
  void runClicked();
  void scheduleClicked();
  void editClicked();

 private:
  void keepState();
  void restoreState();
  void setAllChecks(bool checked);

  QTreeWidget* tvOverview_ = nullptr;
  QCheckBox* cbRunUnattended_ = nullptr;
  GroupedEntries pending_;
  std::string pendingSelection_;
  // The state texts, and the sets parsed from them once per change.
  std::string collapsedGroups_;
  std::string checkedProfiles_;
  std::unordered_set<std::string> collapsedSet_;
  std::unordered_set<std::string> checkedSet_;
};

}  // namespace zezivov
