#pragma once
// The freedesktop.org Trash (through GIO): the trash of the file's own volume or the home trash.
#include <string>

#include "platform/Errors.h"

namespace zezivov::platform {

// Moves the file, folder or link at path (a link itself, never its target) into the trash,
// where the desktop's trash view can restore it. When that is not possible the item stays where
// it is and the call fails: nothing is ever deleted instead.
// Codes: 0; 2 absent; 3 a folder missing; 5 denied; 19 read-only file system; 50 no trash can
// be had for this volume; 112 no room; 31 any other failure.
[[nodiscard]] ErrorCode MoveToTrash(const std::string& path);

}  // namespace zezivov::platform
