#pragma once
// The program's own result codes of file actions, beside 0 (done) and the platform's codes.
#include <cstdint>

namespace zezivov {

inline constexpr std::int32_t kResultDone = 0;
// The destination is read-only or full, or there is no room on its disk.
inline constexpr std::int32_t kResultDestReadOnlyOrFull = 101;
// The source is locked.
inline constexpr std::int32_t kResultLocked = 107;
// The first read from the source failed.
inline constexpr std::int32_t kResultFirstReadFailed = 108;
// Canceled: the current pass of the copy phase ends.
inline constexpr std::int32_t kResultCanceled = 217;
// The user (or the unattended permission) refused the overwrite or deletion of this file.
inline constexpr std::int32_t kResultConfirmationDenied = 218;

}  // namespace zezivov
