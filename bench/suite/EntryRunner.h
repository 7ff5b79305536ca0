#pragma once
// Runs an entry's programs: a warm-up run each, then the timed runs, one program after the other
// in every round, each from its restored state.
#include "Suite.h"

namespace zezivov::bench {

struct RunSettings {
  int runs = 5;
  std::string logFolder;  // each program's output, for when a run goes wrong
};

EntryResult RunEntry(const Entry& entry, const RunSettings& settings);

}  // namespace zezivov::bench
