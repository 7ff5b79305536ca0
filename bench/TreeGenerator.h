#pragma once
// The benchmark trees, made the same on every machine from a kind and a seed:
// - small: 100 000 files of 0 to 16 KiB (about 460 MB) in 936 folders (the root, 5 folders in
//   it, 6 in each, 6 in each, 4 in each), about 30 to 180 files in each folder;
// - empty: 1 000 000 empty files in about 2 500 folders (2 337 with seed 1), 4 levels of 5 to 9
//   subfolders;
// - large: 20 files of 50 MiB in the root.
// Scale multiplies the number of files and leaves the folders as they are; a scale that leaves
// the large tree less than one file gives it one file that much smaller.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TreeDigest.h"

namespace zezivov::bench {

enum class TreeKind { kSmall, kEmpty, kLarge };

struct TreeSpec {
  TreeKind kind = TreeKind::kSmall;
  std::uint64_t seed = 1;
  double scale = 1.0;
};

std::optional<TreeKind> ParseTreeKind(std::string_view name);
const char* TreeKindName(TreeKind kind);

// A number as the command line takes it back: the shortest text that reads as the same double.
std::string NumberText(double value);
// The generator's arguments for spec: "small --seed 1", "small --seed 1 --scale 0.01".
std::string Describe(const TreeSpec& spec);

// Makes the tree at target, which is created when missing and refused when it is not an empty
// folder; returns what the tree holds as read back from the disk. Throws std::runtime_error.
TreeSummary GenerateTree(const std::string& target, const TreeSpec& spec);

}  // namespace zezivov::bench
