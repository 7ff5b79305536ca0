// A trial run of the benchmark suite on tiny trees with one timed run: every entry measured and
// reported in well-formed tables, and a wrong result of ours caught. No figure is checked: times
// belong to the suite, not to the tests.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {
namespace {

constexpr const char* kTinyTrees = "0.003";
constexpr int kBudgets = 10;  // entry 1: 1, entry 2: 3 for each of two profiles, 3, 4, 5: 1 each

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int Cells(const std::string& row) {
  int bars = 0;
  bool quoted = false;  // a command in backquotes may hold a bar
  for (const char c : row) {
    if (c == '`') quoted = !quoted;
    if (c == '|' && !quoted) ++bars;
  }
  return bars - 1;
}

// Every table has a header, a separator and rows of the header's width; the report has its
// sections and one PASS or MISS line per budget.
void ExpectWellFormed(const std::string& report) {
  const std::vector<std::string> lines = Lines(report);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("|") || (i > 0 && lines[i - 1].starts_with("|"))) continue;
    ASSERT_LT(i + 1, lines.size());
    EXPECT_TRUE(lines[i + 1].starts_with("|---")) << lines[i];
    const int width = Cells(lines[i]);
    for (std::size_t row = i + 1; row < lines.size() && lines[row].starts_with("|"); ++row) {
      EXPECT_EQ(Cells(lines[row]), width) << lines[row];
      EXPECT_EQ(lines[row].find("| - |"), std::string::npos) << "not measured: " << lines[row];
    }
  }
  EXPECT_TRUE(report.starts_with("# Zezivov benchmarks\n")) << report;
  for (const char* section : {"\n## Machine\n", "\n## Entry 1 copy:", "\n## Entry 2 no-change:",
                              "\n## Entry 3 mirror:", "\n## Entry 4 large:",
                              "\n## Entry 5 million:", "\n## Budgets\n"}) {
    EXPECT_NE(report.find(section), std::string::npos) << section;
  }
  const std::string budgets = report.substr(report.find("\n## Budgets\n"));
  int judged = 0;
  for (const std::string& line : Lines(budgets)) {
    judged += line.starts_with("- PASS entry ") || line.starts_with("- MISS entry ");
  }
  EXPECT_EQ(judged, kBudgets) << budgets;
  EXPECT_EQ(report.find("WRONG RESULT"), std::string::npos) << report;
  EXPECT_EQ(report.find("COULD NOT RUN"), std::string::npos) << report;
}

class BenchSuiteTest : public IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    const ProcessResult probe =
        RunProcess(BuiltProgram("zezivov-cli"), {"--ini", temp() / "probe.ini", "run"});
    if (probe.err.find("unknown command \"run\"") != std::string::npos) {
      GTEST_SKIP() << "zezivov-cli has no run command yet: the suite has nothing of ours to run";
    }
  }

  ProcessResult RunSuite(const std::string& cli, const std::vector<std::string>& entries) {
    std::vector<std::string> args = {"--cli", cli, "--runs", "1", "--scale", kTinyTrees,
                                     "--record", temp() / "RESULTS.md", temp() / "work"};
    args.insert(args.end(), entries.begin(), entries.end());
    return RunProcess(BuiltProgram("bench_suite"), args);
  }
};

TEST_F(BenchSuiteTest, ATrialRunMeasuresAndReportsEveryEntry) {
  const std::string notes = "\n## Notes\n\nWhat dominates the missed budgets.\n";
  WriteFile(temp() / "RESULTS.md", "# Zezivov benchmarks\n\nOlder figures.\n" + notes);
  const ProcessResult run = RunSuite(BuiltProgram("zezivov-cli"), {});
  ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.out << run.err;
  const std::string recorded = ReadFile(temp() / "RESULTS.md");
  ExpectWellFormed(recorded);
  EXPECT_EQ(recorded.find("Older figures"), std::string::npos);
  EXPECT_TRUE(recorded.ends_with(notes)) << "the notes written by hand are kept";
  // The report printed is the one recorded, entry by entry (progress lines come between).
  for (std::size_t at = recorded.find("## Entry"); at != std::string::npos;) {
    const std::size_t next = recorded.find("\n## ", at + 1);
    const std::string section = recorded.substr(at, next == std::string::npos ? next : next + 1 - at);
    if (!section.starts_with("## Notes")) {
      EXPECT_NE(run.out.find(section), std::string::npos) << section;
    }
    at = next == std::string::npos ? next : next + 1;
  }
}

struct Planted {
  const char* what;
  const char* plant;  // shell commands on $right, the right folder, and $file, a file in it
  const char* caught;
};

class PlantedWrongResultTest : public BenchSuiteTest,
                               public ::testing::WithParamInterface<Planted> {};

// Our program is wrapped by a script that spoils its result after a run.
TEST_P(PlantedWrongResultTest, IsCaught) {
  const std::string wrapper = temp() / "spoiling-cli";
  WriteFile(wrapper, "#!/bin/sh\nreal='" + BuiltProgram("zezivov-cli") +
                         "'\n\"$real\" \"$@\" || exit $?\n"
                         "[ \"$3\" = run ] || exit 0\n"
                         "right=$(\"$real\" --ini \"$2\" fields \"$4\" | sed -n 's/^RightPath=//p')\n"
                         "file=$(find \"$right\" -type f -size +0 | sort | head -n 1)\n" +
                         GetParam().plant + "\n");
  ASSERT_EQ(::chmod(wrapper.c_str(), 0755), 0);
  const ProcessResult run = RunSuite(wrapper, {"1"});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("WRONG RESULT: ours: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(GetParam().caught), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("- MISS entry 1 copy: ours at most"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Spoiled, PlantedWrongResultTest,
    ::testing::Values(
        Planted{"AByteChanged",
                "stamp=$(stat -c %y \"$file\")\n"
                "printf '\\001' | dd of=\"$file\" bs=1 count=1 conv=notrunc 2>/dev/null\n"
                "touch -d \"$stamp\" \"$file\"",
                "differs in content"},
        Planted{"AFileAdded", "echo planted >\"$right/planted.txt\"",
                "planted.txt should not be there"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zezivov::test
