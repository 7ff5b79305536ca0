#include "platform/TerminalIO.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iostream>

namespace zezivov::platform {

namespace {

std::atomic<bool> gInterrupted{false};

// The first signal asks the run to stop where it safely can; a second one ends the process at
// once, as the signal would have without us.
void OnInterrupt(int signal) {
  if (gInterrupted.exchange(true)) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
  }
}

}  // namespace

bool IsTerminal(StandardStream stream) { return ::isatty(static_cast<int>(stream)) == 1; }

bool ReadSecretLine(std::string& line) {
  termios saved{};
  const bool hide = ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (hide) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  if (hide) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return read;
}

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read from the terminal returns, so a question can end on Ctrl+C.
  action.sa_flags = 0;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

bool InterruptRequested() { return gInterrupted.load(); }

bool AwaitInput(StandardStream stream) {
  constexpr int kCheckMilliseconds = 100;
  for (;;) {
    if (InterruptRequested()) return false;
    pollfd fd{static_cast<int>(stream), POLLIN, 0};
    const int ready = ::poll(&fd, 1, kCheckMilliseconds);
    // Ready, closed or failing: the read that follows tells which.
    if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
  }
}

void ClearInterrupt() { gInterrupted.store(false); }

}  // namespace zezivov::platform
