#pragma once
// The free space of the destination volumes during one copy phase. Asking the system costs a
// read of the mount tables on a thread of its own, so each volume is asked once and then kept as
// a running figure that every copy lowers. It is asked again only when the figure says a file
// does not fit: deletions and replaced files may have freed space since.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zezivov {

class tFreeSpaceFigures {
 public:
  // The bytes available to this process on the volume holding folder, asked of the system when
  // not known yet or when askAgain; none when the system cannot tell.
  std::optional<std::int64_t> Available(const std::string& folder, bool askAgain);
  // Lowers the figure of folder's volume by bytes just written there.
  void Use(const std::string& folder, std::int64_t bytes);

 private:
  // The volume (device number) of folder, looked up once per folder; none when it cannot be.
  std::optional<std::uint64_t> VolumeOf(const std::string& folder);

  std::map<std::string, std::optional<std::uint64_t>> volumeOf_;
  // Per volume: the running figure, none when the system could not tell.
  std::map<std::uint64_t, std::optional<std::int64_t>> available_;
};

}  // namespace zezivov
