#pragma once
// What the benchmark programs share: their trees, made once and reused, and timing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// Makes base/left and base/right with generate(root, isRight) unless an earlier run finished
// them (generate writes root/.complete last), so warm runs measure the same trees.
inline void PrepareTrees(const std::string& base,
                         const std::function<void(const std::string&, bool)>& generate) {
  for (const bool isRight : {false, true}) {
    const std::string root = base + (isRight ? "/right" : "/left");
    if (std::filesystem::exists(root + "/.complete")) continue;
    std::printf("generating %s\n", root.c_str());
    std::filesystem::remove_all(root);
    generate(root, isRight);
  }
}

}  // namespace zezivov::bench
