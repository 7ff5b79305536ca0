#include "platform/MessagePump.h"

#include <utility>

namespace zezivov::platform {

namespace {
MessagePumpHook& Hook() {
  static MessagePumpHook hook;
  return hook;
}
}  // namespace

void SetMessagePumpHook(MessagePumpHook hook) { Hook() = std::move(hook); }

void PumpMessages() {
  // A copy, so that a hook may replace itself while it runs.
  const MessagePumpHook hook = Hook();
  if (hook) hook();
}

}  // namespace zezivov::platform
