#pragma once
// The terminal the terminal program runs in: whether its streams are terminals, and Ctrl+C.
namespace zezivov::platform {

enum class StandardStream { kInput = 0, kOutput = 1, kError = 2 };

bool IsTerminal(StandardStream stream);

// Ctrl+C (SIGINT), SIGTERM and SIGHUP set a flag instead of ending the process; the run reads it
// as a cancel. A second such signal ends the process at once.
void CatchInterrupts();
bool InterruptRequested();
void ClearInterrupt();

}  // namespace zezivov::platform
