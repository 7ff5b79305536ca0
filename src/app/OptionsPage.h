#pragma once
// The "Options" page: log files, where the preferences are stored, and the start-up behaviour.
// The email notification choices are their own group (NotificationGroup.h); the tip of the day
// arrives with the Options page's own work.
#include <QWidget>

#include "settings/SettingsLocation.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zezivov {

class NotificationGroup;

// The start-up choices as stored in "StartupOption".
enum StartupOption { kStartupRestorePrevious = 1, kStartupNoAction = 2, kStartupAlwaysScheduler = 4 };

class OptionsPage : public QWidget {
  Q_OBJECT

 public:
  explicit OptionsPage(QWidget* parent = nullptr);

  // Shows the active settings location: the selected choice, and the label text ("" hides it).
  // A location from the command line hides the choice.
  void showSettingsLocation(const SettingsLocation& location, const QString& labelText);

  // Reads "StartupOption", "Logging" and "LogFolder" of section "Main" into the page. Returns
  // the start-up option as stored (1 when absent or unreadable), which decides the automatic
  // start even when it selects none of the choices.
  int readSettings();

  // The start-up choice selected on the page: 1, 2 or 4.
  int startupOption() const;

  // The log choice: 0 none, 1 one common file, 2 one file per profile, 3 one file per run.
  int logMode() const;
  QString logFolder() const;
  void setLogFolder(const QString& folder);
  void setLogOptionsEnabled(bool enabled);

  QLabel* locationLabel() const { return lbIniLocation_; }
  QGroupBox* preferencesGroup() const { return gbPreferences_; }
  NotificationGroup* notificationGroup() const { return notification_; }

 private:
  QGroupBox* createLogGroup();
  QGroupBox* createPreferencesGroup();
  QGroupBox* createStartupGroup();
  void preferenceClicked(int choice);
  void logChoiceClicked(int choice);

  QButtonGroup* logChoices_ = nullptr;
  QLineEdit* edLogFolder_ = nullptr;
  QGroupBox* gbLogFiles_ = nullptr;
  QGroupBox* gbPreferences_ = nullptr;
  QButtonGroup* preferenceChoices_ = nullptr;
  QLabel* lbIniLocation_ = nullptr;
  QButtonGroup* startupChoices_ = nullptr;
  NotificationGroup* notification_ = nullptr;
};

}  // namespace zezivov
