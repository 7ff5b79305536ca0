#pragma once
// The terminal the terminal program runs in: whether its streams are terminals, and Ctrl+C.
#include <string>

namespace zezivov::platform {

enum class StandardStream { kInput = 0, kOutput = 1, kError = 2 };

bool IsTerminal(StandardStream stream);

// Reads one line from standard input without its line end; on a terminal the typed characters
// are not shown. False at the end of input with nothing read.
bool ReadSecretLine(std::string& line);

// Ctrl+C (SIGINT), SIGTERM and SIGHUP set a flag instead of ending the process; the run reads it
// as a cancel. A second such signal ends the process at once.
void CatchInterrupts();
bool InterruptRequested();
// Waits until stream has something to read; false, at once, when an interrupt is requested (also
// one that came just before the wait, which a blocking read would miss).
bool AwaitInput(StandardStream stream);
void ClearInterrupt();

}  // namespace zezivov::platform
