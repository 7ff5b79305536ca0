// zezivov-cli run on real trees, as whole processes: unattended runs with their standard input
// no terminal, attended runs on a pseudo-terminal answered step by step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "console/PreviewTestSupport.h"
#include "platform/PlatformTestSupport.h"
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
  const size_t newline = end == 0 ? std::string::npos : out.rfind('\n', end - 1);
  const size_t start = newline == std::string::npos ? 0 : newline + 1;
  return out.substr(start, end - start);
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

// Stopping before the copy phase leaves the trees and the store exactly as they were.
TEST_F(RunTest, AStartNotAnsweredYesChangesNothing) {
  BuildTree(left, {File("a.txt", "a")});
  BuildTree(right, {File("b.txt", "b")});
  Profile();
  const std::string store = ReadFile(IniPath());
  const std::string leftBefore = Snapshot(left);
  const std::string rightBefore = Snapshot(right);
  for (const char* answer : {"n\n", "\n", "yess\n"}) {
    SCOPED_TRACE(answer);
    const TerminalResult result = RunAttended({{"Start? [y/N] ", answer}});
    EXPECT_TRUE(result.stepsDone) << result.terminal;
    EXPECT_EQ(result.exitCode, 1);
    // The review was shown before the question: its rows and counters are on standard output.
    EXPECT_NE(result.out.find("a.txt"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("ToRightCount: 1\n"), std::string::npos) << result.out;
    EXPECT_EQ(ReadFile(IniPath()), store);
    EXPECT_EQ(Snapshot(left), leftBefore);
    EXPECT_EQ(Snapshot(right), rightBefore);
  }
}

// "YES" in any case starts, and the stored result is the result line printed last.
TEST_F(RunTest, AStartAnsweredYesInAnyCaseCopies) {
  BuildTree(left, {File("a.txt", "a")});
  BuildTree(right, {});
  Profile();
  const TerminalResult result = RunAttended({{"Start? [y/N] ", "YeS\n"}});
  EXPECT_EQ(result.exitCode, 0) << result.terminal;
  EXPECT_EQ(LastLine(result.out), "1 copied");
  EXPECT_EQ(Field("LastResult"), "1 copied");
  EXPECT_NE(Field("LastRun"), "1899-12-30 00:00:00");
  EXPECT_EQ(ReadFile(right + "/a.txt"), "a");
}

TEST_F(RunTest, EachAnswerToTheMovingQuestion) {
  struct Case {
    const char* answer;
    int exitCode;
    bool moved;
    const char* warnMovingAfter;
  };
  const std::string choose = "Choose 1-3, c to cancel [1]: ";
  for (const Case& c : {Case{"1\n", 2, false, "J"}, Case{"c\n", 2, false, "J"},
                        Case{"2\n", 0, true, "J"}, Case{"3\n", 0, true, "N"}}) {
    SCOPED_TRACE(c.answer);
    TempFolder trees;
    left = trees / "l";
    right = trees / "r";
    BuildTree(left, {File("m.txt", "m")});
    BuildTree(right, {});
    Profile({"RightToLeft=N", "MoveFiles=J", "WarnMoving=J"});
    const std::string store = ReadFile(IniPath());
    std::vector<TerminalStep> steps = {{choose, c.answer}};
    if (c.moved) steps.push_back(kStart);
    const TerminalResult result = RunAttended(steps);
    EXPECT_TRUE(result.stepsDone) << result.terminal;
    EXPECT_NE(result.terminal.find("This profile will MOVE files, DELETING them from the source!"),
              std::string::npos);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.terminal;
    EXPECT_EQ(test::FileExists(right + "/m.txt"), c.moved);
    EXPECT_EQ(test::FileExists(left + "/m.txt"), !c.moved);
    if (!c.moved) {
      EXPECT_EQ(ReadFile(IniPath()), store);
    }
    EXPECT_EQ(Field("WarnMoving"), c.warnMovingAfter);
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

// A dangerous profile set to run unattended always: No runs it attended (with the review), and
// the setting stays stored; Yes runs it unattended (no review).
TEST_F(RunTest, TheDangerousProfileQuestion) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    TempFolder trees;
    left = trees / "l";
    right = trees / "r";
    BuildTree(left, {File("a.txt", "a")});
    BuildTree(right, {File("x.txt", "x")});
    Profile({"RightToLeft=N", "ExactMirror=J", "UnattendedAlways=J", "UADeleteFiles=J",
             "WarnDeletions=N"});
    std::vector<TerminalStep> steps = {{"run it unattended?", ""},
                                       {"[y/N]? ", yes ? "y\n" : "n\n"}};
    if (!yes) steps.push_back(kStart);
    const TerminalResult result = RunAttended(steps);
    EXPECT_TRUE(result.stepsDone) << result.terminal;
    EXPECT_EQ(result.exitCode, 0) << result.terminal;
    EXPECT_EQ(result.terminal.find("Start?") != std::string::npos, !yes) << result.terminal;
    EXPECT_EQ(Files(right), "a.txt=a ");
    EXPECT_EQ(Field("UnattendedAlways"), "J");
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

// Profiles that must not run: refused before anything is read, with the reason stored.
TEST_F(RunTest, RefusedProfilesStoreWhy) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const char* result;
    const char* error;
  };
  const Case cases[] = {
      {"exact mirror with both directions",
       [this] {
         Profile();
         HandEdit([](tSettingsProfile& p) { p.ExactMirror = true; });
       },
       "refused: ", "This profile cannot run: "},
      {"the right base folder inside the left",
       [this] {
         right = left + "/backup";
         Profile();
       },
       "refused: nested base folders",
       "This profile cannot run: one base folder lies inside the other."},
      {"both base folders one folder through a link",
       [this] {
         ::symlink(left.c_str(), (temp() / "link").c_str());
         right = temp() / "link";
         Profile();
       },
       "refused: nested base folders",
       "This profile cannot run: one base folder lies inside the other."},
      {"the right base folder, not made yet, below the left one",
       [this] {
         right = left + "/not/yet";
         Profile();
       },
       "refused: nested base folders",
       "This profile cannot run: one base folder lies inside the other."},
      {"a wrong volume label",
       [this] { Profile({"VolumeLabel=NOPE"}); }, "Incorrect right volume label",
       "The volume label for the right path should be NOPE"},
      {"an invalid mask",
       [this] {
         Profile();
         HandEdit([](tSettingsProfile& p) { p.FileMasks = "*.txt;[abc"; });
       },
       "'[abc' is an invalid mask", "'[abc' is an invalid mask"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder trees;
    left = trees / "l";
    right = trees / "r";
    BuildTree(left, {File("a.txt", "a")});
    BuildTree(right, {});
    c.setUp();
    const std::string leftBefore = Snapshot(left);
    const ProcessResult result = RunUnattended();
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(LastLine(result.out).starts_with(c.result)) << result.out;
    EXPECT_TRUE(Field("LastResult").starts_with(c.result)) << Field("LastResult");
    EXPECT_TRUE(result.err.starts_with(std::string("zezivov-cli: run: ") + c.error)) << result.err;
    EXPECT_EQ(Snapshot(left), leftBefore);
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

// A backup folder inside its source is fine while the source's scan leaves it out.
TEST_F(RunTest, NestedBaseFoldersRunWhenTheOuterSelectionLeavesTheInnerOut) {
  BuildTree(left, {File("a.txt", "a"), File("backup/.keep", "")});
  right = left + "/backup";
  Profile({"RightToLeft=N", "ExcludeMasks=backup"});
  const ProcessResult result = RunUnattended();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(LastLine(result.out), "1 copied");
  EXPECT_EQ(ReadFile(right + "/a.txt"), "a");
  EXPECT_FALSE(test::FileExists(right + "/backup"));
  // The preview refuses what the run refuses.
  ASSERT_EQ(Cli({"set", "p", "ExcludeMasks=(none)"}).exitCode, 0);
  const ProcessResult preview = Preview();
  EXPECT_EQ(preview.exitCode, 2);
  EXPECT_EQ(preview.err, "zezivov-cli: preview: one base folder lies inside the other.\n");
}

TEST_F(RunTest, WrongUsage) {
  BuildTree(left, {});
  BuildTree(right, {});
  Profile();
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"run"}, {"run", "p", "q"}, {"run", "--unattended"},
                                             {"run", "p", "--unattended", "--unattended"}}) {
    const ProcessResult result = Cli(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "zezivov-cli: usage: zezivov-cli run NAME [--unattended]\n");
  }
  const ProcessResult missing = Cli({"run", "nobody-knows", "--unattended"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "zezivov-cli: run: There is no profile named \"nobody-knows\".\n");
  // Attended without a terminal on standard input: nobody could answer.
  const ProcessResult noTerminal = Cli({"run", "p"});
  EXPECT_EQ(noTerminal.exitCode, 2);
  EXPECT_NE(noTerminal.err.find("--unattended"), std::string::npos);
  EXPECT_EQ(Field("LastResult"), "");
}

// While an attended run waits for its start, another process may edit or delete the profile and
// may try to run it: the run stores only its own result into the profile as it is then, never
// brings a deleted profile back, and a second run of the profile is refused meanwhile.
TEST_F(RunTest, TheStoreBesideAWaitingRun) {
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted meanwhile" : "edited meanwhile");
    TempFolder trees;
    left = trees / "l";
    right = trees / "r";
    BuildTree(left, {File("a.txt", "a")});
    BuildTree(right, {});
    Profile();
    ProcessResult second;
    ProcessResult change;
    const TerminalResult result = RunAttended({{"Start? [y/N] ", "y\n", 0, [&] {
      second = RunUnattended();
      change = deleted ? Cli({"delete", "p"}) : Cli({"set", "p", "WaitMinutes=7"});
    }}});
    EXPECT_TRUE(result.stepsDone) << result.terminal;
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(second.err, "zezivov-cli: run: this profile is running already\n");
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(change.exitCode, 0) << change.err;
    EXPECT_EQ(result.exitCode, 0) << result.terminal;
    EXPECT_EQ(ReadFile(right + "/a.txt"), "a");
    if (deleted) {
      EXPECT_EQ(Cli({"list"}).out, "");
      EXPECT_NE(result.terminal.find("zezivov-cli: run: the run's result is not stored: There is "
                                     "no profile named \"p\"."),
                std::string::npos)
          << result.terminal;
    } else {
      EXPECT_EQ(Field("WaitMinutes"), "7");
      EXPECT_EQ(Field("LastResult"), "1 copied");
      EXPECT_NE(Field("LastRun"), "1899-12-30 00:00:00");
      ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
    }
    // The lock went with the run: the profile runs again.
    if (!deleted) continue;
    Profile();
    EXPECT_EQ(RunUnattended().exitCode, 0);
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

// The run lock is one file per store and profile in the user's runtime folder when it has one,
// whatever the environment says.
TEST_F(RunTest, TheRunLockLiesInTheUsersRuntimeFolder) {
  const std::string runUser = temp() / "run-user";
  const std::string own = runUser + "/" + std::to_string(::getuid());
  ASSERT_EQ(std::filesystem::create_directories(own), true);
  ::setenv("ZEZIVOV_RUN_USER_ROOT", runUser.c_str(), 1);
  BuildTree(left, {});
  BuildTree(right, {});
  Profile();
  EXPECT_EQ(RunUnattended().exitCode, 0);
  size_t locks = 0;
  for (const auto& item : std::filesystem::directory_iterator(own)) {
    locks += item.path().filename().string().starts_with(".zezivov-run-") ? 1 : 0;
  }
  EXPECT_EQ(locks, 1u);
  for (const auto& item : std::filesystem::directory_iterator(temp().path())) {
    EXPECT_FALSE(item.path().filename().string().starts_with(".zezivov-run-"));
  }
}

// Ctrl+C at the start question: nothing is copied and nothing stored.
TEST_F(RunTest, AnInterruptAtTheStartQuestion) {
  BuildTree(left, {File("a.txt", "a")});
  BuildTree(right, {});
  Profile();
  const std::string store = ReadFile(IniPath());
  const TerminalResult result = RunAttended({{"Start? [y/N] ", "", SIGINT}});
  EXPECT_TRUE(result.stepsDone);
  EXPECT_EQ(result.exitCode, 1) << result.terminal;
  EXPECT_NE(result.terminal.find("zezivov-cli: run: cancelled"), std::string::npos)
      << result.terminal;
  EXPECT_FALSE(test::FileExists(right + "/a.txt"));
  EXPECT_EQ(ReadFile(IniPath()), store);
}

// A signal while a large file is copied: the copy is abandoned safely, the old destination stays,
// no temporary file is left, the log is closed with its footer and the result line comes last.
TEST_F(RunTest, ASignalWhileCopyingEndsTheRunSafely) {
  const std::string big(20 * 1024 * 1024, 'n');
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    TempFolder trees;
    left = trees / "l";
    right = trees / "r";
    BuildTree(left, {File("big.bin", big, kT0 + 60)});
    BuildTree(right, {File("big.bin", "old", kT0)});
    Profile({"SpeedLimit=J", "SpeedLimitMBps=1", "RightToLeft=N", "RecycleOverwritten=N"});
    const std::string logs = trees / "logs";
    ASSERT_EQ(Cli({"option", "Logging=1", "LogFolder=" + logs}).exitCode, 0);
    const TerminalResult result = RunAttended({kStart, {"Copying big.bin", "", signal}});
    EXPECT_TRUE(result.stepsDone) << result.terminal;
    EXPECT_EQ(result.exitCode, 1) << result.terminal;
    EXPECT_EQ(Files(right), "big.bin=old ");
    const std::string last = LastLine(result.out);
    EXPECT_NE(last.find("canceled"), std::string::npos) << result.out;
    EXPECT_EQ(Field("LastResult"), last);
    const std::string log = ReadFile(logs + "/vede.log");
    EXPECT_NE(log.find("OPERATION CANCELED"), std::string::npos) << log;
    EXPECT_NE(log.find("Total duration: "), std::string::npos) << log;
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

// A folder that cannot be read (the run goes as "nobody", since root reads everything): the run
// ends with failures, says so on stderr and in the log, and changes nothing below it.
TEST_F(RunTest, AnUnreadableFolderFailsTheRun) {
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  UseProgramCopyForNobody();
  TempFolder trees;
  ASSERT_EQ(::chmod(trees.path().c_str(), 0777), 0);
  left = trees / "l";
  right = trees / "r";
  BuildTree(left, {File("a.txt", "a"), File("locked/b.txt", "b"), Folder("locked", 0000)});
  BuildTree(right, {});
  ASSERT_EQ(::chown(right.c_str(), 65534, 65534), 0);
  Profile({"RightToLeft=N"});
  const std::string logs = trees / "logs";
  ASSERT_EQ(Cli({"option", "Logging=1", "LogFolder=" + logs}).exitCode, 0);
  ASSERT_EQ(::chmod(IniPath().c_str(), 0666), 0);
  ASSERT_EQ(::chmod(temp().path().c_str(), 0777), 0);
  const std::optional<std::string> report = RunInChild([&]() -> std::string {
    if (!BecomeNobody()) return "could not become nobody";
    const ProcessResult result = RunUnattended();
    return std::to_string(result.exitCode) + "\n" + result.err + "---\n" + result.out;
  });
  ASSERT_EQ(::chmod((left + "/locked").c_str(), 0755), 0);
  ASSERT_TRUE(report.has_value());
  EXPECT_TRUE(report->starts_with("1\n")) << *report;
  EXPECT_NE(report->find("zezivov-cli: can't read left folder " + left +
                         "/locked: Access is denied. (nothing inside it will be changed)\n"),
            std::string::npos)
      << *report;
  EXPECT_EQ(LastLine(*report), "1 copied, 1 folders not read") << *report;
  EXPECT_EQ(Files(right), "a.txt=a ");
  EXPECT_NE(ReadFile(logs + "/vede.log").find(left + "/locked"), std::string::npos);
}

// A second signal does not wait for the copy to end safely: it ends the program at once. The old
// destination is still intact.
TEST_F(RunTest, ASecondSignalEndsTheProgramAtOnce) {
  BuildTree(left, {File("big.bin", std::string(20 * 1024 * 1024, 'n'), kT0 + 60)});
  BuildTree(right, {File("big.bin", "old", kT0)});
  Profile({"SpeedLimit=J", "SpeedLimitMBps=1", "RightToLeft=N"});
  const TerminalResult result =
      RunAttended({kStart, {"Copying big.bin", "", SIGINT}, {"", "", SIGTERM}});
  EXPECT_EQ(result.exitCode, -1) << result.terminal;
  EXPECT_TRUE(result.signal == SIGTERM || result.signal == SIGINT) << result.signal;
  EXPECT_EQ(ReadFile(right + "/big.bin"), "old");
}

// A log that cannot be opened is named on stderr; the run goes on without it.
TEST_F(RunTest, ALogThatCannotBeOpened) {
  BuildTree(left, {File("a.txt", "a")});
  BuildTree(right, {});
  Profile();
  test::WriteFile(temp() / "not-a-folder", "");
  ASSERT_EQ(Cli({"option", "Logging=1", "LogFolder=" + temp() / "not-a-folder"}).exitCode, 0);
  const ProcessResult result = RunUnattended();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.err.starts_with("zezivov-cli: run: The log could not be opened: " +
                                     temp() / "not-a-folder"))
      << result.err;
  EXPECT_EQ(LastLine(result.out), "1 copied");
  EXPECT_EQ(ReadFile(right + "/a.txt"), "a");
}

}  // namespace
}  // namespace zezivov::test
