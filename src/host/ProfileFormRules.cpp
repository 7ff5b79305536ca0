// The rules between the editor's controls: which controls are enabled, what a click on one box
// does to another, the volume label box, the versions folder edit, and the subfolder box that
// follows the base folder items.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

#include "base/Text.h"
#include "engine/QuestionRoutines.h"
#include "host/ByteTexts.h"
#include "host/FolderChooser.h"
#include "host/ItemSelectionDialog.h"
#include "host/ProfileForm.h"
#include "platform/Volumes.h"

namespace zezivov {

namespace {

constexpr const char* kVolumeLabelCaption = "Must have this &volume label";
constexpr const char* kVolumeLabelPrefix = "Vol. must be: ";
constexpr const char* kMoveFilesHint =
    "This will move all files to the other side and delete the source files!";
constexpr const char* kOneDirectionHint = "(available when synchronizing in one direction only)";
constexpr const char* kIllegalCharactersText =
    "Illegal characters were removed from the folder name";
constexpr const char* kSelectPathsFirstText = "Please select left and right base paths first.";
constexpr const char* kWaitMinutesWhenChecked = "60";
constexpr const char* kSubfolderItemsMark = "...";

void EnableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
  for (QWidget* widget : widgets) widget->setEnabled(enabled);
}

}  // namespace

// Connects each control's signal to its rule handler. Qt adds a new connection on every call, so
// calling this twice would run each handler twice per click.
void TProfileForm::connectRules() {
  // Looks up a button by its object name and connects its clicked signal. The form is the context
  // object, so the connection ends when the form does.
  auto onClick = [this](const char* name, auto handler) {
    connect(control<QAbstractButton>(name), &QAbstractButton::clicked, this, handler);
  };
  // These boxes affect only enabled states, so a click simply reruns the whole rule set.
  for (const char* name : {"cbLeftToRight", "cbRightToLeft", "rbMoveFiles", "rbNormalSync",
                           "cbDatabaseSafe", "cbMultipleVersions", "cbUseVersionsFolder",
                           "cbRetryListBuild", "cbSpeedLimit", "cbFilterSizes", "cbRepeat"}) {
    onClick(name, [this] { applyEnablingRules(); });
  }
  onClick("cbWaitForFileAccess", [this] { waitClicked(); });
  onClick("cbFilterTimestamps", [this] { timestampsClicked(); });
  onClick("cbFileAge", [this] { fileAgeClicked(); });
  // The name is captured by value. It points to a string literal, so it stays valid for the
  // lambda's whole life.
  for (const char* name : {"cbOlderSubfolder", "cbOlderTree"}) {
    onClick(name, [this, name] { olderChoiceClicked(control<QCheckBox>(name)); });
  }
  onClick("cbVolumeLabel", [this] { volumeLabelClicked(); });
  onClick("cbSelectBaseFolderItems", [this] { selectItemsClicked(); });
  onClick("cbIncludeSubfolders", [this] { subfolderBoxClicked(); });
  onClick("cbNextRun", [this] { nextRunClicked(); });
  onClick("cbAutoUpdate", [this] { autoUpdateClicked(); });
  for (const char* name : {"rbRepeatWhileNoError", "rbRepeatIndefinitely", "rbRepeatOnly"}) {
    onClick(name, [this] { repeatChoiceClicked(); });
  }
  onClick("cbUseSimplified", [this] { simplifiedClicked(); });
  onClick("rbRunDaily", [this] { applySimplifiedKind(); });
  onClick("rbRunEvery", [this] { applySimplifiedKind(); });
  // Quietly sets updating_ while code moves these pickers, so only a person's edits reach the
  // handlers. Without the check, applySimplifiedKind setting pickNextRunTime_ would run
  // advancedTimeEdited and overwrite the daily time.
  connect(pickDailyTime_, &QTimeEdit::timeChanged, this, [this] {
    if (!updating_) basicTimeEdited();
  });
  connect(pickNextRunTime_, &QTimeEdit::timeChanged, this, [this] {
    if (!updating_) advancedTimeEdited();
  });
  // textEdited fires only for typing, not for setText, so no updating_ check is needed here.
  connect(edEveryMinutes_, &QLineEdit::textEdited, this, [this] { basicMinutesEdited(); });
  for (const char* name : {"edRepeatDays", "edRepeatHours", "edRepeatMinutes"}) {
    connect(control<QLineEdit>(name), &QLineEdit::textEdited, this,
            [this] { advancedIntervalEdited(); });
  }
  // editingFinished fires on Return or when focus leaves the edit, which is when the folder name
  // is cleaned.
  connect(control<QLineEdit>("edVersionsFolder"), &QLineEdit::editingFinished, this,
          [this] { versionsFolderLeft(); });
}

// Recomputes the dependent states from the boxes' current checks, so each handler calls it last
// after changing a box. The order of steps matters: later rules read enabled states set by earlier
// ones.
void TProfileForm::applyEnablingRules() {
  const bool leftToRight = control<QCheckBox>("cbLeftToRight")->isChecked();
  const bool rightToLeft = control<QCheckBox>("cbRightToLeft")->isChecked();
  const bool both = leftToRight && rightToLeft;
  rbMoveFiles_->setEnabled(!both);
  // Both directions rule out moving files, so the choice falls back to normal sync. Otherwise a
  // checked but disabled move choice would remain.
  if (both) rbNormalSync_->setChecked(true);
  rbMoveFiles_->setToolTip(both ? kOneDirectionHint : kMoveFilesHint);
  // Example: both directions checked disables moving, so noMirror is true and exact mirror is
  // unchecked and disabled, with its note shown.
  const bool noMirror = !rbMoveFiles_->isEnabled() || rbMoveFiles_->isChecked();
  auto* exactMirror = control<QCheckBox>("cbExactMirror");
  EnableAll({exactMirror, lbExactMirrorNote_}, !noMirror);
  if (noMirror) exactMirror->setChecked(false);
  lbExactMirrorNote_->setVisible(noMirror);
  // Caching the right list is only offered when copying left to right alone.
  control<QCheckBox>("cbCacheRightList")->setEnabled(leftToRight && !rightToLeft);
  // Enables an edit exactly when its box is checked.
  auto enabledWith = [this](const char* edit, const char* box) {
    control<QWidget>(edit)->setEnabled(control<QCheckBox>(box)->isChecked());
  };
  enabledWith("edWaitMinutes", "cbWaitForFileAccess");

  const bool versions = control<QCheckBox>("cbMultipleVersions")->isChecked();
  auto* useFolder = control<QCheckBox>("cbUseVersionsFolder");
  EnableAll({control<QLineEdit>("edMaxVersions"), useFolder}, versions);
  // This reads useFolder's enabled state set just above. Unchecking multiple versions therefore
  // also disables the folder edit and the older choices, even though useFolder keeps its check.
  const bool folder = useFolder->isEnabled() && useFolder->isChecked();
  auto* folderEdit = control<QLineEdit>("edVersionsFolder");
  EnableAll({folderEdit, control<QCheckBox>("cbOlderSubfolder"), control<QCheckBox>("cbOlderTree")},
            folder);
  // An empty folder name gets the default "Older" as soon as the folder becomes usable.
  if (folder && folderEdit->text().isEmpty()) folderEdit->setText("Older");

  enabledWith("edRetrySeconds", "cbRetryListBuild");
  enabledWith("edSpeedLimit", "cbSpeedLimit");
  EnableAll({control<QLineEdit>("edMinSize"), control<QLineEdit>("edMaxSize")},
            control<QCheckBox>("cbFilterSizes")->isChecked());
  EnableAll({pickMinDate_, pickMaxDate_}, control<QCheckBox>("cbFilterTimestamps")->isChecked());
  EnableAll({rbAgeLessThan_, rbAgeOver_, spAgeDays_}, control<QCheckBox>("cbFileAge")->isChecked());

  const bool nextRun = control<QCheckBox>("cbNextRun")->isChecked();
  auto* repeat = control<QCheckBox>("cbRepeat");
  EnableAll({pickNextRunDate_, pickNextRunTime_, repeat, control<QCheckBox>("cbAutoUpdate")},
            nextRun);
  // The repeat controls need both the next run and repeat checked, following the same pattern as
  // the folder rule.
  const bool repeating = repeat->isEnabled() && repeat->isChecked();
  EnableAll({control<QLineEdit>("edRepeatDays"), control<QLineEdit>("edRepeatHours"),
             control<QLineEdit>("edRepeatMinutes"), control<QRadioButton>("rbRepeatWhileNoError"),
             control<QRadioButton>("rbRepeatIndefinitely"), control<QRadioButton>("rbRepeatOnly")},
            repeating);
  // The count edit is usable only when repeating a fixed number of times.
  control<QLineEdit>("edRepeatTimes")
      ->setEnabled(repeating && control<QRadioButton>("rbRepeatOnly")->isChecked());
  // The simplified controls follow their own box alone.
  EnableAll({rbRunDaily_, pickDailyTime_, rbRunEvery_, edEveryMinutes_},
            control<QCheckBox>("cbUseSimplified")->isChecked());
}

// Fills the minutes edit when the box is checked and its text is not a nonzero number. For
// example, "" or "0" becomes "60", while "15" stays.
void TProfileForm::waitClicked() {
  auto* minutes = control<QLineEdit>("edWaitMinutes");
  long long value = 0;
  if (control<QCheckBox>("cbWaitForFileAccess")->isChecked() &&
      (!ParseInt64(TrimBlanks(minutes->text().toStdString()), value) || value == 0)) {
    minutes->setText(kWaitMinutesWhenChecked);
  }
  applyEnablingRules();
}

// Date filtering and file age exclude each other. Checking one unchecks the other, while
// unchecking leaves the other as it was.
void TProfileForm::timestampsClicked() {
  if (control<QCheckBox>("cbFilterTimestamps")->isChecked()) {
    control<QCheckBox>("cbFileAge")->setChecked(false);
  }
  applyEnablingRules();
}

void TProfileForm::fileAgeClicked() {
  if (control<QCheckBox>("cbFileAge")->isChecked()) {
    control<QCheckBox>("cbFilterTimestamps")->setChecked(false);
  }
  applyEnablingRules();
}

// Checking one of the two older choices unchecks the other, and both may be unchecked. Any clicked
// box other than the tree box unchecks the subfolder box.
void TProfileForm::olderChoiceClicked(QCheckBox* clicked) {
  auto* subfolder = control<QCheckBox>("cbOlderSubfolder");
  auto* tree = control<QCheckBox>("cbOlderTree");
  if (clicked->isChecked()) (clicked == subfolder ? tree : subfolder)->setChecked(false);
}

// Cleans the versions folder name when the edit is left, and warns only when the text actually
// changed.
void TProfileForm::versionsFolderLeft() {
  auto* edit = control<QLineEdit>("edVersionsFolder");
  const std::string text = ReadBytes(edit);
  std::string cleaned = VersionsFolderWithoutSeparators(text);
  const std::string trimmed = TrimBlanks(cleaned);
  // Example: " .. " trims to "..", so cleaned becomes "Older", differs from the text, and the
  // warning shows.
  if (trimmed == "." || trimmed == "..") cleaned = "Older";
  if (cleaned == text) return;
  ShowWarning(kIllegalCharactersText);
  ShowBytes(edit, cleaned);
}

// Unchecking restores the plain caption and leaves volumeLabel_ as it is. Checking queries the
// volume of the trimmed right path; a nonempty label is shown, otherwise the box is unchecked
// again with a warning.
void TProfileForm::volumeLabelClicked() {
  if (!cbVolumeLabel_->isChecked()) {
    cbVolumeLabel_->setText(kVolumeLabelCaption);
    return;
  }
  const std::string rightPath = TrimBlanks(ReadBytes(edRightPath_));
  platform::VolumeFacts facts;
  const bool known = platform::QueryVolume(rightPath, facts) == platform::kOk;
  if (known && !facts.label.empty()) {
    showVolumeLabel(facts.label);
    return;
  }
  // The warning names the mount point when the query succeeded, else the path as typed.
  const std::string root = known ? facts.mountPoint : rightPath;
  cbVolumeLabel_->setChecked(false);
  ShowWarning("Could not get the volume label for drive " + root +
              "\", or the drive has no label.");
}

// The label is kept beside the box: its caption takes "&" as a mnemonic, so it shows the
// label with every "&" doubled.
void TProfileForm::showVolumeLabel(const std::string& label) {
  // volumeLabel_ keeps the label as given, and only the caption is derived from it. An empty label
  // leaves the box unchecked with the plain caption.
  volumeLabel_ = label;
  cbVolumeLabel_->setChecked(!label.empty());
  cbVolumeLabel_->setText(label.empty() ? QString(kVolumeLabelCaption)
                                        : kVolumeLabelPrefix + WithoutMnemonics(label));
}

// A check opens the items dialog only once the form has been shown (shownOnce_). Before that, and
// on uncheck, only the subfolder box is adjusted.
void TProfileForm::selectItemsClicked() {
  if (cbSelectBaseFolderItems_->isChecked() && shownOnce_) {
    editItems();
  } else {
    adjustSubfolderBox();
  }
}

// Both base paths are required. The dialog gets profileNow(), so it sees edits not yet saved. On
// accept, the paths and items are written back and itemsEdited is emitted; the subfolder box is
// adjusted on every path out.
void TProfileForm::editItems() {
  if (TrimBlanks(ReadBytes(edLeftPath_)).empty() || TrimBlanks(ReadBytes(edRightPath_)).empty()) {
    ShowWarning(kSelectPathsFirstText);
    adjustSubfolderBox();
    return;
  }
  TFSelectItems dialog(profileNow(), editorBaseItems_, window());
  if (dialog.exec() == QDialog::Accepted) {
    ShowBytes(edLeftPath_, dialog.leftPath());
    ShowBytes(edRightPath_, dialog.rightPath());
    editorBaseItems_ = dialog.itemsText();
    emit itemsEdited();
  }
  adjustSubfolderBox();
}

void TProfileForm::subfolderBoxClicked() {
  // "*" and "/" count as no choice, the same as an empty list, matching adjustSubfolderBox.
  const bool itemsChosen = cbSelectBaseFolderItems_->isChecked() && !editorBaseItems_.empty() &&
                           editorBaseItems_ != "*" && editorBaseItems_ != "/";
  if (itemsChosen) {
    // The grayed box stands for the chosen items: a click opens their list again.
    cbIncludeSubfolders_->setCheckState(Qt::PartiallyChecked);
    editItems();
    return;
  }
  adjustSubfolderBox();
}

// "*" or "/" means all items and forces the box checked. Chosen items with the select box checked
// make the box partially checked, with the mark added once. Otherwise the partial state becomes
// checked, tristate is turned off and the mark is removed.
void TProfileForm::adjustSubfolderBox() {
  std::string items = editorBaseItems_;
  if (items == "*" || items == "/") {
    items.clear();
    cbIncludeSubfolders_->setCheckState(Qt::Checked);
  }
  QString caption = cbIncludeSubfolders_->text();
  if (cbSelectBaseFolderItems_->isChecked() && !items.empty()) {
    cbIncludeSubfolders_->setTristate(true);
    cbIncludeSubfolders_->setCheckState(Qt::PartiallyChecked);
    if (!caption.endsWith(kSubfolderItemsMark)) {
      cbIncludeSubfolders_->setText(caption + kSubfolderItemsMark);
    }
    return;
  }
  if (cbIncludeSubfolders_->checkState() == Qt::PartiallyChecked) {
    cbIncludeSubfolders_->setCheckState(Qt::Checked);
  }
  cbIncludeSubfolders_->setTristate(false);
  // Chops exactly the three characters of kSubfolderItemsMark.
  if (caption.endsWith(kSubfolderItemsMark)) caption.chop(3);
  cbIncludeSubfolders_->setText(caption);
  // A fully checked subfolder box takes over from item selection. For example, items "*" end with
  // select items unchecked.
  if (cbIncludeSubfolders_->isChecked()) cbSelectBaseFolderItems_->setChecked(false);
}

// A cancelled chooser returns an empty string, which leaves the edit unchanged.
void TProfileForm::chooseFolder(QLineEdit* edit, const char* title) {
  const QString chosen = ChooseFolder(this, title, edit->text());
  if (!chosen.isEmpty()) edit->setText(chosen);
}

// Starts from shown_, so fields without controls keep their values, then overwrites them with what
// the form holds.
tSettingsProfile TProfileForm::profileNow() const {
  tSettingsProfile profile = shown_;
  ReadFromForm(profile);
  return profile;
}

}  // namespace zezivov
