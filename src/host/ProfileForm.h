#pragma once
// The controls of the profile editor page: base paths, masks, directions, subfolders, base
// folder items, volume label, mode, and the notebook of further options with its schedule. Shows
// a profile's fields and reads them back as the profile field table binds them
// (settings/ProfileFields.h), and keeps the rules between the controls. The list of profiles and
// the buttons that load, save and run are the page's (app/EditorPage.h).
#include <QWidget>
#include <string>

#include "settings/SettingsProfile.h"

class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

namespace zezivov {

struct ProfileField;

// The versions folder name without "/" (it names a folder below each folder, never a path).
std::string VersionsFolderWithoutSeparators(const std::string& text);
// The name as the editor stores it: trimmed and without "/"; "Older" when nothing is left or it
// would put the versions into the folder itself or its parent ("." and "..").
std::string CleanedVersionsFolderName(const std::string& text);

class TProfileForm : public QWidget {
  Q_OBJECT

 public:
  explicit TProfileForm(QWidget* parent = nullptr);

  // Shows every bound field of profile (a NextRun that an auto-updating schedule has left
  // behind is shown moved forward), then runs the enabling rules and fits the subfolder box to
  // the items. The profile is kept for the rules that read fields without a control.
  void ShowInForm(const tSyncProfileBase& profile);
  // Reads every bound field from the controls into base; the fields without a control keep
  // base's values. An auto-updating NextRun left behind is moved forward.
  void ReadFromForm(tSyncProfileBase& base) const;

  // "reset to default values": the editor defaults shown on the controls.
  void applyEditorDefaults();
  // The run's last time and result, shown on the page (LastRun only when it is a real date).
  void showLastRun(TDateTime lastRun, const std::string& result);

  // The editor state that lives with the controls.
  const std::string& editorBaseItems() const { return editorBaseItems_; }
  TDateTime lastRunShown() const { return lastRunShown_; }
  const std::string& lastResultShown() const { return lastResultShown_; }
  const std::string& volumeLabel() const { return volumeLabel_; }
  bool updating() const { return updating_; }

  QTabWidget* optionsNotebook() const { return nbOptions_; }
  void hideProPage();
  // A control by its object name (the name the field table binds).
  template <class T>
  T* control(const char* name) const {
    return findChild<T*>(name);
  }

 signals:
  // The base folder items were changed in the item dialog.
  void itemsEdited();
  // "&Start Scheduler" on the simplified schedule was pressed (the main window starts it).
  void startSchedulerRequested();

 private:
  // Construction, by area of the page.
  QWidget* createPathsArea();
  QWidget* createSelectionArea();
  QWidget* createNotebook();
  QWidget* createModesPage();
  QWidget* createFiltersPage();
  QWidget* createMorePage();
  QWidget* createComparisonPage();
  QWidget* createSchedulePage();
  QWidget* createAdvancedSchedule();
  QWidget* createBasicSchedule();
  QWidget* createAttendedPage();
  QWidget* createUnattendedPage();
  QWidget* createProPage();
  QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent);
  QRadioButton* radioButton(const char* name, const QString& caption, QWidget* parent);
  QLineEdit* lineEdit(const char* name, QWidget* parent, int width = 0);
  QLineEdit* numberEdit(const char* name, const char* field, QWidget* parent);
  void connectRules();

  // Binding, a field at a time.
  void showField(const ProfileField& field, const tSyncProfileBase& p);
  void readField(const ProfileField& field, tSyncProfileBase& p) const;
  void showNextRun(TDateTime nextRun);
  TDateTime readNextRun() const;
  void showVersions(const tSyncProfileBase& p);
  void showDateFilters(const tSyncProfileBase& p);
  void readDateFilters(tSyncProfileBase& p) const;
  void showSimplified(const tSyncProfileBase& p);

  // Rules between the controls.
  void applyEnablingRules();
  void waitClicked();
  void timestampsClicked();
  void fileAgeClicked();
  void olderChoiceClicked(QCheckBox* clicked);
  void versionsFolderLeft();
  void volumeLabelClicked();
  void showVolumeLabel(const std::string& label);
  void selectItemsClicked();
  void editItems();
  void subfolderBoxClicked();
  void adjustSubfolderBox();
  void chooseFolder(QLineEdit* edit, const char* title);

  // Scheduling.
  void nextRunClicked();
  void repeatChoiceClicked();
  void autoUpdateClicked();
  void simplifiedClicked();
  void applySimplifiedKind();
  void basicTimeEdited();
  void basicMinutesEdited();
  void advancedIntervalEdited();
  void advancedTimeEdited();
  // The profile as the controls show it now, for the rules that compute with the fields.
  tSettingsProfile profileNow() const;

  tSettingsProfile shown_;  // the profile last shown, for the fields without a control
  std::string editorBaseItems_;
  std::string volumeLabel_;
  TDateTime lastRunShown_ = 0;
  std::string lastResultShown_;
  bool updating_ = false;
  bool shownOnce_ = false;

  QTabWidget* nbOptions_ = nullptr;
  QTabWidget* tcSchedule_ = nullptr;
  QLineEdit* edLeftPath_ = nullptr;
  QLineEdit* edRightPath_ = nullptr;
  QCheckBox* cbIncludeSubfolders_ = nullptr;
  QCheckBox* cbSelectBaseFolderItems_ = nullptr;
  QCheckBox* cbVolumeLabel_ = nullptr;
  QRadioButton* rbNormalSync_ = nullptr;
  QRadioButton* rbMoveFiles_ = nullptr;
  QLabel* lbLastRun_ = nullptr;
  QLabel* lbLastResult_ = nullptr;
  QLabel* lbExactMirrorNote_ = nullptr;
  QDateEdit* pickNextRunDate_ = nullptr;
  QTimeEdit* pickNextRunTime_ = nullptr;
  QTimeEdit* pickDailyTime_ = nullptr;
  QDateEdit* pickMinDate_ = nullptr;
  QDateEdit* pickMaxDate_ = nullptr;
  QRadioButton* rbAgeLessThan_ = nullptr;
  QRadioButton* rbAgeOver_ = nullptr;
  QSpinBox* spAgeDays_ = nullptr;
  QRadioButton* rbRunDaily_ = nullptr;
  QRadioButton* rbRunEvery_ = nullptr;
  QLineEdit* edEveryMinutes_ = nullptr;
  int proPageIndex_ = -1;
};

}  // namespace zezivov
