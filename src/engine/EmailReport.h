#pragma once
// The email report of a run as a value: who gets it, from whom, its subject, its text and its
// attachment, or why nothing goes out. Sending it is the platform's (MailSender.h).
#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "platform/MailSender.h"
#include "settings/EmailSettings.h"

namespace zezivov {

inline constexpr const char* kEmailNotSentText = "email report not sent: ";
inline constexpr const char* kSendingEmailCaption = "Sending Notification Email ...";

// The bar that shows how far the sending got, in percent.
class EmailProgressBar {
 public:
  virtual ~EmailProgressBar() = default;
  virtual void SetPosition(int percent) = 0;
};

// What the report tells of the run.
struct EmailReportFacts {
  std::string profileName;
  TDateTime lastRun = 0;
  std::string lastResult;
  bool canceledForLackOfSpace = false;
  std::string detailedResults;
  std::string lastErrorLine;  // the result window's "Last message: ..." line, or ""
  std::string description;    // the profile's summary with its schedule
  // This run's part of its log file (from its header on), or none.
  std::string logPath;
  std::int64_t logFrom = -1;
  std::int64_t logEnd = -1;
};

struct EmailReport {
  bool send = false;
  // Why nothing goes out when that is worth telling ("" when it is not, or when it goes out).
  std::string notSentReason;
  // Recipient lines that are not one address: left out, and told.
  std::vector<std::string> skippedLines;
  platform::MailServer server;
  platform::MailMessage message;
  // The progress bar's measure of the whole sending, in bytes.
  std::int64_t expectedSize = 1000;
};

// The report for facts under settings and the "EmailOptions" bits.
EmailReport ComposeEmailReport(const EmailSettings& settings, int options,
                               const EmailReportFacts& facts);

// The report's text, its items joined by CR LF.
std::string EmailReportText(const EmailReportFacts& facts, bool logAttached);

}  // namespace zezivov
