#pragma once
// The names of our own temporary files: a file being written beside its destination is called
// destination + "." + 16 lower-case hex digits + ".zztmp". Writers make names with
// TemporaryNameFor; the scan leaves every name IsTemporaryName accepts out of its lists, so an
// interrupted write never comes back as a file to synchronize.
#include <cstdint>
#include <string>
#include <string_view>

namespace zezivov {

inline constexpr std::string_view kTemporarySuffix = ".zztmp";
inline constexpr size_t kTemporaryTokenDigits = 16;

// path + "." + token as 16 hex digits + ".zztmp".
std::string TemporaryNameFor(std::string_view path, std::uint64_t token);

// True for a bare file name that TemporaryNameFor makes from some non-empty name.
bool IsTemporaryName(std::string_view name);

}  // namespace zezivov
