/*
 * Maps each ConfirmKind through one table to its dialog texts and its two profile fields, and
 * builds the per-phase ConfirmationState from the profile. The Confirm* methods of tSyncProfileRun
 * first test whether a kind applies, then call ConfirmAction. ConfirmAction answers from the state
 * when a kind is settled; otherwise it shows the dialog and may settle the kind for the rest of
 * the phase. SetUpConfirmations has to run before a copy phase, because until then the default
 * state refuses every kind without asking.
 */
#include "engine/run/Confirmations.h"

#include "engine/EntryTexts.h"
#include "engine/QuestionRoutines.h"
#include "engine/SyncProfileRun.h"
#include "engine/decide/TimeComparison.h"
#include "engine/run/LogLines.h"
#include "engine/run/ResultCodes.h"

namespace zezivov {

namespace {

// The answers of the info-choice dialog, in the order ConfirmOptions offers them.
enum ConfirmAnswer {
  // ConfirmAction's switch depends on these numbers: any answer that is not listed, 0 included,
  // falls to its default branch and cancels the run.
  kAnswerCancel = 0,
  kAnswerNotThisFile = 1,
  kAnswerThisFile = 2,
  kAnswerNoneOfKind = 3,
  kAnswerAllOfKind = 4,
  kAnswerAllAndDisable = 5,  // "Disable this type of warning for this profile" ticked
};

// Each kind's text, attended warning option and unattended permission.
struct KindOptions {
  const char* text;
  bool tProfileSettings::*warning;
  bool tProfileSettings::*permission;
};

// The table is indexed by ConfirmKind's value, so its rows must stay in the enum's order; for
// example, kNewer (2) gives "newer", WarnNewer and UAOverwriteNewer.
constexpr KindOptions kKinds[kConfirmKindCount] = {
    {"read-only", &tProfileSettings::WarnReadOnly, &tProfileSettings::UAOverwriteReadOnly},
    {"larger", &tProfileSettings::WarnLarger, &tProfileSettings::UAOverwriteLarger},
    {"newer", &tProfileSettings::WarnNewer, &tProfileSettings::UAOverwriteNewer},
    {"to be deleted", &tProfileSettings::WarnDeletions, &tProfileSettings::UADeleteFiles},
};

const KindOptions& KindOf(ConfirmKind kind) { return kKinds[static_cast<int>(kind)]; }

// Builds one of the dialog's two file panels: the path with display texts for its time and size.
FileFacts FactsOf(const std::string& path, platform::FileTime time, std::int64_t size) {
  return {path, FileTimeText(time), SizeText(size)};
}

}  // namespace

const char* ConfirmKindText(ConfirmKind kind) { return KindOf(kind).text; }

std::string ConfirmMessage(ConfirmKind kind) {
  return std::string("Destination File is ") + ConfirmKindText(kind) + ".";
}

// Only deletion has its own wording. The other kinds build theirs from the kind text; for example,
// kLarger yields "Do not overwrite any larger files" and "Overwrite all larger files".
std::vector<std::string> ConfirmOptions(ConfirmKind kind) {
  if (kind == ConfirmKind::kDeletion) {
    return {"Do not delete this file", "Delete this file", "Do not delete any files",
            "Delete all unneeded files (so that mirror matches model)"};
  }
  const std::string text = ConfirmKindText(kind);
  return {"Do not overwrite this file", "Overwrite this file",
          "Do not overwrite any " + text + " files", "Overwrite all " + text + " files"};
}

bool tProfileSettings::*WarningOptionField(ConfirmKind kind) { return KindOf(kind).warning; }

bool tProfileSettings::*PermissionField(ConfirmKind kind) { return KindOf(kind).permission; }

ConfirmationState ConfirmationState::ForCopyPhase(const tProfileSettings& profile,
                                                  bool unattended) {
  ConfirmationState state;
  // An attended run with WarnNewer off gives Answered true and Allowed true, so newer files are
  // overwritten silently. An unattended run always counts a kind as answered and takes Allowed
  // from its permission. An attended run with the warning on leaves the kind unanswered, so it is
  // asked.
  for (int index = 0; index < kConfirmKindCount; ++index) {
    const auto kind = static_cast<ConfirmKind>(index);
    state.Answered(kind) = unattended || !(profile.*WarningOptionField(kind));
    state.Allowed(kind) = !unattended || profile.*PermissionField(kind);
  }
  return state;
}

bool ReadOnlyQuestionApplies(const tProfileSettings& profile, const tLxFile& destination,
                             const tLxFileStat& destinationStat) {
  // A kept backup version preserves the old file anyway, so neither this check nor the larger one
  // asks. The newer check below does not look at backups.
  return !profile.KeepsBackupVersions() && destination.IsReadOnly(destinationStat);
}

bool LargerQuestionApplies(const tProfileSettings& profile, std::int64_t sourceSize,
                           std::int64_t destinationSize) {
  return !profile.KeepsBackupVersions() && destinationSize > sourceSize;
}

bool NewerQuestionApplies(platform::FileTime sourceTime, platform::FileTime destinationTime) {
  // Only a strictly later destination asks; equal times ask nothing.
  return CompareFileTimes(destinationTime, sourceTime) > 0;
}

bool DeletionQuestionApplies(const tProfileSettings& profile, bool freeingMedium) {
  return !freeingMedium && !profile.KeepsBackupVersions();
}

// --- the run's side ---

void tSyncProfileRun::SetUpConfirmations() {
  Confirmations = ConfirmationState::ForCopyPhase(*this, UnattendedRun);
}

std::int32_t tSyncProfileRun::ConfirmAction(ConfirmKind kind, const std::string& sourcePath,
                                            const std::string& destPath,
                                            platform::FileTime destTime,
                                            platform::FileTime sourceTime,
                                            std::int64_t destSize, std::int64_t sourceSize) {
  // A settled kind gets no dialog: the call returns kResultDone when the kind is allowed, else
  // kResultConfirmationDenied, which refuses this one file.
  if (Confirmations.Answered(kind)) {
    return Confirmations.Allowed(kind) ? kResultDone : kResultConfirmationDenied;
  }
  BlinkTrayIcon(true);
  // The preselected answer refuses only this file.
  const int answer = ChooseWithInfo(ConfirmMessage(kind), ConfirmOptions(kind), kAnswerNotThisFile,
                                    FactsOf(sourcePath, sourceTime, sourceSize),
                                    FactsOf(destPath, destTime, destSize));
  BlinkTrayIcon(false);
  switch (answer) {
    case kAnswerNotThisFile: return kResultConfirmationDenied;
    case kAnswerThisFile: return kResultDone;
    // The refusal is remembered for the rest of the phase, so later files of this kind are refused
    // without a question.
    case kAnswerNoneOfKind:
      Confirmations.Answered(kind) = true;
      Confirmations.Allowed(kind) = false;
      return kResultConfirmationDenied;
    case kAnswerAllAndDisable:
      // Turns the profile's warning option off, so later calls to ForCopyPhase count this kind as
      // answered and allowed. It then falls through to settle the kind for this phase too.
      this->*WarningOptionField(kind) = false;
      ShowChangesInEditor();
      [[fallthrough]];
    case kAnswerAllOfKind:
      Confirmations.Answered(kind) = true;
      Confirmations.Allowed(kind) = true;
      return kResultDone;
    default:
      // Cancel stops the run, not just this pass: a waiting pass would ask again.
      RequestCancel();
      return kResultCanceled;
  }
}

std::int32_t tSyncProfileRun::ConfirmOverwrite(const ConfirmFile& source,
                                               const ConfirmFile& destination,
                                               std::string& refusalLogLine) {
  // Cleared first, so that on kResultDone the caller sees an empty line. A cancel also fills the
  // line.
  refusalLogLine.clear();
  auto ask = [&](ConfirmKind kind) {
    return ConfirmAction(kind, source.path, destination.path, destination.time, source.time,
                         destination.size, source.size);
  };
  // Larger is asked before newer. A refusal returns at once, so newer is never asked for that
  // file.
  if (LargerQuestionApplies(*this, source.size, destination.size)) {
    if (const std::int32_t code = ask(ConfirmKind::kLarger); code != kResultDone) {
      refusalLogLine = LargerKeptLogLine(destination.path);
      return code;
    }
  }
  if (NewerQuestionApplies(source.time, destination.time)) {
    if (const std::int32_t code = ask(ConfirmKind::kNewer); code != kResultDone) {
      refusalLogLine = NewerKeptLogLine(destination.path);
      return code;
    }
  }
  return kResultDone;
}

std::int32_t tSyncProfileRun::ConfirmDeletion(const ConfirmFile& file, bool freeingMedium) {
  if (!DeletionQuestionApplies(*this, freeingMedium)) return kResultDone;
  // A deletion has no source: the path is empty, and the file's own time and size fill both
  // panels.
  return ConfirmAction(ConfirmKind::kDeletion, "", file.path, file.time, file.time, file.size,
                       file.size);
}

std::int32_t tSyncProfileRun::ConfirmReadOnlyDestination(const ConfirmFile& source,
                                                         const ConfirmFile& destination,
                                                         const tLxFile& destinationFile,
                                                         const tLxFileStat& destinationStat) {
  if (!ReadOnlyQuestionApplies(*this, destinationFile, destinationStat)) return kResultDone;
  return ConfirmAction(ConfirmKind::kReadOnly, source.path, destination.path, destination.time,
                       source.time, destination.size, source.size);
}

}  // namespace zezivov
