// The editor page's layout, its run button and what a run of its profile tells it.
#include "app/EditorPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/UserReports.h"
#include "base/Text.h"
#include "host/ByteTexts.h"
#include "host/ProfileForm.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

constexpr const char* kNoLeftPathText = "Please specify a left hand path";
constexpr const char* kNoRightPathText = "Please specify a right hand path";

}  // namespace

EditorPage::EditorPage(QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(createListArea(), 1);
  auto* right = new QVBoxLayout;
  auto* nameRow = new QHBoxLayout;
  edProfileName_ = new QLineEdit(this);
  edProfileName_->setObjectName("edProfileName");
  auto* nameLabel = new QLabel("Profile Name:", this);
  nameLabel->setBuddy(edProfileName_);
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(edProfileName_);
  right->addLayout(nameRow);
  form_ = new TProfileForm(this);
  right->addWidget(form_);
  top->addLayout(right, 3);
  layout->addLayout(top);
  layout->addWidget(createButtons());
  // An edited name counts as a change, as edited items do.
  connect(edProfileName_, &QLineEdit::textEdited, this, [this] { itemsEdited_ = true; });
  connect(form_, &TProfileForm::itemsEdited, this, [this] { itemsEdited_ = true; });
}

EditorPage::~EditorPage() = default;

QWidget* EditorPage::createListArea() {
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  tvProfiles_ = new QTreeWidget(area);
  tvProfiles_->setObjectName("tvProfiles");
  tvProfiles_->setHeaderHidden(true);
  auto* caption = new QLabel("&Profiles", area);
  caption->setBuddy(tvProfiles_);
  layout->addWidget(caption);
  layout->addWidget(new QLabel("grouped by first word in the name", area));
  layout->addWidget(tvProfiles_);
  connect(tvProfiles_, &QTreeWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
  return area;
}

QWidget* EditorPage::createButtons() {
  auto* area = new QWidget(this);
  auto* row = new QHBoxLayout(area);
  auto add = [&](const char* name, const char* caption, void (EditorPage::*action)()) {
    auto* button = new QPushButton(caption, area);
    button->setObjectName(name);
    row->addWidget(button);
    if (action != nullptr) connect(button, &QPushButton::clicked, this, action);
  };
  add("btRun", "R&un...", nullptr);
  add("btSave", "&Save", &EditorPage::save);
  add("btSaveAs", "Sa&ve As...", &EditorPage::saveAs);
  add("btRename", "R&ename...", &EditorPage::rename);
  add("btDelete", "Delete", &EditorPage::deleteProfile);
  add("btNew", "&New...", &EditorPage::newProfile);
  add("btExit", "E&xit", nullptr);
  connect(button("btRun"), &QPushButton::clicked, this, [this] { run(false); });
  connect(button("btExit"), &QPushButton::clicked, this, [this] { emit exitRequested(); });
  row->addStretch();
  return area;
}

QPushButton* EditorPage::button(const char* objectName) const {
  return findChild<QPushButton*>(objectName);
}

void EditorPage::setRunner(std::unique_ptr<EditorRunner> runner) { runner_ = std::move(runner); }

void EditorPage::setEditingEnabled(bool enabled) {
  for (const char* name : {"btSave", "btSaveAs", "btRename", "btDelete"}) {
    button(name)->setEnabled(enabled);
  }
}

// "R&un...": the profile as the page shows it, with the fields without a control as loaded.
RunOutcome EditorPage::run(bool unattended) {
  // One run at a time: a run keeps the window's events going, so the button can be pressed.
  if (runner_ == nullptr || (runInProgress_ && runInProgress_())) return RunOutcome::kRefused;
  if (TrimBlanks(ReadBytes(form_->control<QLineEdit>("edLeftPath"))).empty()) {
    ReportToUser(kNoLeftPathText, unattended);
    return RunOutcome::kRefused;
  }
  if (TrimBlanks(ReadBytes(form_->control<QLineEdit>("edRightPath"))).empty()) {
    ReportToUser(kNoRightPathText, unattended);
    return RunOutcome::kRefused;
  }
  tSettingsProfile profile = profileFromPage();
  const RunOutcome outcome = runner_->Run(profile, unattended);
  // What the run changed of the fields without a control (medium state, stamps) stays with the
  // page; the controls keep what the person sees.
  base_ = profile;
  form_->showLastRun(profile.LastRun, profile.LastResult);
  if (SettingsInIniMode() && !IniReadOnly()) FlushSettings();
  return outcome;
}

void EditorPage::profileSaved(const std::string& name, const std::string& optionString) {
  if (name == currentProfileName_) savedOptions_ = optionString;
}

void EditorPage::lastRunChanged(const std::string& name, TDateTime lastRun) {
  if (name == currentProfileName_) form_->showLastRun(lastRun, form_->lastResultShown());
}

}  // namespace zezivov
