#pragma once
// Progress on the terminal's error stream: one line that updates in place on a terminal
// (throttled to a few updates a second), plain lines otherwise.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

namespace zezivov {

class TerminalStatus {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // onTerminal: err is a terminal. plainProgress: off a terminal, progress texts are printed as
  // plain lines (otherwise only lines given to PrintLine appear).
  TerminalStatus(std::ostream& err, bool onTerminal, bool plainProgress, Clock clock = nullptr);
  ~TerminalStatus();

  // A progress text: the updating line on a terminal; a plain line otherwise when enabled.
  // force: shown even when the last update was only moments ago.
  void Update(const std::string& text, bool force = false);
  // A line that stays (warnings, files that could not be processed).
  void PrintLine(const std::string& text);
  // Removes the updating line.
  void Clear();
  bool OnTerminal() const { return onTerminal_; }

 private:
  std::ostream& err_;
  bool onTerminal_;
  bool plainProgress_;
  Clock clock_;
  std::chrono::steady_clock::time_point lastUpdate_{};
  bool lineShown_ = false;
  std::string lastPlain_;
};

}  // namespace zezivov
