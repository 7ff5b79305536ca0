#include "platform/Identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace zezivov::platform {

namespace {

// The volume serial of a UUID text: FAT's "XXXX-XXXX" as a number, NTFS's 16 hex digits by
// their low 32 bits, any other UUID by its first 8 hex digits.
std::uint32_t SerialFromUuid(const std::string& uuid) {
  std::string hex;
  for (char c : uuid) {
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
  }
  if (hex.empty()) return 0;
  if (uuid.size() == 16 && hex.size() == 16) hex = hex.substr(8);
  return static_cast<std::uint32_t>(std::strtoul(hex.substr(0, 8).c_str(), nullptr, 16));
}

std::uint32_t ReadSystemVolumeSerial() {
  struct stat root {};
  if (::stat("/", &root) != 0) return 0;
  std::error_code ec;
  for (const auto& link : std::filesystem::directory_iterator("/dev/disk/by-uuid", ec)) {
    struct stat device {};
    if (::stat(link.path().c_str(), &device) == 0 && S_ISBLK(device.st_mode) &&
        device.st_rdev == root.st_dev) {
      return SerialFromUuid(link.path().filename().string());
    }
  }
  return 0;
}

}  // namespace

const std::string& ComputerName() {
  static const std::string name = [] {
    char buffer[256] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0) return std::string();
    return std::string(buffer);
  }();
  return name;
}

std::uint32_t SystemVolumeSerial() {
  static const std::uint32_t serial = ReadSystemVolumeSerial();
  return serial;
}

}  // namespace zezivov::platform
