#pragma once
// What the benchmark programs share: their trees, made once and reused, and timing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TreeGenerator.h"
#include "TreeMutation.h"

namespace zezivov::bench {

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Wall-clock seconds of one call of work.
template <class F>
double Seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The folder for a benchmark's trees: given, or name below $TMPDIR (else /tmp).
inline std::string TreeBase(const char* given, const std::string& name) {
  if (given != nullptr) return given;
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr ? tmp : "/tmp") + "/" + name;
}

// A benchmark tree: a generated one, then mutation steps on it in order (each with its own seed).
// Two recipes of the same tree make equal copies, so a "synchronized copy" is the same recipe.
struct TreeRecipe {
  TreeSpec tree;
  std::vector<MutationStep> steps;
};

// The generator's arguments for the recipe, one command a line.
inline std::string Describe(const TreeRecipe& recipe) {
  std::string text = Describe(recipe.tree) + "\n";
  for (const MutationStep& step : recipe.steps) text += Describe(step) + "\n";
  return text;
}

// The marker beside a finished tree (not inside it, where it would be one more file to scan and
// copy): the recipe, then "digest " and the tree's digest.
inline std::string MarkerPath(const std::string& root) { return root + ".complete"; }

inline std::string ReadMarker(const std::string& root) {
  std::ifstream file(MarkerPath(root), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The tree at root, made from the recipe unless an earlier run made it from the same recipe and
// it still has the digest its marker holds, so that warm runs measure the same trees and a tree
// that a run changed, or that was left half made, is made again. Exits when it cannot be made.
inline TreeSummary PrepareTree(const std::string& root, const TreeRecipe& recipe) {
  const std::string recipeText = Describe(recipe);
  const std::string marker = ReadMarker(root);
  try {
    if (marker.starts_with(recipeText)) {
      const TreeSummary summary = DigestTree(root);
      if (marker == recipeText + "digest " + DigestText(summary.digest) + "\n") return summary;
      std::printf("%s has changed since it was made\n", root.c_str());
    }
    std::filesystem::remove(MarkerPath(root));
    std::filesystem::remove_all(root);
    std::printf("generating %s\n", root.c_str());
    TreeSummary summary = GenerateTree(root, recipe.tree);
    for (const MutationStep& step : recipe.steps) summary = MutateTree(root, step);
    std::ofstream(MarkerPath(root), std::ios::binary)
        << recipeText << "digest " << DigestText(summary.digest) << "\n";
    std::printf("%s: %s\n", root.c_str(), SummaryLine(summary).c_str());
    return summary;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cannot prepare %s: %s\n", root.c_str(), error.what());
    std::exit(2);
  }
}

// base/left and base/right.
inline void PrepareTrees(const std::string& base, const TreeRecipe& left,
                         const TreeRecipe& right) {
  PrepareTree(base + "/left", left);
  PrepareTree(base + "/right", right);
}

}  // namespace zezivov::bench
