#pragma once
// What the suite measures: entries, each a piece of work done by our program and its peers on
// the same trees, with budgets that compare their medians.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zezivov::bench {

struct Program {
  std::string label;  // "ours two-way", "rsync -a", "find L R"
  std::vector<std::string> argv;
  bool ours = false;
  bool quietStdout = false;  // the peer prints what it finds; it goes to /dev/null
  std::string note;          // "for information"
  // Restores the state the work starts from; runs before every run, outside the timing.
  std::function<void()> prepare;
  // After each of our runs, outside the timing: "" or what the run left wrong.
  std::function<std::string()> check;
};

enum class Measure { kWall, kCpu, kBytesPerEntry };

struct Budget {
  std::string ours;  // our program's label
  std::string peer;  // the peer's label; "" for bytes per entry
  Measure measure = Measure::kWall;
  double limit = 1.0;
};

struct Entry {
  int number = 0;
  std::string name;  // "copy"
  std::string work;  // "small to an empty right folder"
  std::vector<std::string> trees;  // "left: WORKDIR/trees/small, 100000 files, ..."
  std::vector<Program> programs;
  std::vector<Budget> budgets;
  std::uint64_t entriesPerSide = 0;  // files and folders of one side, for bytes per entry
  std::uint64_t entriesBothSides = 0;  // files and folders of the trees it reads, for call counts
  std::vector<std::string> notes;
};

struct Measured {
  std::vector<double> wall;
  std::vector<double> cpu;
  long peakRssKiB = 0;  // the largest of the timed runs
};

struct EntryResult {
  std::vector<Measured> measured;  // one per program, in order
  std::string wrong;               // what one of our runs left wrong ("" when every run was right)
  std::string failed;              // why the entry could not be measured ("" when it was)
};

struct BudgetResult {
  std::string line;  // "PASS 1 copy: ours at most 1.00x cp -a (wall): 0.85x"
  bool held = false;
};

}  // namespace zezivov::bench
