#include "engine/run/FreeSpace.h"

#include <algorithm>
#include <limits>

#include "platform/FolderHandle.h"
#include "platform/Volumes.h"

namespace zezivov {

namespace {

std::optional<std::int64_t> AskSystem(const std::string& folder) {
  std::uint64_t available = 0;
  std::uint64_t total = 0;
  if (platform::QueryVolumeSpace(folder, available, total) != platform::kOk) return std::nullopt;
  constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(std::min(available, kMost));
}

}  // namespace

std::optional<std::uint64_t> tFreeSpaceFigures::VolumeOf(const std::string& folder) {
  const auto known = volumeOf_.find(folder);
  if (known != volumeOf_.end()) return known->second;
  std::optional<std::uint64_t> volume;
  // The folder itself, reached as the profile names it (a base may be a link to a folder).
  platform::FolderHandle handle;
  platform::FileIdentity identity;
  if (handle.Open(folder, "") == platform::kOk && handle.Identity(".", identity) == platform::kOk) {
    volume = identity.device;
  }
  volumeOf_.emplace(folder, volume);
  return volume;
}

std::optional<std::int64_t> tFreeSpaceFigures::Available(const std::string& folder,
                                                         bool askAgain) {
  const std::optional<std::uint64_t> volume = VolumeOf(folder);
  // A folder that cannot be looked at is asked about each time (the system says what it can).
  if (!volume) return AskSystem(folder);
  const auto known = available_.find(*volume);
  if (known != available_.end() && !askAgain) return known->second;
  return available_[*volume] = AskSystem(folder);
}

void tFreeSpaceFigures::Use(const std::string& folder, std::int64_t bytes) {
  const std::optional<std::uint64_t> volume = VolumeOf(folder);
  if (!volume) return;
  const auto known = available_.find(*volume);
  if (known == available_.end() || !known->second) return;
  *known->second -= bytes;
}

}  // namespace zezivov
