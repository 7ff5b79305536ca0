/*
 * Builds the overview's check tree and turns its collapsed groups and check marks into
 * enclosed-name texts and back. A fill is beginFill, then addProfile once per profile, then
 * endFill. beginFill saves the shown tree's state into the texts and sets, addProfile gathers
 * entries in pending_, and endFill moves them into the tree and reapplies the sets. The two texts
 * and their parsed sets are the only state kept between fills, and the text getters refresh them
 * from the tree first when it has entries.
 */
#include "app/OverviewPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zezivov {

namespace {

constexpr char kEnclosing = '\xFF';
// Only collapsed groups named within this many bytes of the stored text are restored.
constexpr std::size_t kCollapsedTextLimit = 255;

// The names as a set for restoreState's lookups; duplicate names collapse into one, and limit is
// passed on unchanged.
std::unordered_set<std::string> NameSet(const std::string& text, std::size_t limit = 0) {
  const std::vector<std::string> names = EnclosedNames(text, limit);
  return {names.begin(), names.end()};
}

}  // namespace

// Walks pairs of enclosing bytes; bytes between a closing byte and the next opening one are
// skipped. With E for the enclosing byte, "EaEEbcE" and limit 5 give end 5: the pair at 0 and 2
// yields "a", then the opening at 3 closes at 6, which is not below 5, so the scan stops with just
// "a". "EE" yields one empty name.
std::vector<std::string> EnclosedNames(const std::string& text, std::size_t limit) {
  // A limit of 0 means the whole text, and a limit past the text's size is clamped to it.
  const std::size_t end = limit == 0 ? text.size() : std::min(limit, text.size());
  std::vector<std::string> names;
  std::size_t at = text.find(kEnclosing);
  while (at != std::string::npos && at < end) {
    const std::size_t close = text.find(kEnclosing, at + 1);
    if (close == std::string::npos || close >= end) break;
    names.push_back(text.substr(at + 1, close - at - 1));
    at = text.find(kEnclosing, close + 1);
  }
  return names;
}

// Reverses EnclosedNames only for names that hold no enclosing byte; an empty list gives an empty
// text.
std::string EncloseNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += kEnclosing;
    text += name;
    text += kEnclosing;
  }
  return text;
}

OverviewPage::OverviewPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  tvOverview_ = new QTreeWidget(this);
  tvOverview_->setObjectName("tvOverview");
  tvOverview_->setColumnCount(3);
  tvOverview_->setHeaderLabels({"Profile Name", "Scheduled", "Brief Info"});
  // Fixed widths: measuring thousands of entries would stall every rebuild.
  tvOverview_->header()->setSectionResizeMode(QHeaderView::Interactive);
  tvOverview_->setColumnWidth(kOverviewNameColumn, 220);
  tvOverview_->setColumnWidth(kOverviewScheduledColumn, 70);
  tvOverview_->setUniformRowHeights(true);
  layout->addWidget(tvOverview_, 1);

  auto* row = new QHBoxLayout;
  // Each button gets an object name so that button(objectName) can find it later, for example in
  // setEditingEnabled.
  auto add = [&](const char* name, const char* caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
  };
  connect(add("btRun", "&Run"), &QPushButton::clicked, this, &OverviewPage::runClicked);
  // All and None change the checks here; the other buttons only emit signals for code outside the
  // page.
  connect(add("btAll", "&All"), &QPushButton::clicked, this, [this] { setAllChecks(true); });
  connect(add("btNone", "&None"), &QPushButton::clicked, this, [this] { setAllChecks(false); });
  connect(add("btSchedule", "&Schedule"), &QPushButton::clicked, this,
          &OverviewPage::scheduleClicked);
  connect(add("btEditProfile", "&Edit Profile"), &QPushButton::clicked, this,
          &OverviewPage::editClicked);
  cbRunUnattended_ = new QCheckBox("Run All &Unattended", this);
  cbRunUnattended_->setObjectName("cbRunUnattended");
  row->addWidget(cbRunUnattended_);
  row->addStretch();
  layout->addLayout(row);
}

OverviewPage::~OverviewPage() = default;

// findChild answers null when no child has that name, so callers rely on the names given in the
// constructor.
QPushButton* OverviewPage::button(const char* objectName) const {
  return findChild<QPushButton*>(objectName);
}

// State is kept only from a non-empty tree, so texts given by setStoredState survive when nothing
// was shown yet. The selection is kept by name because clear deletes the entries.
void OverviewPage::beginFill() {
  if (tvOverview_->topLevelItemCount() > 0) keepState();
  pendingSelection_ = selectedName().value_or("");
  tvOverview_->hide();
  tvOverview_->clear();
}

// The entry goes to pending_, not the tree, and starts unchecked; restoreState later checks the
// stored names.
void OverviewPage::addProfile(const std::string& name, bool scheduled, const std::string& leftPath,
                              const std::string& rightPath) {
  auto* entry = new QTreeWidgetItem;
  entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
  entry->setCheckState(kOverviewNameColumn, Qt::Unchecked);
  entry->setText(kOverviewScheduledColumn, scheduled ? "yes" : " ");
  entry->setText(kOverviewInfoColumn, QString::fromStdString(leftPath + "  <->  " + rightPath));
  pending_.add(name, entry);
}

// Order matters: restoreState and selectProfile need the entries in the tree, and the tree stays
// hidden until both are done.
void OverviewPage::endFill() {
  pending_.moveInto(tvOverview_);
  restoreState();
  if (!pendingSelection_.empty()) selectProfile(pendingSelection_);
  tvOverview_->show();
}

// Parsing once here keeps each restoreState lookup a set test. Only the collapsed set honours the
// byte limit; checked names are read in full.
void OverviewPage::setStoredState(const std::string& collapsedGroups,
                                  const std::string& checkedProfiles) {
  collapsedGroups_ = collapsedGroups;
  checkedProfiles_ = checkedProfiles;
  collapsedSet_ = NameSet(collapsedGroups_, kCollapsedTextLimit);
  checkedSet_ = NameSet(checkedProfiles_);
}

// Goes through setStoredState so the texts and their sets stay in step.
void OverviewPage::keepState() {
  std::vector<std::string> collapsed;
  for (int i = 0; i < tvOverview_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* top = tvOverview_->topLevelItem(i);
    // Only groups can be expanded; a profile listed on its own is never "collapsed".
    if (top->childCount() > 0 && !top->isExpanded()) collapsed.push_back(EntryCaption(top));
  }
  std::vector<std::string> checked;
  for (const auto& [name, check] : profileChecks()) {
    if (check) checked.push_back(name);
  }
  setStoredState(EncloseNames(collapsed), EncloseNames(checked));
}

// Expanding everything first means a group that is not named in the set, including one new since
// the last fill, ends up expanded.
void OverviewPage::restoreState() {
  tvOverview_->expandAll();
  for (int i = 0; i < tvOverview_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = tvOverview_->topLevelItem(i);
    if (top->childCount() > 0 && collapsedSet_.contains(EntryCaption(top))) {
      top->setExpanded(false);
    }
  }
  // Checks are only ever set here, never cleared: entries arrive unchecked from addProfile.
  for (QTreeWidgetItemIterator it(tvOverview_); *it != nullptr; ++it) {
    if (IsProfileEntry(*it) && checkedSet_.contains(EntryName(*it))) {
      (*it)->setCheckState(kOverviewNameColumn, Qt::Checked);
    }
  }
}

std::string OverviewPage::collapsedGroupsText() {
  if (tvOverview_->topLevelItemCount() > 0) keepState();
  return collapsedGroups_;
}

std::string OverviewPage::checkedProfilesText() {
  if (tvOverview_->topLevelItemCount() > 0) keepState();
  return checkedProfiles_;
}

// Iterates depth-first over every entry and skips groups, so the order is the tree's top-to-bottom
// order.
std::vector<std::pair<std::string, bool>> OverviewPage::profileChecks() const {
  std::vector<std::pair<std::string, bool>> checks;
  for (QTreeWidgetItemIterator it(tvOverview_); *it != nullptr; ++it) {
    if (!IsProfileEntry(*it)) continue;
    checks.emplace_back(EntryName(*it), (*it)->checkState(kOverviewNameColumn) == Qt::Checked);
  }
  return checks;
}

std::vector<std::string> OverviewPage::checkedNames() const {
  std::vector<std::string> names;
  for (const auto& [name, checked] : profileChecks()) {
    if (checked) names.push_back(name);
  }
  return names;
}

// Only the first selected item counts.
std::optional<std::string> OverviewPage::selectedName() const {
  const QList<QTreeWidgetItem*> selected = tvOverview_->selectedItems();
  if (selected.isEmpty() || !IsProfileEntry(selected.first())) return std::nullopt;
  return EntryName(selected.first());
}

// A linear search that returns the first profile entry with that name.
QTreeWidgetItem* OverviewPage::entryOf(const std::string& name) const {
  for (QTreeWidgetItemIterator it(tvOverview_); *it != nullptr; ++it) {
    if (IsProfileEntry(*it) && EntryName(*it) == name) return *it;
  }
  return nullptr;
}

void OverviewPage::selectProfile(const std::string& name) {
  if (QTreeWidgetItem* entry = entryOf(name)) {
    tvOverview_->setCurrentItem(entry);
    tvOverview_->scrollToItem(entry);
  }
}

bool OverviewPage::runUnattended() const { return cbRunUnattended_->isChecked(); }

void OverviewPage::setEditingEnabled(bool enabled) {
  button("btEditProfile")->setEnabled(enabled);
  button("btSchedule")->setEnabled(enabled);
}

int OverviewPage::entryCount() const { return tvOverview_->topLevelItemCount(); }

void OverviewPage::setAllChecks(bool checked) {
  for (QTreeWidgetItemIterator it(tvOverview_); *it != nullptr; ++it) {
    if (IsProfileEntry(*it)) {
      (*it)->setCheckState(kOverviewNameColumn, checked ? Qt::Checked : Qt::Unchecked);
    }
  }
}

}  // namespace zezivov
