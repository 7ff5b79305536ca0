#include "app/OverviewActions.h"

#include <QTabWidget>
#include <exception>

#include "app/EditorPage.h"
#include "app/OverviewPage.h"
#include "app/ProfileLists.h"
#include "app/SyncMain.h"
#include "base/Version.h"
#include "engine/NextRun.h"
#include "engine/QuestionRoutines.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

constexpr const char* kNotRunHeading =
    "These profiles were not run, or their runs did not end well:";
constexpr const char* kLockedText = "skipped: another run of this profile is in progress";
constexpr const char* kRefusedText = "not run: the run was refused";
constexpr const char* kCanceledText = "canceled";

// The result the run left, or text when it left none of its own.
std::string ResultOr(const tSyncProfileBase& after, const std::string& before,
                     const std::string& text) {
  return after.LastResult != before && !after.LastResult.empty() ? after.LastResult : text;
}

}  // namespace

void ApplyScheduleCheck(tProfileSettings& profile, bool checked, TDateTime now) {
  if (checked && !profile.Scheduled) CheckNextRun(profile, now);
  profile.Scheduled = checked;
  AdvancePassedNextRun(profile, now);
}

OverviewActions::OverviewActions(TFSyncMain* main) : main_(main), runner_(main, main) {}

std::vector<std::string> OverviewActions::runChecked() {
  // One run at a time: a run keeps the window's events going.
  if (main_->runInProgress()) return {};
  OverviewPage* page = main_->overviewPage();
  EditorPage* editor = main_->editorPage();
  const std::vector<std::string> names = page->checkedNames();
  const bool unattended = page->runUnattended();
  std::vector<std::string> notes;
  // No second run may start from the pages meanwhile; the run's own windows stay usable.
  main_->pages()->setEnabled(false);
  for (const std::string& name : names) {
    page->selectProfile(name);
    // The editor shows the run's stored results unless a person has edits there.
    const bool reloadEditor = name == main_->editorProfileName() && !editor->contentChanged();
    const std::string note = runOne(name, unattended);
    if (!note.empty()) notes.push_back(name + ": " + note);
    if (reloadEditor) editor->loadProfile(name);
  }
  main_->pages()->setEnabled(true);
  main_->raise();
  main_->activateWindow();
  if (!notes.empty()) {
    std::string text = kNotRunHeading;
    text += "\r\n";
    for (const std::string& note : notes) text += "\r\n" + note;
    ShowMessage(text, kProgramTitle, MessageIcon::kWarning);
  }
  return notes;
}

std::string OverviewActions::runOne(const std::string& name, bool unattended) {
  // Loaded afresh: the overview may be older than the store.
  tSettingsProfile profile(name);
  if (!ProfileExists(name) || !LoadProfile(profile)) return "not run: " + NoProfileText(name);
  const std::string before = profile.LastResult;
  RunOutcome outcome = RunOutcome::kException;
  try {
    outcome = runner_.Run(profile, unattended);
  } catch (const std::exception& error) {
    main_->SetRunInProgress(false);
    return std::string("failed: ") + error.what();
  } catch (...) {
    main_->SetRunInProgress(false);
    return "failed: an unexpected error ended the run";
  }
  switch (outcome) {
    case RunOutcome::kDone:
    case RunOutcome::kNothingToDo: return "";
    case RunOutcome::kAlreadyRunning: return kLockedText;
    case RunOutcome::kRefused: return ResultOr(profile, before, kRefusedText);
    case RunOutcome::kCanceledBeforeCopy:
    case RunOutcome::kCanceledDuringCopy: return ResultOr(profile, before, kCanceledText);
    case RunOutcome::kPrepareFailed:
    case RunOutcome::kDoneWithFailures:
    case RunOutcome::kException: return ResultOr(profile, before, "failed");
  }
  return "failed";
}

void OverviewActions::scheduleChecked() {
  if (IniReadOnly()) return;
  OverviewPage* page = main_->overviewPage();
  EditorPage* editor = main_->editorPage();
  const std::string editorName = main_->editorProfileName();
  const bool editorUnchanged = !editor->contentChanged();
  const TDateTime now = ProfileNow();
  bool anyScheduled = false;
  // By name: the overview may be older than the store, so positions could pair wrong profiles.
  for (const auto& [name, checked] : page->profileChecks()) {
    tSettingsProfile stored(name);
    if (!ProfileExists(name) || !LoadProfile(stored)) continue;
    tSettingsProfile wanted = stored;
    ApplyScheduleCheck(wanted, checked, now);
    if (wanted.EncodeOptions() == stored.EncodeOptions()) {
      anyScheduled = anyScheduled || stored.Scheduled;
      continue;
    }
    // Applied to the profile as stored at the moment of writing: what another program changed
    // meanwhile stays, and a profile deleted meanwhile is not written back.
    tSettingsProfile target(name);
    const StoredChange change = UpdateProfile(target, [&](tSyncProfileBase& p) {
      ApplyScheduleCheck(p, checked, now);
      return std::string();
    });
    if (!change.Done()) continue;
    anyScheduled = anyScheduled || target.Scheduled;
    if (name != editorName) continue;
    // The editor keeps its profile: it learns the stored settings, and shows them when nobody
    // has edits there.
    if (editorUnchanged) {
      editor->loadProfile(name);
    } else {
      tSettingsProfile fresh(name);
      if (LoadProfile(fresh)) main_->ProfileSaved(name, fresh.EncodeOptions());
    }
  }
  ProfileListsRequest lists;
  lists.selectName = main_->editorProfileName();
  lists.fillOverview = true;
  main_->rebuildProfileLists(lists);
  if (anyScheduled) {
    if (main_->showPage(TFSyncMain::kSchedulerPage)) main_->refreshSchedulerPage();
  } else {
    ShowWarning(kPlaceCheckmarksText);
  }
}

void OverviewActions::editSelected() {
  const std::optional<std::string> name = main_->overviewPage()->selectedName();
  if (!name) {
    ShowWarning(kSelectProfileToEditText);
    return;
  }
  main_->editorPage()->showProfile(*name);
  main_->showPage(TFSyncMain::kEditorPage);
}

}  // namespace zezivov
