#include "platform/TerminalIO.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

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

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read from the terminal returns, so a question can end on Ctrl+C.
  action.sa_flags = 0;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

bool InterruptRequested() { return gInterrupted.load(); }

void ClearInterrupt() { gInterrupted.store(false); }

}  // namespace zezivov::platform
