#pragma once
// Letting the user interface run while the engine works on the main thread. The desktop program
// installs a hook that processes its pending events; the terminal host installs one that looks
// for an interrupt. Without a hook PumpMessages does nothing.
#include <functional>

namespace zezivov::platform {

using MessagePumpHook = std::function<void()>;

// Installs hook (an empty one removes it). Called from the main thread.
void SetMessagePumpHook(MessagePumpHook hook);

// Runs the installed hook once. Called by the engine at its fixed points, on the main thread.
void PumpMessages();

}  // namespace zezivov::platform
