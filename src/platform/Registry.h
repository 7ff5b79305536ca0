#pragma once
// The per-user registry emulation: one file, $XDG_CONFIG_HOME/zezivov/registry.ini (mode 0600),
// with a section per key path and a line per text value. Every operation reaches the file at
// once, under the file's lock, so several processes see each other's values.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace zezivov::platform {

// The file behind the emulated registry.
std::string RegistryFilePath();

// Key paths compare without case ("Software\Zezivov" = "SOFTWARE\zezivov").
bool RegistryKeyExists(const std::string& keyPath);
// Creates the key when absent. Codes: 0, or the file's write failure.
[[nodiscard]] ErrorCode RegistryCreateKey(const std::string& keyPath);
// The value, or none when the key or the value is absent or the file cannot be read.
std::optional<std::string> RegistryReadValue(const std::string& keyPath, const std::string& name);
// Creates the key when absent and sets the value. Codes: 0, or the file's write failure.
[[nodiscard]] ErrorCode RegistryWriteValue(const std::string& keyPath, const std::string& name,
                                           const std::string& value);
// Deletes the value if present (the key is created when absent). Codes as for writing.
[[nodiscard]] ErrorCode RegistryDeleteValue(const std::string& keyPath, const std::string& name);
// Value names of the key in stored order; empty when the key is absent.
std::vector<std::string> RegistryValueNames(const std::string& keyPath);
// Deletes the key and its values. Codes: 0 (also when absent), or the file's write failure.
[[nodiscard]] ErrorCode RegistryDeleteKey(const std::string& keyPath);

// Runs change while holding the registry file's lock, with every registry operation of this
// thread reading and changing the file's current content; what change did reaches the file
// before the lock is released, unless change answers false (then nothing is written). written
// tells which. Codes: 0, or the file's write failure (nothing of change is kept then).
[[nodiscard]] ErrorCode UpdateRegistryLocked(const std::function<bool()>& change, bool& written);

}  // namespace zezivov::platform
