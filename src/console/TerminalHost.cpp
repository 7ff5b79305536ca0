/*
 * Terminal forms of the progress window and of a running profile, both feeding one TerminalStatus.
 * Progress and activity update a single status line, and results, errors and reports are printed
 * as whole lines. tTerminalProfile also answers the review through PrintPreview and a start
 * question, and takes its log settings from the stored program options. The progress window keeps
 * its caption, message and bar values and draws them only while shown.
 */
#include "console/TerminalHost.h"

#include <cstdio>

#include "console/PreviewCommand.h"
#include "console/TerminalText.h"
#include "platform/TerminalIO.h"
#include "settings/ProgramOptions.h"

namespace zezivov {

namespace {

// Gives a fixed-width percentage, and 0 when total is not positive. Example: done 1 of total 3
// gives " 33.33%".
std::string Percent(std::int64_t done, std::int64_t total) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%6.2f%%",
                total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 0.0);
  return buffer;
}

}  // namespace

void TerminalProgressWindow::Show() {
  visible_ = true;
  Redraw(true);
}

void TerminalProgressWindow::Hide() {
  visible_ = false;
  status_.Clear();
}

// Bar mode replaces any message with a percentage under kProgressCaption, starting from position
// 0.
void TerminalProgressWindow::ShowBar(int max, bool) {
  barMode_ = true;
  caption_ = kProgressCaption;
  max_ = max;
  position_ = 0;
  Redraw(true);
}

void TerminalProgressWindow::ShowMessage(const std::string& text, bool, const std::string& caption,
                                         bool) {
  barMode_ = false;
  caption_ = caption;
  message_ = text;
  Redraw(true);
}

// The setters redraw with force false, while Show, ShowBar and ShowMessage pass true.
void TerminalProgressWindow::SetMessageText(const std::string& text) {
  message_ = text;
  Redraw(false);
}

void TerminalProgressWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  Redraw(false);
}

void TerminalProgressWindow::SetBarPosition(int position, int max) {
  position_ = position;
  max_ = max;
  Redraw(false);
}

// Nothing is drawn while hidden, and values set meanwhile appear on the next Show. Example:
// caption "Copy" at bar 50 of 200 gives "Copy:  25.00%".
void TerminalProgressWindow::Redraw(bool force) {
  if (!visible_) return;
  std::string line = caption_.empty() ? "" : caption_ + ": ";
  line += barMode_ ? Percent(position_, max_) : message_;
  status_.Update(line, force);
}

tTerminalProfile::tTerminalProfile(ProfileOwner* owner, const std::string& name,
                                   TerminalStatus& status, bool attended)
    : tSyncProfileRun(owner, name), status_(status), attended_(attended) {}

// A cancel comes from cancelFlag_ or from an interrupt of the process.
bool tTerminalProfile::CancelRequested() { return cancelFlag_ || platform::InterruptRequested(); }

void tTerminalProfile::ShowCopying(const std::string& name) {
  activity_ = "Copying " + name;
  status_.Update(activity_);
}

void tTerminalProfile::ShowMoving(const std::string& name) {
  activity_ = "Moving " + name;
  status_.Update(activity_);
}

void tTerminalProfile::ShowDeleting(bool show, const std::string& name) {
  if (!show) return;
  activity_ = "Deleting " + name;
  status_.Update(activity_);
}

// Percentages and elapsed times go to the status only on a terminal, while activity names and
// printed lines are sent either way.
void tTerminalProfile::ShowTotalProgress(const tSyncResults& results, std::int64_t done) {
  if (status_.OnTerminal()) status_.Update(activity_ + "  total" + Percent(done, results.BytesTotal));
}

void tTerminalProfile::ShowFileProgress(std::int64_t done, std::int64_t size) {
  if (status_.OnTerminal()) status_.Update(activity_ + " " + Percent(done, size));
}

void tTerminalProfile::ShowElapsedTime(const std::string& text) {
  if (status_.OnTerminal()) status_.Update(activity_ + "  " + text);
}

void tTerminalProfile::BeginFile(bool, std::int64_t) {}

// Starting the access list clears the cancel flag and the kept result lines, and returns no
// entries.
std::vector<std::string> tTerminalProfile::BeginAccessList() {
  cancelFlag_ = false;
  resultLines_.clear();
  return {};
}

void tTerminalProfile::ShowFileNumber(int n) {
  if (status_.OnTerminal()) status_.Update("File #" + std::to_string(n) + " " + activity_);
}

// The last non-empty text from ShowLastMessage is appended, so the error line tells what last went
// wrong.
void tTerminalProfile::ShowErrors(const std::string& text) {
  std::string line = text;
  if (!lastMessage_.empty()) line += ". Last message: " + lastMessage_;
  status_.PrintLine(line);
}

void tTerminalProfile::ShowLastMessage(const std::string& text) {
  if (!text.empty()) lastMessage_ = text;
}

// Returns the new line's index, counting from 0 after BeginAccessList cleared the list.
int tTerminalProfile::AddResultLine(const std::string& text) {
  resultLines_.push_back(text);
  status_.PrintLine(text);
  return static_cast<int>(resultLines_.size()) - 1;
}

void tTerminalProfile::ShowAccessList() {
  status_.PrintLine("No (exclusive) access to:");
  for (const std::string& line : accessList_) status_.PrintLine("  " + line);
}

void tTerminalProfile::SetAccessList(const std::vector<std::string>& lines) {
  accessList_ = lines;
}

void tTerminalProfile::CloseProgressWindow() { status_.Clear(); }

void tTerminalProfile::ShowResults(const tSyncResults& results) {
  status_.PrintLine("Files added: left " + std::to_string(results.AddedLeft) + ", right " +
                    std::to_string(results.AddedRight));
  status_.PrintLine("Errors with " + std::to_string(results.ErrorCount) + " File(s).");
}

// Resets the per-run state, including EmailHandled and the last message.
void tTerminalProfile::OpenProgressWindow() {
  EmailHandled = false;
  cancelFlag_ = false;
  activity_.clear();
  lastMessage_.clear();
}

// Logging follows the stored program option, where mode 0 means off.
bool tTerminalProfile::LogEnabled() { return StoredLogMode() != 0; }

void tTerminalProfile::GetLogFolder(std::string& folder) { folder = StoredLogFolder(); }

int tTerminalProfile::LogMode() { return StoredLogMode(); }

void tTerminalProfile::CreateReviewWindow() {
  reviewCreated_ = true;
  reviewAnswer_ = 0;
}

// Prints the review only for an attended run with reviewOut_ set, and the return value is always
// 0.
int tTerminalProfile::ShowReviewWindow(bool show, bool) {
  if (!show || UnattendedRun || reviewOut_ == nullptr) return 0;
  status_.Clear();
  PrintPreview(*reviewOut_, *this);
  reviewOut_->flush();
  return 0;
}

// Without CreateReviewWindow the answer is 1. Otherwise the start question is asked once and its
// answer kept: 1 to start, or 2 when refused, when there is no question, or when an interrupt
// comes before or during it.
int tTerminalProfile::ReviewResult() {
  if (!reviewCreated_) return 1;
  if (reviewAnswer_ == 0) {
    const bool start = startQuestion_ && !platform::InterruptRequested() && startQuestion_();
    reviewAnswer_ = start && !platform::InterruptRequested() ? 1 : 2;
  }
  return reviewAnswer_;
}

// The report text is folded to one line and passed through TerminalText, and the prefix is put in
// front of it.
void tTerminalProfile::ReportLine(const std::string& text) {
  status_.PrintLine(ReportPrefix + TerminalText(OneLine(text)));
}

void tTerminalProfile::ShowWaitHeader(const std::string& text, int) { status_.PrintLine(text); }

void tTerminalProfile::ShowWaitTick(int, const std::string& text) { status_.Update(text); }

}  // namespace zezivov
