#pragma once
// Who this computer is, as profiles record it when they are stamped.
#include <cstdint>
#include <string>

namespace zezivov::platform {

// The computer's network name (host name), read once per process.
const std::string& ComputerName();

// The 32-bit serial of the volume holding "/" (the system volume), read once per process;
// 0 when it has none that can be read.
std::uint32_t SystemVolumeSerial();

}  // namespace zezivov::platform
