// zezivov-cli run on real trees, as whole processes: unattended runs with their standard input
// no terminal, attended runs on a pseudo-terminal answered step by step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "console/PreviewTestSupport.h"
#include "support/TerminalRunner.h"

namespace zezivov::test {
namespace {

// 1 January 2020, 12:00 UTC, the trees' default time, and one hour later.
constexpr std::int64_t kT0 = kTreeTime;

class RunTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    // No per-user runtime folder: the run lock lies beside the store, inside this test's folder.
    ::setenv("ZEZIVOV_RUN_USER_ROOT", (temp() / "no-run-user").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("ZEZIVOV_RUN_USER_ROOT");
    PreviewTest::TearDown();
  }
  ProcessResult RunUnattended() { return Cli({"run", "p", "--unattended"}); }
  TerminalResult RunAttended(const std::vector<TerminalStep>& steps) {
    return RunOnTerminal(program, {"--ini", IniPath(), "run", "p"}, steps);
  }
  // The stored value of one field, as "fields" prints it.
  std::string Field(const std::string& name) {
    const ProcessResult fields = Cli({"fields", "p"});
    const std::string key = "\n" + name + "=";
    const size_t at = ("\n" + fields.out).find(key);
    if (at == std::string::npos) return "(none)";
    const size_t start = at + key.size() - 1;
    return fields.out.substr(start, fields.out.find('\n', start) - start);
  }
};

// Every file below root as "path=content", and every folder as "path/", sorted.
std::string Files(const std::string& root) {
  std::vector<std::string> lines;
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    const std::string relative = it->path().string().substr(root.size() + 1);
    if (relative.starts_with(".zezivov")) continue;
    lines.push_back(it->is_directory() ? relative + "/"
                                       : relative + "=" + ReadFile(it->path().string()));
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + " ";
  return text;
}

std::string LastLine(const std::string& out) {
  if (out.empty()) return "";
  const size_t end = out.back() == '\n' ? out.size() - 1 : out.size();
  const size_t start = out.rfind('\n', end - 1);
  return out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

const TerminalStep kStart{"Start? [y/N] ", "y\n"};

struct RunCase {
  const char* name;
  Tree left, right;
  std::vector<std::string> fields;
  bool unattended;
  std::vector<TerminalStep> steps;  // attended: what is answered on the terminal
  int exitCode;
  const char* lastLine;  // the last line on standard output, "" for none
  const char* leftAfter;
  const char* rightAfter;
};

TEST_F(RunTest, WholeRunsOnRealTrees) {
  const RunCase cases[] = {
      {"two-way within both time tolerances",
       {File("a.txt", "L", kT0), File("b.txt", "L", kT0), File("c.txt", "c")},
       {File("a.txt", "R", kT0 + 1), File("b.txt", "R", kT0 + 3600), File("d.txt", "d")},
       {"Ignore2Secs=J", "Ignore1Hour=J"}, true, {}, 0, "2 copied",
       "a.txt=L b.txt=L c.txt=c d.txt=d ", "a.txt=R b.txt=R c.txt=c d.txt=d "},
      {"exact mirror unattended, deletions not allowed",
       {File("a.txt", "a")}, {File("a.txt", "a"), File("x.txt", "x")},
       {"RightToLeft=N", "ExactMirror=J"}, true, {}, 1, "0 copied, 1 failed",
       "a.txt=a ", "a.txt=a x.txt=x "},
      {"exact mirror unattended, deletions allowed",
       {File("a.txt", "a")}, {File("a.txt", "a"), File("x.txt", "x")},
       {"RightToLeft=N", "ExactMirror=J", "UADeleteFiles=J"}, true, {}, 0, "",
       "a.txt=a ", "a.txt=a "},
      {"exact mirror right to left, attended, started",
       {File("a.txt", "a"), File("y.txt", "y")}, {File("a.txt", "a"), File("n.txt", "n")},
       {"LeftToRight=N", "ExactMirror=J", "WarnDeletions=N"}, false, {kStart}, 0, "",
       "a.txt=a n.txt=n ", "a.txt=a n.txt=n "},
      {"move mode removing emptied folders",
       {File("sub/m.txt", "m"), File("top.txt", "t")}, {},
       {"RightToLeft=N", "MoveFiles=J", "RemoveEmptiedFolders=J"}, true, {}, 0, "",
       "", "sub/ sub/m.txt=m top.txt=t "},
      {"a moved file",
       {File("new/f.txt", "f"), File("old/keep.txt", "k")},
       {File("old/f.txt", "f"), File("old/keep.txt", "k")},
       {"DetectMoved=J", "RightToLeft=N"}, true, {}, 0, "",
       "new/ new/f.txt=f old/ old/keep.txt=k ", "new/ new/f.txt=f old/ old/keep.txt=k "},
      {"nothing to do", {File("a.txt", "a")}, {File("a.txt", "a")}, {}, true, {}, 0,
       "Nothing to be done", "a.txt=a ", "a.txt=a "},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder trees;
    left = trees / "l";
    right = trees / "r";
    BuildTree(left, c.left);
    BuildTree(right, c.right);
    Profile(c.fields);
    std::string out;
    int exitCode = -1;
    if (c.unattended) {
      const ProcessResult result = RunUnattended();
      out = result.out;
      exitCode = result.exitCode;
      if (c.exitCode == 0) {
        EXPECT_EQ(result.err, "");
      }
    } else {
      const TerminalResult result = RunAttended(c.steps);
      EXPECT_TRUE(result.stepsDone) << result.terminal;
      out = result.out;
      exitCode = result.exitCode;
    }
    EXPECT_EQ(exitCode, c.exitCode) << out;
    if (*c.lastLine != '\0') {
      EXPECT_EQ(LastLine(out), c.lastLine);
    }
    EXPECT_EQ(Field("LastResult"), LastLine(out)) << "the stored result is the last line";
    EXPECT_EQ(Files(left), c.leftAfter);
    EXPECT_EQ(Files(right), c.rightAfter);
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

}  // namespace
}  // namespace zezivov::test
