/*
 * Builds the email report of a run as a value from the email settings, the option bits and the
 * run's facts. ComposeEmailReport stops early with send false and no reason when there was nothing
 * to do and the option does not ask for it, or with "no recipients" when no line is an address.
 * Otherwise it fills in the server, sender, subject and mailer, attaches this run's part of the
 * log when asked and readable, and builds the text last with EmailReportText, so that its
 * attachment line matches.
 */
#include "engine/EmailReport.h"

#include "base/MailText.h"
#include "base/Path.h"
#include "base/Text.h"
#include "base/Version.h"
#include "engine/EntryTexts.h"
#include "platform/FileHandle.h"

namespace zezivov {

namespace {

constexpr const char* kNothingToBeDone = "Nothing to be done";
constexpr std::int64_t kBaseExpectedSize = 1000;

// The bytes from..end of path; false when they cannot be read whole.
bool ReadLogPart(const std::string& path, std::int64_t from, std::int64_t end,
                 std::string& content) {
  // Reads exactly end - from bytes. A read that returns 0 bytes before they are all filled (a file
  // shorter than end) fails the whole call, so a cut-off log is never attached. When from equals
  // end, the content is empty and the call succeeds.
  if (path.empty() || from < 0 || end < from) return false;
  platform::FileHandle file;
  if (file.OpenRead(path, platform::ShareMode::kShared) != platform::kOk) return false;
  if (file.Seek(from) != platform::kOk) return false;
  content.assign(static_cast<size_t>(end - from), '\0');
  size_t filled = 0;
  while (filled < content.size()) {
    size_t done = 0;
    if (file.Read(content.data() + filled, content.size() - filled, done) != platform::kOk ||
        done == 0) {
      return false;
    }
    filled += done;
  }
  return true;
}

// Each non-empty trimmed line counts as one recipient. Lines that are not an address are appended
// to skipped, which is not cleared first.
std::vector<std::string> SplitRecipients(const std::string& text,
                                         std::vector<std::string>& skipped) {
  std::vector<std::string> recipients;
  for (const std::string& line : NonEmptyTrimmedLines(text)) {
    if (IsMailAddress(line)) {
      recipients.push_back(line);
    } else {
      skipped.push_back(line);
    }
  }
  return recipients;
}

}  // namespace

std::string EmailReportText(const EmailReportFacts& facts, bool logAttached) {
  std::vector<std::string> items;
  items.push_back(std::string(kProgramTitle) + " v" + kVersionText + " Report\r\n\r\nProfile \"" +
                  facts.profileName + "\"\r\nwas started on " + LocalDateTimeText(facts.lastRun) +
                  " and has just completed.\r\n\r\nShort Results: " + facts.lastResult);
  if (facts.canceledForLackOfSpace) {
    items.push_back("Not all files could be copied to the media.\r\n");
  }
  items.push_back("\r\nDetailed Results\r\n----------------\r\n" + facts.detailedResults);
  if (!facts.lastErrorLine.empty()) items.push_back(facts.lastErrorLine + "\r\n\r\n");
  items.push_back("\r\nProfile Description\r\n----------------\r\n" + facts.description + "\r\n");
  if (logAttached) items.push_back("Log File Attached.");
  std::string text;
  // Puts CR LF only between items, so an item that ends in "\r\n" followed by the separator gives
  // a blank line.
  for (const std::string& item : items) text += (text.empty() ? "" : "\r\n") + item;
  return text;
}

EmailReport ComposeEmailReport(const EmailSettings& settings, int options,
                               const EmailReportFacts& facts) {
  EmailReport report;
  // Compares against the exact result text. The report goes back with send false and an empty
  // notSentReason, so the caller reports nothing.
  if ((options & kEmailEvenWhenNothingDone) == 0 && facts.lastResult == kNothingToBeDone) {
    return report;
  }
  report.message.recipients = SplitRecipients(settings.recipients, report.skippedLines);
  // Every line was skipped or empty.
  if (report.message.recipients.empty()) {
    report.notSentReason = "no recipients";
    return report;
  }
  report.server = {settings.server, settings.user, settings.password, settings.authenticate,
                   settings.allowPlainLogin};
  report.message.fromName = settings.senderName;
  report.message.fromAddress = TrimBlanks(settings.senderEmail);
  report.message.subject = facts.profileName + ": " + facts.lastResult;
  report.message.mailer = std::string(kProgramTitle) + " v" + kVersionText;
  std::string log;
  // Without the option, or when the log part cannot be read whole, the report still goes out, with
  // no attachment and no "Log File Attached." line.
  const bool attach = (options & kEmailAttachLog) != 0 &&
                      ReadLogPart(facts.logPath, facts.logFrom, facts.logEnd, log);
  if (attach) {
    // For example, a 5000-byte log gives 5000 * 7 / 5 + 1000 = 8000. Without an attachment the
    // default of 1000 stays, so expectedSize is never 0.
    report.expectedSize = static_cast<std::int64_t>(log.size()) * 7 / 5 + kBaseExpectedSize;
    report.message.attachment = platform::MailAttachment{FileNamePart(facts.logPath), std::move(log)};
  }
  report.message.text = EmailReportText(facts, attach);
  report.send = true;
  return report;
}

}  // namespace zezivov
