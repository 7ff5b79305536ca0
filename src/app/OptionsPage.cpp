#include "app/OptionsPage.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/NotificationGroup.h"
#include "base/Text.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

// Adds one radio button per caption, with ids 0, 1, 2, ... unless ids are given.
QButtonGroup* AddChoices(QGroupBox* group, QVBoxLayout* layout, const QStringList& captions,
                         const QList<int>& ids = {}) {
  auto* choices = new QButtonGroup(group);
  for (int i = 0; i < captions.size(); ++i) {
    auto* button = new QRadioButton(captions[i], group);
    layout->addWidget(button);
    choices->addButton(button, ids.isEmpty() ? i : ids[i]);
  }
  return choices;
}

int ReadNumber(const char* key, int fallback) {
  long long value = 0;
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
  logChoices_->button(0)->setChecked(true);
  auto* pathLabel = new QLabel("&Path for logging", gbLogFiles_);
  edLogFolder_ = new QLineEdit(gbLogFiles_);
  edLogFolder_->setObjectName("edLogFolder");
  pathLabel->setBuddy(edLogFolder_);
  layout->addWidget(pathLabel);
  layout->addWidget(edLogFolder_);
  connect(logChoices_, &QButtonGroup::idClicked, this, &OptionsPage::logChoiceClicked);
  return gbLogFiles_;
}

QGroupBox* OptionsPage::createPreferencesGroup() {
  gbPreferences_ = new QGroupBox(" Store Preferences ", this);
  auto* layout = new QVBoxLayout(gbPreferences_);
  preferenceChoices_ =
      AddChoices(gbPreferences_, layout,
                 {"&Registry (user-specific)", "one &INI File for all users (in application folder)",
                  "sep&arate INI File in user's \"Application Data\" folder"});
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
  startupChoices_->button(kStartupRestorePrevious)->setChecked(true);
  return group;
}

void OptionsPage::showSettingsLocation(const SettingsLocation& location, const QString& labelText) {
  preferenceChoices_->button(static_cast<int>(location.choice))->setChecked(true);
  gbPreferences_->setVisible(!location.fromCommandLine);
  lbIniLocation_->setText(labelText);
  lbIniLocation_->setVisible(!labelText.isEmpty());
}

int OptionsPage::readSettings() {
  const int startupOption = ReadNumber("StartupOption", kStartupRestorePrevious);
  // Any other stored value leaves the designed choice, the first.
  if (QAbstractButton* startup = startupChoices_->button(startupOption)) startup->setChecked(true);
  if (QAbstractButton* logging = logChoices_->button(ReadNumber("Logging", 0))) {
    logging->setChecked(true);
  }
  edLogFolder_->setText(QString::fromStdString(ReadSetting("LogFolder", kMainSection)));
  notification_->readSettings();
  return startupOption;
}

int OptionsPage::startupOption() const { return startupChoices_->checkedId(); }

int OptionsPage::logMode() const { return std::max(logChoices_->checkedId(), 0); }

QString OptionsPage::logFolder() const { return edLogFolder_->text(); }

void OptionsPage::setLogFolder(const QString& folder) { edLogFolder_->setText(folder); }

void OptionsPage::setLogOptionsEnabled(bool enabled) { gbLogFiles_->setEnabled(enabled); }

void OptionsPage::preferenceClicked(int choice) {
  // The selection made at start-up does not count; only a person's click while the window shows.
  if (!window()->isVisible()) return;
  StoreSettingsChoice(static_cast<SettingsChoice>(choice));
  QFont bold = lbIniLocation_->font();
  bold.setBold(true);
  lbIniLocation_->setFont(bold);
  lbIniLocation_->setText(kRestartRequiredText);
  lbIniLocation_->setVisible(true);
}

void OptionsPage::logChoiceClicked(int choice) {
  WriteSetting("Logging", std::to_string(choice), kMainSection);
}

}  // namespace zezivov
