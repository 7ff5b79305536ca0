#pragma once
// A step of work on a tree, as a user between two synchronizations: some files get new content,
// some are deleted, moved or added, each set of files apart from the others. Like the trees, a
// step is the same on every machine for the same tree and seed.
#include <cstdint>
#include <string>

#include "TreeDigest.h"

namespace zezivov::bench {

// Shares of the files the tree holds before the step.
struct MutationRates {
  double changed = 0.01;  // new content (sizes as in the small tree) and a later time
  double deleted = 0.005;
  double moved = 0.005;  // renamed into another folder, name and time kept
  double added = 0.005;  // new files in any folder
};

struct MutationStep {
  std::uint64_t seed = 1;
  MutationRates rates;
};

// The generator's arguments for step: "mutate --seed 2", with the rates that differ from the
// defaults ("--moved 0.1").
std::string Describe(const MutationStep& step);

// Applies step to the tree at root. The new times lie in the day after the latest time in the
// tree; the folders that lost or gained files get times after those, set last. A file written
// in place leaves its folder's time alone. Throws std::runtime_error.
TreeSummary MutateTree(const std::string& root, const MutationStep& step);

}  // namespace zezivov::bench
