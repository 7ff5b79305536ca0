#pragma once
// Where an entry's time goes: our command once under perf record (where installed), then once
// under strace -c -f for the system calls per entry.
#include <string>

#include "Suite.h"

namespace zezivov::bench {

// Prints both profiles of the entry's first program of ours; files go to folder. Returns false
// when the entry could not be profiled.
bool ProfileEntry(const Entry& entry, const std::string& folder);

}  // namespace zezivov::bench
