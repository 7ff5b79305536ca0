// The email report after a run: whether the options ask for one, and sending it with the
// progress dialog's bar or the result window's.
#include <algorithm>

#include "engine/ProgressDialog.h"
#include "engine/SyncProfileRun.h"
#include "engine/run/LogLines.h"
#include "settings/EmailSettings.h"

namespace zezivov {

namespace {

constexpr int kConnectingPercent = 10;
constexpr int kConnectedPercent = 20;
constexpr int kSendingSpan = 70;
constexpr int kSendingMaxPercent = 90;
constexpr int kSentPercent = 95;
constexpr int kDonePercent = 100;

// The progress dialog's bar, when the program has one.
class DialogBar : public EmailProgressBar {
 public:
  explicit DialogBar(ProgressDialog* dialog) : dialog_(dialog) {}
  void SetPosition(int percent) override {
    if (dialog_ != nullptr) dialog_->SetProgressPosition(percent);
  }

 private:
  ProgressDialog* dialog_;
};

}  // namespace

bool tSyncProfileRun::EmailWanted() {
  if (!CopyPhaseStarted || EmailHandled) return false;
  const int options = StoredEmailOptions();
  if ((options & kEmailWhenComplete) == 0) return false;
  return (options & (AutomaticRun ? kEmailScheduledTasks : kEmailManualTasks)) != 0;
}

void tSyncProfileRun::SendNotification() {
  if (!EmailWanted()) return;
  // Waiting for ZIP packages to be unpacked comes with the package transfer.
  ProgressDialog* progress = Progress();
  if (progress != nullptr) {
    progress->StartProgress(kDonePercent, false);
    progress->SetProgressCaption(kSendingEmailCaption);
  }
  DialogBar bar(progress);
  SendReport(bar);
  if (progress != nullptr) progress->FinishProgress();
}

EmailReportFacts tSyncProfileRun::ReportFacts() {
  EmailReportFacts facts;
  facts.profileName = ProfileName;
  facts.lastRun = LastRun;
  facts.lastResult = LastResult;
  facts.canceledForLackOfSpace = LowDiskSpace && IsCanceled();
  facts.detailedResults = Results.SummaryText();
  if (UseZipPackages) {
    facts.detailedResults += ZipProblemLines(ZipCreateError, ZipCopyError) +
                             ZipPackagesCopiedLine(PackagesCopied) + "\r\n";
  }
  if (!Driver.LastErrorText.empty()) facts.lastErrorLine = "Last message: " + Driver.LastErrorText;
  facts.description = ProfileSummary(true, false);
  facts.logPath = runLog_.path();
  facts.logFrom = runLog_.firstWriteOffset();
  facts.logEnd = runLog_.writtenEnd();
  return facts;
}

void tSyncProfileRun::TellEmailProblem(const std::string& text) {
  if (runLog_.IsOpen()) {
    runLog_.WriteLineIgnoringErrors(text);
  } else if (runLog_.firstWriteOffset() >= 0) {
    // The run's log is closed by now: the line goes after this run's last one.
    RunLog log;
    if (log.Open(runLog_.path()) == platform::kOk) {
      log.WriteLineIgnoringErrors(text);
      log.Close();
    }
  }
  ShowEmailProblem(text);
}

void tSyncProfileRun::SendReport(EmailProgressBar& bar) {
  const EmailReport report =
      ComposeEmailReport(LoadEmailSettings(), StoredEmailOptions(), ReportFacts());
  for (const std::string& line : report.skippedLines) {
    TellEmailProblem(std::string("email report: recipient left out. ") + kNotAnAddressText + line);
  }
  if (!report.notSentReason.empty()) TellEmailProblem(kEmailNotSentText + report.notSentReason);
  if (report.send) {
    int position = kConnectingPercent;
    bar.SetPosition(position);
    LetMessagesRun();
    platform::MailProgress progress;
    progress.connected = [&] {
      position = kConnectedPercent;
      bar.SetPosition(position);
    };
    progress.bytesSent = [&](std::int64_t sent) {
      const std::int64_t percent = kConnectedPercent + sent * kSendingSpan / report.expectedSize;
      if (percent <= kSendingMaxPercent && percent > position) {
        position = static_cast<int>(percent);
        bar.SetPosition(position);
      }
    };
    const std::string failure =
        platform::SendMail(report.server, report.message, EmailLimits, progress);
    bar.SetPosition(std::max(position, kSentPercent));
    if (!failure.empty()) TellEmailProblem(kEmailNotSentText + failure);
  }
  LetMessagesRun();
  bar.SetPosition(kDonePercent);
  EmailHandled = true;
}

}  // namespace zezivov
