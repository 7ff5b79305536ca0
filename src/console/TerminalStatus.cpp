/*
 * Keeps one status line on the error stream: on a terminal each Update rewrites it in place with a
 * carriage return and an erase-to-end sequence, while off a terminal a text is printed as a new
 * line only when it differs from the last one. PrintLine and the destructor clear the status line
 * first, so lasting output starts at column zero.
 */
#include "console/TerminalStatus.h"

#include <ostream>

#include "base/Text.h"
#include "console/TerminalText.h"

namespace zezivov {

namespace {
// A few updates a second are enough to read and cost nothing next to the work.
constexpr auto kMinInterval = std::chrono::milliseconds(200);
constexpr size_t kMaxLineWidth = 79;
}  // namespace

TerminalStatus::TerminalStatus(std::ostream& err, bool onTerminal, bool plainProgress, Clock clock)
    : err_(err), onTerminal_(onTerminal), plainProgress_(plainProgress), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

TerminalStatus::~TerminalStatus() { Clear(); }

void TerminalStatus::Update(const std::string& text, bool force) {
  if (!onTerminal_) {
    if (plainProgress_ && text != lastPlain_) {
      err_ << TerminalText(text) << '\n';
      lastPlain_ = text;
    }
    return;
  }
  const auto now = clock_();
  if (!force && lineShown_ && now - lastUpdate_ < kMinInterval) return;
  lastUpdate_ = now;
  // Cut to 79 columns so the line does not wrap, since the carriage return only returns to the
  // start of the last row.
  const std::string shown = CutAtCharBoundary(TerminalText(text), kMaxLineWidth);
  err_ << '\r' << shown << "\x1b[K" << std::flush;
  lineShown_ = true;
}

void TerminalStatus::PrintLine(const std::string& text) {
  Clear();
  err_ << TerminalLines(text) << std::flush;
}

void TerminalStatus::Clear() {
  if (!lineShown_) return;
  err_ << "\r\x1b[K" << std::flush;
  lineShown_ = false;
}

}  // namespace zezivov
