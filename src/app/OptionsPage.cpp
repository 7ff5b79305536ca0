/*
 * Builds the Options page from the log group, the store-location choice, the startup choices with
 * the tips box, and the notification group. Most controls write their setting as soon as they are
 * clicked. readSettings fills the controls from the store at start-up and returns the startup
 * option to the caller. A store-location click only records the choice and shows a restart notice.
 * showTips reads and writes the tip position and the show-again flag.
 */
#include "app/OptionsPage.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/NotificationGroup.h"
#include "app/TipTexts.h"
#include "base/Text.h"
#include "host/FolderChooser.h"
#include "host/TipDialog.h"
#include "platform/Registry.h"
#include "settings/ProgramOptions.h"
#include "settings/SettingsStore.h"
#include "settings/StoredFlags.h"

namespace zezivov {

namespace {

// Adds one radio button per caption, with ids 0, 1, 2, ... unless ids are given.
QButtonGroup* AddChoices(QGroupBox* group, QVBoxLayout* layout, const QStringList& captions,
                         const QList<int>& ids = {}) {
  // Parented to the group box, so Qt deletes it with the group.
  auto* choices = new QButtonGroup(group);
  for (int i = 0; i < captions.size(); ++i) {
    auto* button = new QRadioButton(captions[i], group);
    layout->addWidget(button);
    // When ids are given there must be at least as many as captions.
    choices->addButton(button, ids.isEmpty() ? i : ids[i]);
  }
  return choices;
}

int ReadNumber(const char* key, int fallback) {
  long long value = 0;
  // Blanks are trimmed before parsing; any text that does not parse gives fallback.
  if (!ParseInt64(TrimBlanks(ReadSetting(key, kMainSection)), value)) return fallback;
  return static_cast<int>(value);
}

}  // namespace

OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(createLogGroup());
  layout->addWidget(createPreferencesGroup());
  lbIniLocation_ = new QLabel(this);
  lbIniLocation_->setObjectName("lbIniLocation");
  lbIniLocation_->setTextFormat(Qt::PlainText);
  lbIniLocation_->setWordWrap(true);
  layout->addWidget(lbIniLocation_);
  layout->addWidget(createStartupGroup());
  notification_ = new NotificationGroup(this);
  layout->addWidget(notification_);
  layout->addStretch();
}

QGroupBox* OptionsPage::createLogGroup() {
  gbLogFiles_ = new QGroupBox(" Log Files ", this);
  auto* layout = new QVBoxLayout(gbLogFiles_);
  logChoices_ = AddChoices(gbLogFiles_, layout,
                           {"&none", "&one common log file", "&separate log file for each profile",
                            "s&eparate log file for each run"});
  // "none" stays checked until readSettings sets the stored choice.
  logChoices_->button(0)->setChecked(true);
  auto* pathLabel = new QLabel("&Path for logging", gbLogFiles_);
  edLogFolder_ = new QLineEdit(gbLogFiles_);
  edLogFolder_->setObjectName("edLogFolder");
  pathLabel->setBuddy(edLogFolder_);
  btLogFolder_ = new QPushButton("...", gbLogFiles_);
  btLogFolder_->setObjectName("btLogFolder");
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(edLogFolder_, 1);
  pathRow->addWidget(btLogFolder_);
  layout->addWidget(pathLabel);
  layout->addLayout(pathRow);
  connect(logChoices_, &QButtonGroup::idClicked, this, &OptionsPage::logChoiceClicked);
  connect(btLogFolder_, &QPushButton::clicked, this, &OptionsPage::chooseLogFolder);
  return gbLogFiles_;
}

QGroupBox* OptionsPage::createPreferencesGroup() {
  gbPreferences_ = new QGroupBox(" Store Preferences ", this);
  auto* layout = new QVBoxLayout(gbPreferences_);
  preferenceChoices_ =
      AddChoices(gbPreferences_, layout,
                 {"&Registry (user-specific)", "one &INI File for all users (in application folder)",
                  "sep&arate INI File in user's configuration folder"});
  // Each choice names the file it keeps the preferences in.
  const std::string files[] = {platform::RegistryFilePath(), ProgramIniPath(),
                               UserIniPath("Zezivov")};
  // The array follows the caption order, since each button's id is its index.
  for (int choice = 0; choice < 3; ++choice) {
    preferenceChoices_->button(choice)->setToolTip(QString::fromStdString(files[choice]));
  }
  connect(preferenceChoices_, &QButtonGroup::idClicked, this, &OptionsPage::preferenceClicked);
  return gbPreferences_;
}

QGroupBox* OptionsPage::createStartupGroup() {
  auto* group = new QGroupBox(" Startup Options ", this);
  auto* layout = new QVBoxLayout(group);
  startupChoices_ = AddChoices(group, layout,
                               {"Rest&ore previous scheduler and window states",
                                "No special action, just show the &dialog",
                                "Al&ways start the scheduler and minimize the window"},
                               {kStartupRestorePrevious, kStartupNoAction, kStartupAlwaysScheduler});
  // Ids come from the startup constants, so buttons are looked up by constant, not by position.
  startupChoices_->button(kStartupRestorePrevious)->setChecked(true);
  cbShowTips_ = new QCheckBox("Show &Tips at Startup", group);
  cbShowTips_->setObjectName("cbShowTips");
  cbShowTips_->setChecked(true);
  layout->addWidget(cbShowTips_);
  // The stored flag is the inverse of the box: AvoidTip set means tips are off.
  connect(cbShowTips_, &QCheckBox::clicked, this, [](bool checked) {
    WriteSetting("AvoidTip", StoredFlagText(!checked), kMainSection);
  });
  return group;
}

void OptionsPage::showSettingsLocation(const SettingsLocation& location, const QString& labelText) {
  // location.choice doubles as the button id. The group hides when the location came from the
  // command line, and the label hides when its text is empty.
  preferenceChoices_->button(static_cast<int>(location.choice))->setChecked(true);
  gbPreferences_->setVisible(!location.fromCommandLine);
  lbIniLocation_->setText(labelText);
  lbIniLocation_->setVisible(!labelText.isEmpty());
}

int OptionsPage::readSettings() {
  // Falls back to restore-previous. The number read is returned even when no button matches it.
  const int startupOption = ReadNumber("StartupOption", kStartupRestorePrevious);
  // Any other stored value leaves the designed choice, the first.
  if (QAbstractButton* startup = startupChoices_->button(startupOption)) startup->setChecked(true);
  // An unknown logging number leaves the current choice checked.
  if (QAbstractButton* logging = logChoices_->button(ReadNumber("Logging", 0))) {
    logging->setChecked(true);
  }
  edLogFolder_->setText(QString::fromStdString(ReadSetting(kLogFolderKey, kMainSection)));
  // Inverted as in the tips box's click handler.
  cbShowTips_->setChecked(!ReadStoredFlag(ReadSetting("AvoidTip", kMainSection)));
  notification_->readSettings();
  return startupOption;
}

int OptionsPage::startupOption() const { return startupChoices_->checkedId(); }

// checkedId is -1 when nothing is checked; max turns that into 0, "none".
int OptionsPage::logMode() const { return std::max(logChoices_->checkedId(), 0); }

QString OptionsPage::logFolder() const { return edLogFolder_->text(); }

void OptionsPage::setLogFolder(const QString& folder) { edLogFolder_->setText(folder); }

void OptionsPage::setLogOptionsEnabled(bool enabled) { gbLogFiles_->setEnabled(enabled); }

void OptionsPage::preferenceClicked(int choice) {
  // The selection made at start-up does not count; only a person's click while the window shows.
  if (!window()->isVisible()) return;
  // The choice is stored at once but takes effect only after a restart; the label turns bold with
  // that notice.
  StoreSettingsChoice(static_cast<SettingsChoice>(choice));
  QFont bold = lbIniLocation_->font();
  bold.setBold(true);
  lbIniLocation_->setFont(bold);
  lbIniLocation_->setText(kRestartRequiredText);
  lbIniLocation_->setVisible(true);
}

void OptionsPage::logChoiceClicked(int choice) {
  // The clicked id is written as decimal text.
  WriteSetting(kLoggingKey, std::to_string(choice), kMainSection);
}

void OptionsPage::chooseLogFolder() {
  const QString chosen =
      ChooseFolder(this, "Please choose base folder for log files:", edLogFolder_->text());
  // An empty result, as on cancel, leaves both the field and the setting unchanged.
  if (chosen.isEmpty()) return;
  edLogFolder_->setText(chosen);
  WriteSetting(kLogFolderKey, chosen.toStdString(), kMainSection);
}

// With showNow false, as at start-up, the box follows the stored flag and the dialog opens only
// when tips are on. Nothing is written when execute returns false.
bool OptionsPage::showTips(bool showNow) {
  TLxTipDialog dialog(TipsOfTheDay(), window());
  const bool showNextTime = !ReadStoredFlag(ReadSetting("AvoidTip", kMainSection));
  dialog.setShowNextTime(showNextTime);
  dialog.setStartTip(ReadNumber("CurrentTip", 0));
  if (!showNow) cbShowTips_->setChecked(showNextTime);
  if (!showNow && !showNextTime) return false;
  if (!dialog.execute()) return false;
  WriteSetting("AvoidTip", StoredFlagText(!dialog.showNextTime()), kMainSection);
  cbShowTips_->setChecked(dialog.showNextTime());
  // Stores the tip to begin from next time.
  WriteSetting("CurrentTip", std::to_string(dialog.nextTip()), kMainSection);
  return true;
}

}  // namespace zezivov
