// The copy engine where the destination fails: a full disk, another volume (a move that has to
// copy), a trash that refuses, and an fsync or close that fails. The old destination and the
// source must survive every one of them.
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <deque>

#include "base/TemporaryNames.h"
#include "engine/EntryTexts.h"
#include "engine/RunTestSupport.h"
#include "engine/run/ResultCodes.h"
#include "platform/PlatformTestSupport.h"
#include "platform/Trash.h"
#include "support/ProcessRunner.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;
using test::Folder;
using test::ReadFile;

std::string Listing(const std::string& folder) {
  std::string names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    std::vector<std::string> all;
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") all.push_back(name);
    }
    ::closedir(dir);
    std::sort(all.begin(), all.end());
    for (const std::string& name : all) names += name + " ";
  }
  return names;
}

class CopyEngineFailureTest : public test::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    mnt = temp() / "mnt";
    BuildTree(temp().path(), {Folder("left"), Folder("right"), Folder("mnt")});
    refusal = test::PrivateMountsRefusal(mnt);
    profile.SetUpConfirmations();
  }

  // Runs step in a child whose mnt is a tmpfs of size.
  std::string OnTmpfs(const std::string& size, const std::function<std::string()>& step) {
    const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
      if (!test::MountPrivateTmpfs(mnt, size).empty()) return "mount failed";
      return step();
    });
    return report ? *report : "the child crashed";
  }

  tCopyJob Job(const std::string& from, const std::string& toBase, const std::string& name) {
    tCopyJob job;
    job.Direction = "L->R";
    job.Name = name;
    job.SourcePath = from + "/" + name;
    job.SourceBase = from;
    job.DeletedCounter = &profile.Results.DeletedLeft;
    job.RenamedCounter = &profile.Results.RenamedRight;
    job.FoldersCounter = &profile.Results.FoldersCreatedRight;
    job.DestBase = job.DestFolder = toBase;
    job.DestPath = toBase + "/" + name;
    return job;
  }

  std::string mnt;
  std::string refusal;
};

#define SKIP_WITHOUT_PRIVATE_MOUNTS() \
  if (!refusal.empty()) GTEST_SKIP() << "no private mount namespaces: " << refusal

TEST_F(CopyEngineFailureTest, AFileOverTheFreeSpaceIsRefused) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  const std::string report = OnTmpfs("256k", [&] {
    return std::to_string(profile.HasFreeSpace(mnt, 300 * 1024, 0)) +
           std::to_string(profile.HasFreeSpace(mnt, 100 * 1024, 0)) +
           std::to_string(profile.HasFreeSpace(mnt, 100 * 1024, 200 * 1024));
  });
  EXPECT_EQ(report, "010");
}

// A disk that fills during the copy: unattended, each file is skipped and logged, and the fourth
// in a row cancels the run; nothing half-written is left.
TEST_F(CopyEngineFailureTest, UnattendedTheFourthWriteFailureInARowCancels) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  for (const char* name : {"1.bin", "2.bin", "3.bin", "4.bin"}) {
    BuildTree(left, {File(name, std::string(150 * 1024, 'd'))});
  }
  const size_t header = OpenCommonLog();
  profile.UnattendedRun = true;
  const std::string report = OnTmpfs("64k", [&] {
    profile.CopyPhase.CopyBufferSize = 102400;
    std::string text;
    for (const char* name : {"1.bin", "2.bin", "3.bin", "4.bin"}) {
      const std::int32_t code = profile.CopyOrMove(Job(left, mnt, name));
      text += std::to_string(code) + " " + std::to_string(profile.IsCanceled()) + " " +
              profile.CopyPhase.ResultNote + "\n";
    }
    return text + Listing(mnt);
  });
  EXPECT_EQ(report,
            "101 0 writing problems (full?)\n101 0 writing problems (full?)\n"
            "101 0 writing problems (full?)\n101 1 ABORTED DUE TO WRITING PROBLEMS (disk full?)\n");
  const std::string log = LogAfter(header);
  EXPECT_TRUE(log.starts_with("error writing to " + mnt + "/1.bin - skipping this file\r\n\r\n" +
                              "COPY L->R " + left + "/1.bin\r\n"))
      << log;
  size_t skips = 0;
  for (size_t at = log.find("skipping"); at != std::string::npos;
       at = log.find("skipping", at + 1)) {
    ++skips;
  }
  EXPECT_EQ(skips, 4u) << log;
}

// Attended, the user is asked; Yes writes the block again and logs it, No gives the file up.
TEST_F(CopyEngineFailureTest, AttendedAScriptedRetryIsLogged) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  BuildTree(left, {File("a.bin", std::string(150 * 1024, 'd'))});
  const size_t header = OpenCommonLog();
  questions->answers = {1, 0};
  const std::string report = OnTmpfs("64k", [&] {
    BuildTree(mnt, {File("a.bin", "old")});
    profile.CopyPhase.CopyBufferSize = 102400;
    const std::int32_t code = profile.CopyOrMove(Job(left, mnt, "a.bin"));
    return std::to_string(code) + " " + ReadFile(mnt + "/a.bin") + " " +
           std::to_string(questions->asked.size()) + " " + Listing(mnt);
  });
  EXPECT_EQ(report, "101 old 2 a.bin ");
  const std::string log = LogAfter(header);
  EXPECT_TRUE(log.starts_with("error writing to " + mnt + "/a.bin - RETRYING\r\n" +
                              "error writing to " + mnt + "/a.bin - skipping this file\r\n\r\n"))
      << log;
}

// A write-protected medium: unattended it fails at once (19); attended each Yes tries again and
// No or Cancel stops (Cancel cancels the run); the old file stays in every case.
TEST_F(CopyEngineFailureTest, AWriteProtectedMediumIsAskedAbout) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  BuildTree(left, {File("a.txt", "new")});
  struct Case {
    std::string name;
    bool unattended = false;
    std::deque<int> answers;
    std::string report;
  };
  const std::vector<Case> cases = {
      {.name = "unattended", .unattended = true, .report = "19 0 0 old"},
      {.name = "yes, then no", .answers = {1, 0}, .report = "19 2 0 old"},
      {.name = "cancel", .answers = {-1}, .report = "19 1 1 old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile.UnattendedRun = c.unattended;
    questions->answers = c.answers;
    const std::string report = OnTmpfs("1m", [&]() -> std::string {
      BuildTree(mnt, {File("a.txt", "old")});
      if (!test::RemountReadOnly(mnt)) return "remount refused";
      const std::int32_t code = profile.CopyOrMove(Job(left, mnt, "a.txt"));
      return std::to_string(code) + " " + std::to_string(questions->asked.size()) + " " +
             std::to_string(profile.IsCanceled()) + " " + ReadFile(mnt + "/a.txt");
    });
    EXPECT_EQ(report, c.report);
  }
}

// Across volumes a move copies, then deletes its source; when the trash refuses the source, the
// copy and the source both stay (5) and nothing counts as deleted.
TEST_F(CopyEngineFailureTest, AMoveAcrossVolumesCopiesAndDeletesOnlyWhatItCan) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  profile.MoveFiles = true;
  BuildTree(left, {File("a.txt", "moved", 1400000000)});
  const std::string toTmpfs = OnTmpfs("1m", [&] {
    BuildTree(mnt, {File("a.txt", "old")});
    const std::int32_t code = profile.CopyOrMove(Job(left, mnt, "a.txt"));
    return std::to_string(code) + " " + ReadFile(mnt + "/a.txt") + " " +
           std::to_string(test::FileExists(left + "/a.txt")) + " " +
           std::to_string(profile.Results.DeletedLeft) + " " + Listing(mnt);
  });
  EXPECT_EQ(toTmpfs, "0 moved 0 1 a.txt ");

  profile.RecycleDeleted = true;
  const std::string fromTmpfs = OnTmpfs("1m", [&] {
    BuildTree(mnt, {File("b.txt", "source")});
    const std::int32_t code = profile.CopyOrMove(Job(mnt, right, "b.txt"));
    return std::to_string(code) + " " + ReadFile(mnt + "/b.txt") + " " +
           ReadFile(right + "/b.txt") + " " + std::to_string(profile.Results.DeletedLeft);
  });
  EXPECT_EQ(fromTmpfs, "5 source source 0");
}

// A trash that refuses the old destination keeps it: nothing replaces it (101).
TEST_F(CopyEngineFailureTest, ATrashThatRefusesTheOldDestinationKeepsIt) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  BuildTree(left, {File("a.txt", "new")});
  profile.RecycleOverwritten = true;
  profile.UnattendedRun = true;
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    profile.MoveFiles = move;
    const std::string report = OnTmpfs("1m", [&] {
      BuildTree(mnt, {File("a.txt", "old")});
      const std::int32_t code = profile.CopyOrMove(Job(left, mnt, "a.txt"));
      return std::to_string(code) + " " + ReadFile(mnt + "/a.txt") + " " +
             ReadFile(left + "/a.txt") + " " + Listing(mnt);
    });
    EXPECT_EQ(report, "101 old new a.txt ");
  }
}

// An fsync or a close that fails on the temporary file of a move (as a failing disk would):
// the source and the old destination stay, and no temporary file is left.
TEST_F(CopyEngineFailureTest, AFailingFsyncOrCloseOfAMoveKeepsBothFiles) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const std::string probe = test::BuiltProgram("copy_move_probe");
  const std::string temporary = TemporaryNameFor(mnt + "/a.txt", 0x1234);
  const test::ProcessResult normal = test::RunProcess(probe, {left, mnt});
  EXPECT_EQ(normal.out, "0 (none)|new|0\n") << normal.err;
  for (const char* call : {"fsync", "close"}) {
    SCOPED_TRACE(call);
    test::WriteFile(left + "/a.txt", "");
    const test::ProcessResult failed = test::RunProcess(
        strace, {"-f", "-qq", "-o", "/dev/null", "-P", temporary, "-e",
                 std::string("trace=") + call, "-e", std::string("inject=") + call + ":error=EIO",
                 // The leak check cannot run under a tracer.
                 "-E", "ASAN_OPTIONS=detect_leaks=0", probe, left, mnt});
    EXPECT_EQ(failed.out, "101 new|old|0\n") << failed.err;
  }
}

// A move to where no file was: the source goes only when the new file and its name are durable.
// An fsync of the file that fails leaves no file at the destination; one of the folder, after
// the file got its name, leaves both.
TEST_F(CopyEngineFailureTest, AMoveToANewNameDeletesTheSourceOnlyWhenTheNameIsDurable) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const std::string probe = test::BuiltProgram("copy_move_probe");
  const test::ProcessResult normal = test::RunProcess(probe, {left, mnt, "fresh"});
  EXPECT_EQ(normal.out, "0 (none)|new|0\n") << normal.err;
  const std::pair<const char*, const char*> cases[] = {
      {"1", "101 new|(none)|0\n"},  // the file's
      {"2", "101 new|new|0\n"},     // the folder's
  };
  for (const auto& [when, expected] : cases) {
    SCOPED_TRACE(when);
    const test::ProcessResult failed = test::RunProcess(
        strace, {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                 std::string("inject=fsync:error=EIO:when=") + when, "-E",
                 "ASAN_OPTIONS=detect_leaks=0", probe, left, mnt, "fresh"});
    EXPECT_EQ(failed.out, expected) << failed.err;
  }
}

// A read that fails in the middle of a file (after the first block): the copy fails (101) and
// the old destination stays.
TEST_F(CopyEngineFailureTest, AFailingReadKeepsTheOldFile) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const std::string probe = test::BuiltProgram("copy_move_probe");
  const test::ProcessResult failed = test::RunProcess(
      strace, {"-f", "-qq", "-o", "/dev/null", "-P", left + "/a.txt", "-e",
               "trace=read,copy_file_range", "-e", "inject=copy_file_range:error=EIO", "-e",
               "inject=read:error=EIO:when=2+", "-E", "ASAN_OPTIONS=detect_leaks=0", probe, left,
               mnt, "copy"});
  EXPECT_EQ(failed.out, "101 250000 bytes|old|0\n") << failed.err;
}

}  // namespace
}  // namespace zezivov
