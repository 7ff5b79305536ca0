#pragma once
// The "Options" page: log files, where the preferences are stored, the start-up behaviour with
// the tip of the day. The email notification choices are their own group (NotificationGroup.h).
#include <QWidget>

#include "settings/SettingsLocation.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

  // Reads "StartupOption", "Logging", "LogFolder", "AvoidTip" and "EmailOptions" of section
  // "Main" into the page. Returns
  // the start-up option as stored (1 when absent or unreadable), which decides the automatic
  // start even when it selects none of the choices.
  int readSettings();

  // The start-up choice selected on the page: 1, 2 or 4.
  int startupOption() const;

  // The log choice: 0 none, 1 one common file, 2 one file per profile, 3 one file per run.
  int logMode() const;
  // The log folder as the page shows it: chosen with the folder button (and stored), or typed
  // (used until the program ends, never stored).
  QString logFolder() const;
  void setLogFolder(const QString& folder);
  void setLogOptionsEnabled(bool enabled);

  // The tip of the day: offered (showNow false: only when "AvoidTip" allows, and the box follows
  // it) or shown now. Afterwards "AvoidTip" follows the dialog's box and "CurrentTip" names the
  // tip to start with next time. False when no tip was shown.
  bool showTips(bool showNow);

  QLabel* locationLabel() const { return lbIniLocation_; }
  QLineEdit* logFolderEdit() const { return edLogFolder_; }
  QPushButton* logFolderButton() const { return btLogFolder_; }
  QCheckBox* showTipsBox() const { return cbShowTips_; }
  QButtonGroup* preferenceChoices() const { return preferenceChoices_; }
  QGroupBox* preferencesGroup() const { return gbPreferences_; }
  NotificationGroup* notificationGroup() const { return notification_; }

 private:
  QGroupBox* createLogGroup();
  QGroupBox* createPreferencesGroup();
  QGroupBox* createStartupGroup();
  void preferenceClicked(int choice);
  void logChoiceClicked(int choice);
  void chooseLogFolder();

  QButtonGroup* logChoices_ = nullptr;
  QLineEdit* edLogFolder_ = nullptr;
  QPushButton* btLogFolder_ = nullptr;
  QGroupBox* gbLogFiles_ = nullptr;
  QGroupBox* gbPreferences_ = nullptr;
  QButtonGroup* preferenceChoices_ = nullptr;
  QLabel* lbIniLocation_ = nullptr;
  QButtonGroup* startupChoices_ = nullptr;
  QCheckBox* cbShowTips_ = nullptr;
  NotificationGroup* notification_ = nullptr;
};

}  // namespace zezivov
