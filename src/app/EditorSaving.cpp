// The editor's change test and everything that stores its profile: the save offer, Save, Save
// As, Rename, Delete, and New.
#include <QLineEdit>
#include <QTreeWidget>

#include "app/EditorPage.h"
#include "base/Text.h"
#include "engine/QuestionRoutines.h"
#include "host/ByteTexts.h"
#include "host/ProfileForm.h"
#include "settings/ProfileFields.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

constexpr const char* kNamePrompt = "Please enter new name for this profile:";
// Handed to AskInput as the longest name the input box takes.
constexpr size_t kNameMaxLength = 60;
constexpr const char* kEqualSignText = "The profile name must not contain any equal signs.";

// Run bookkeeping, the computer stamp and the medium state belong to the stored profile they
// happened to: a copy starts without them.
void ForgetRunState(tProfileSettings& p) {
  // Each field goes back to what a default-made tProfileSettings holds, so the defaults are kept
  // in one place.
  const tProfileSettings fresh;
  p.LastRun = fresh.LastRun;
  p.LastModified = fresh.LastModified;
  p.LastResult = fresh.LastResult;
  p.ComputerName = fresh.ComputerName;
  p.SystemVolumeSerial = fresh.SystemVolumeSerial;
  p.MediumState = fresh.MediumState;
  p.MediumSerial = fresh.MediumSerial;
  p.MediumIsRight = fresh.MediumIsRight;
  p.MediumIsLeft = fresh.MediumIsLeft;
}

}  // namespace

std::string EditorPage::nameField() const { return TrimBlanks(ReadBytes(edProfileName_)); }

// Starts from base_ so that fields without a control keep their loaded values. The name is the
// loaded one, not the name field's; the caller decides which name to save under.
tSettingsProfile EditorPage::profileFromPage() const {
  tSettingsProfile profile = base_;
  profile.ProfileName = currentProfileName_;
  form_->ReadFromForm(profile);
  return profile;
}

// A flagged edit always counts as a change. Otherwise a blank name field counts as unchanged.
// Options are compared with bookkeeping stripped, so a run's stamps alone never count, and
// StoredMasksDiffer also checks the stored profile of the loaded name.
bool EditorPage::contentChanged() const {
  if (itemsEdited_) return true;
  if (nameField().empty()) return false;
  const tSettingsProfile profile = profileFromPage();
  return OptionsWithoutBookkeeping(profile.EncodeOptions()) !=
             OptionsWithoutBookkeeping(savedOptions_) ||
         StoredMasksDiffer(profile, currentProfileName_);
}

// A blank name field sends the save to Save As to get a name. Otherwise a yes saves under the
// typed name, as a rename when it differs from the loaded name.
void EditorPage::offerToSave() {
  if (!saveOffers_ || IniReadOnly() || !contentChanged()) return;
  const std::string name = nameField();
  if (name.empty()) {
    if (Decide("Save changes to current profile?", true, false) == 1) saveAs();
  } else if (Decide("Save changes to current profile \"" + name + "\" ?", true, false) == 1) {
    saveUnderName(name, name != currentProfileName_);
  }
}

// A typed name that differs from the loaded one renames the stored profile rather than copying it.
void EditorPage::save() {
  const std::string name = nameField();
  if (name.empty()) {
    saveAs();
    return;
  }
  saveUnderName(name, name != currentProfileName_);
}

// Never a rename, so the old stored profile stays. The list is rebuilt and the new name loaded, so
// the page shows the stored copy.
void EditorPage::saveAs() {
  const std::optional<std::string> name = askForName();
  if (!name || !saveUnderName(*name, false)) return;
  rebuildProfileList(*name);
  loadProfile(*name);
}

void EditorPage::rename() {
  const std::optional<std::string> name = askForName();
  if (name) saveUnderName(*name, true);
}

// Stores the page's profile as name. A rename goes through the store's one locked replacement
// (the new entries written and the old ones removed together), so that a refusal or a failure
// leaves the stored profile as it was.
bool EditorPage::saveUnderName(const std::string& name, bool renaming) {
  tSettingsProfile profile = profileFromPage();
  // With no loaded name, the same name, or an old profile no longer stored, this falls to a plain
  // save under name.
  const bool renames = renaming && !currentProfileName_.empty() && name != currentProfileName_ &&
                       ProfileExists(currentProfileName_);
  if (renames) {
    const StoredChange change = RenameProfile(profile, name);
    // Only a refusal carries a problem to show; other outcomes that are not done return false
    // without a message.
    if (change.outcome == StoredChange::kRefused) ShowWarning(change.problem);
    if (!change.Done()) return false;
  } else {
    profile.ProfileName = name;
    // A non-empty problem text blocks the write before anything is stored.
    if (const std::string problem = ProfileSaveProblem(profile); !problem.empty()) {
      ShowWarning(problem);
      return false;
    }
    if (!SaveProfile(profile)) return false;
  }
  tookSaved(profile);
  // Only a rename rebuilds the list here; saveAs rebuilds on its own after a plain save.
  if (renames) rebuildProfileList(name);
  return true;
}

// Makes the saved profile the new base and baseline, so contentChanged reports nothing until the
// next edit.
void EditorPage::tookSaved(const tSettingsProfile& profile) {
  base_ = profile;
  savedOptions_ = profile.EncodeOptions();
  currentProfileName_ = profile.ProfileName;
  ShowBytes(edProfileName_, profile.ProfileName);
  itemsEdited_ = false;
}

std::optional<std::string> EditorPage::askForName() {
  // Proposes the typed name, or the loaded name when the field is blank.
  const std::string proposal = nameField().empty() ? currentProfileName_ : nameField();
  // Repeats until a usable name is given. A cancel and a blank answer both return nothing.
  while (true) {
    const InputAnswer answer = AskInput(kNamePrompt, kNameMaxLength, proposal);
    std::string name = TrimBlanks(answer.text);
    if (answer.canceled || name.empty()) return std::nullopt;
    // An equal sign is refused before CheckProfileName runs its own tests; either refusal asks
    // again.
    if (name.find('=') != std::string::npos) {
      ShowWarning(kEqualSignText);
      continue;
    }
    if (const std::string problem = CheckProfileName(name); !problem.empty()) {
      ShowWarning(problem);
      continue;
    }
    return name;
  }
}

void EditorPage::deleteProfile() {
  if (currentProfileName_.empty()) return;
  // Only an answer of 1 deletes.
  if (Decide("Delete profile \"" + currentProfileName_ + "\" ?", false, false) != 1) return;
  const StoredChange change = DeleteProfile(currentProfileName_);
  if (change.outcome == StoredChange::kRefused) ShowWarning(change.problem);
  if (!change.Done()) return;
  // The deleted profile is gone: nothing of it is offered for saving.
  itemsEdited_ = false;
  savedOptions_.clear();
  currentProfileName_.clear();
  edProfileName_->clear();
  rebuildProfileList("");
  // The second top-level entry is preferred, else the only one, and a group stands for its first
  // child. Example: with top-level entries Alpha, a group Backup holding Backup Daily and Backup
  // Weekly, then Copy, Backup Daily is loaded.
  const int count = tvProfiles_->topLevelItemCount();
  QTreeWidgetItem* next = count >= 2 ? tvProfiles_->topLevelItem(1)
                          : count == 1 ? tvProfiles_->topLevelItem(0)
                                       : nullptr;
  if (next != nullptr && next->childCount() > 0) next = next->child(0);
  selectQuietly(next);
  if (next != nullptr) loadProfile(NameOf(next));
}

// 0 cancels, 1 starts from an empty profile, and any other answer copies the page's content.
void EditorPage::newProfile() {
  const int choice = ChooseOption("Please specify:", {"Create a new, empty profile",
                                                      "Create a new profile based on the "
                                                      "currently shown profile"},
                                  1);
  if (choice == 0) return;
  if (choice == 1) {
    base_ = tSettingsProfile();
    base_.ApplyNewEmptyProfile();
    edProfileName_->clear();
    form_->ShowInForm(base_);
  } else {
    base_ = profileFromPage();
    ForgetRunState(base_);
    // Clears the shown last run and result to match the forgotten run state.
    form_->showLastRun(0, "");
  }
  // With no loaded name a later save never renames, and itemsEdited_ makes the new content count
  // as changed.
  currentProfileName_.clear();
  savedOptions_.clear();
  itemsEdited_ = true;
  selectQuietly(nullptr);
}

}  // namespace zezivov
