#pragma once
// The "Edit Profiles" page: the list of stored profiles grouped by their first word, the name,
// the profile form, and the buttons that run, save, save under another name, rename, delete and
// create profiles. The page keeps the loaded profile as the base that the controls are applied
// onto, so that the fields without a control keep their stored values.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/EditorRunner.h"
#include "engine/schedule/ScheduleModel.h"
#include "settings/SettingsProfile.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zezivov {

class TProfileForm;

class EditorPage : public QWidget {
  Q_OBJECT

 public:
  explicit EditorPage(QWidget* parent = nullptr);
  ~EditorPage() override;

  // The editor state.
  const std::string& currentProfileName() const { return currentProfileName_; }
  const std::string& savedOptions() const { return savedOptions_; }
  bool itemsEdited() const { return itemsEdited_; }

  // The owner's side.
  void setRunner(std::unique_ptr<EditorRunner> runner);
  void setRunInProgressQuery(std::function<bool()> query) { runInProgress_ = std::move(query); }
  // Save, Save As, Rename and Delete; off while the INI file is read-only.
  void setEditingEnabled(bool enabled);
  // A start-up run that nobody attends never waits at a save offer.
  void setSaveOffers(bool offered) { saveOffers_ = offered; }
  // A run of the profile called name saved it with optionString / changed its LastRun.
  void profileSaved(const std::string& name, const std::string& optionString);
  void lastRunChanged(const std::string& name, TDateTime lastRun);

  // The editor list: rebuilt from the store, selecting selectName (no load while rebuilding);
  // with nothing selected and at least two entries, the first entry is selected and loaded.
  // With a rebuilder set, that pass does it (it fills this list with fillProfileList).
  void rebuildProfileList(const std::string& selectName);
  void setListRebuilder(std::function<void(const std::string& selectName)> rebuilder) {
    listRebuilder_ = std::move(rebuilder);
  }
  // The editor's part of the pass over the stored profiles.
  void fillProfileList(const StoredProfiles& stored, const std::string& selectName);
  // Selects the profile called name in the list and loads it, offering to save changes first.
  void showProfile(const std::string& name);
  // Loads the stored profile called name into the page (the controls stay as they were when it
  // cannot be loaded; the name is taken either way).
  void loadProfile(const std::string& name);
  // The change test: the content differs from what was loaded or saved.
  bool contentChanged() const;
  // Offers to save a changed content (not while the INI file is read-only or when nobody
  // attends).
  void offerToSave();

  // The buttons. run says how the run ended (refused when it could not start).
  RunOutcome run(bool unattended);
  void save();
  void saveAs();
  void rename();
  void deleteProfile();
  void newProfile();

  TProfileForm* form() const { return form_; }
  QTreeWidget* profileList() const { return tvProfiles_; }
  QLineEdit* nameEdit() const { return edProfileName_; }
  QPushButton* button(const char* objectName) const;

 signals:
  // "E&xit": the main window closes (offering to save on the way).
  void exitRequested();

 private:
  QWidget* createListArea();
  QWidget* createButtons();

  // The list.
  void selectionChanged();
  static std::string NameOf(const QTreeWidgetItem* entry);
  QTreeWidgetItem* entryOf(const std::string& name) const;
  void selectQuietly(QTreeWidgetItem* entry);

  // Saving.
  std::string nameField() const;
  tSettingsProfile profileFromPage() const;
  bool saveUnderName(const std::string& name, bool renaming);
  std::optional<std::string> askForName();
  void tookSaved(const tSettingsProfile& profile);

  TProfileForm* form_ = nullptr;
  QTreeWidget* tvProfiles_ = nullptr;
  QLineEdit* edProfileName_ = nullptr;

  tSettingsProfile base_;  // the loaded profile: what the controls are applied onto
  std::string currentProfileName_;
  std::string savedOptions_;
  bool itemsEdited_ = false;
  bool rebuilding_ = false;
  bool saveOffers_ = true;
  std::unique_ptr<EditorRunner> runner_;
  std::function<bool()> runInProgress_;
  std::function<void(const std::string&)> listRebuilder_;
};

}  // namespace zezivov
