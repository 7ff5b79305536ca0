/*
 * Runs the decision stage of a profile for the terminal and prints what a run would do, carrying
 * none of it out. RunPreviewCommand loads the profile, installs a status line, a progress window
 * when err is a terminal, and a question host that answers 0 to everything, then calls
 * DecideActions. Scan warnings go to err; the tab-separated review rows and the counters go to
 * out, so out holds only data. Cancellation gives exit code 1; a refused mode, nested bases, an
 * exception or failed lists give a message through CliError.
 */
#include "console/PreviewCommand.h"

#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "console/ProfileCommandSupport.h"
#include "console/TerminalHost.h"
#include "console/TerminalText.h"
#include "engine/BaseFolderNesting.h"
#include "engine/decide/FileTimeTexts.h"
#include "engine/scan/FolderScan.h"
#include "engine/decide/Preparation.h"
#include "engine/QuestionRoutines.h"
#include "platform/TerminalIO.h"
#include "settings/ProfileStore.h"
#include "settings/ProfileFields.h"

namespace zezivov {

namespace {

constexpr const char* kCommand = "preview";
// Rows collect in one string that is written out each time it reaches 64 KiB, so millions of rows
// neither go out one by one nor build a single huge string.
constexpr size_t kFlushBytes = 1 << 16;

// The terminal host without a review: rows are printed from the entries once decided.
class PreviewProfile : public tTerminalProfile {
 public:
  using tTerminalProfile::tTerminalProfile;
  // A preview never carries anything out.
  RunOutcome Execute(bool, bool) override { return RunOutcome::kRefused; }
};

// Nobody is asked: every question is refused (no folder is created); what the warnings say is
// printed from the scan's results afterwards.
class CollectingQuestions : public QuestionHost {
 public:
  // Every answer is 0, a refusal: nothing is shown and nothing waits for input.
  int Decide(const std::string&, bool, bool, const std::string&) override { return 0; }
  void ShowWarning(const std::string&) override {}
  int ChooseOption(const std::string&, const std::vector<std::string>&, int,
                   MessageEmphasis) override {
    return 0;
  }
  int ChooseWithInfo(const std::string&, const std::vector<std::string>&, int, const FileFacts&,
                     const FileFacts&) override {
    return 0;
  }
  Input AskInput(const std::string&, size_t, const std::string&,
                 const std::vector<std::string>&) override {
    return {};
  }
};

std::string ListFailure(const tSyncProfileRun& p) {
  // The scan's own result comes first, then text left by the decision stage; LastResult is cleared
  // before deciding, so it never holds an earlier run's text.
  if (p.ListResult.kind != ScanResult::kNone) return ScanResultText(p.ListResult, true);
  if (!p.LastResult.empty()) return p.LastResult;
  return "the file lists could not be built";
}

struct PreparedHost {
  // The profile is built from *status, and the host is declared before it in RunPreviewCommand, so
  // the status outlives the profile.
  std::unique_ptr<TerminalStatus> status;
  std::shared_ptr<CollectingQuestions> questions;
};

PreparedHost PrepareTerminal(const CliContext& context) {
  PreparedHost host;
  const bool onTerminal = platform::IsTerminal(platform::StandardStream::kError);
  host.status = std::make_unique<TerminalStatus>(context.err, onTerminal, false);
  // The progress window is installed only when err is a terminal, so a redirected err gets no
  // progress drawing.
  if (onTerminal) {
    InstallProgressDialog(std::make_unique<ProgressDialog>(
        std::make_unique<TerminalProgressWindow>(*host.status)));
  }
  host.questions = std::make_shared<CollectingQuestions>();
  // Installed before any scan, so every question asked during the decision reaches
  // CollectingQuestions.
  InstallQuestionHost(host.questions);
  platform::CatchInterrupts();
  return host;
}

}  // namespace

void PrintScanWarnings(std::ostream& err, const tSyncProfilePrep& profile) {
  if (profile.CaseWarning != CaseMismatch::kNone) {
    err << "zezivov-cli: " << TerminalText(OneLine(CaseMismatchText(profile.CaseWarning))) << '\n';
  }
  for (const ScanFailure& failure : profile.ScanFailures) {
    err << "zezivov-cli: can't read " << (failure.right ? "right" : "left") << " folder "
        << TerminalText(failure.path) << ": " << TerminalText(OneLine(failure.text))
        << " (nothing inside it will be changed)\n";
  }
}

void PrintPreview(std::ostream& out, const tSyncProfilePrep& profile) {
  FileTimeTexts times;
  std::string buffer;
  // Rows run from 1 to RowCount; each gives 7 cells, each passed through TerminalText and joined
  // by tabs.
  for (std::int32_t row = 1; row <= profile.RowCount; ++row) {
    const ReviewRowCells cells = RowCells(profile, row, times);
    for (int i = 0; i < 7; ++i) {
      if (i > 0) buffer += '\t';
      buffer += TerminalText(cells.cells[i]);
    }
    buffer += '\n';
    if (buffer.size() >= kFlushBytes) {
      out << buffer;
      buffer.clear();
    }
  }
  const ReviewCounters& c = profile.ReviewRows.Counters;
  const std::pair<const char*, std::int64_t> counters[] = {
      {"RowCount", c.RowCount},           {"FileRows", c.FileRows},
      {"FolderRows", c.FolderRows},       {"ActionCount", c.ActionCount},
      {"ListedBytes", c.ListedBytes},     {"ToRightCount", c.ToRightCount},
      {"ToRightBytes", c.ToRightBytes},   {"ToLeftCount", c.ToLeftCount},
      {"ToLeftBytes", c.ToLeftBytes},     {"RightSpaceDelta", c.RightSpaceDelta},
      {"LeftSpaceDelta", c.LeftSpaceDelta}, {"MoveLeftCount", c.MoveLeftCount},
      {"MoveLeftBytes", c.MoveLeftBytes}, {"MoveRightCount", c.MoveRightCount},
      {"MoveRightBytes", c.MoveRightBytes}, {"DeleteLeftCount", c.DeleteLeftCount},
      {"DeleteRightCount", c.DeleteRightCount}, {"DeleteBytes", c.DeleteBytes},
      {"DeleteLeftBytes", c.DeleteLeftBytes}, {"DeleteRightBytes", c.DeleteRightBytes},
      {"LargestCopySize", c.LargestCopySize},
  };
  for (const auto& [name, value] : counters) {
    buffer += name;
    buffer += ": ";
    buffer += std::to_string(value);
    buffer += '\n';
  }
  // The last rows and all counters go out in one write; flushing and the output check are left to
  // the caller.
  out << buffer;
}

int RunPreviewCommand(const CliContext& context) {
  if (context.args.size() != 1) return CliError(context, "usage: zezivov-cli preview NAME");
  PreparedHost host = PrepareTerminal(context);
  TerminalOwner owner;
  PreviewProfile profile(&owner, context.args[0], *host.status, false);
  if (const int loaded = LoadForCommand(context, kCommand, profile); loaded != kExitOk) {
    return loaded;
  }
  if (const std::string refusal = ModeDirectionProblem(profile); !refusal.empty()) {
    return CliError(context, std::string(kCommand) + ": " + refusal);
  }
  profile.Filters = ReviewFilters::ForProfile(profile);
  // Cleared so that ListFailure can only report text from this decision.
  profile.LastResult.clear();
  DecisionOutcome outcome = DecisionOutcome::kListsFailed;
  // A failed list building tells its result here, never through the settings store.
  profile.StoreScanResults = false;
  try {
    // Nested base folders are refused before any scan begins.
    if (BaseFoldersNested(profile)) {
      host.status->Clear();
      return CliError(context, std::string(kCommand) + ": " + kNestedBasesText);
    }
    outcome = DecideActions(profile, DecisionOptions{false, false, false});
  } catch (const std::exception& error) {
    host.status->Clear();
    return CliError(context, std::string(kCommand) + ": " + OneLine(error.what()));
  }
  // Cleared before any message or output, as in both error paths above, so nothing is printed over
  // the status line.
  host.status->Clear();
  // A cancel seen in the outcome or on the profile gives exit code 1, as a cancelled run does; the
  // message is written directly because CliError would return 2.
  if (outcome == DecisionOutcome::kCanceled || profile.IsCanceled()) {
    context.err << "zezivov-cli: " << kCommand << ": cancelled\n";
    return kExitRunFailed;
  }
  if (outcome == DecisionOutcome::kListsFailed) {
    return CliError(context, std::string(kCommand) + ": " + OneLine(ListFailure(profile)));
  }
  // Warnings are printed only after a successful decision, on err, ahead of the rows on out.
  PrintScanWarnings(context.err, profile);
  PrintPreview(context.out, profile);
  return kExitOk;
}

}  // namespace zezivov
