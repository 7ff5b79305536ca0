/*
 * Tests AppendFile, a writer that adds to the end of a log file. A file is used in the order Open,
 * Append and Close. The tests check that a missing file is created and an existing one grows, and
 * that each writer records where its own part of a shared file begins and ends. They also check
 * that anything other than a writable regular file is refused with a specific code and left
 * untouched, that lines from two processes writing at once never mix, and that a full disk is
 * reported. A handle that failed to open answers Append with kInvalidHandle.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <string>

#include "PlatformTestSupport.h"
#include "platform/AppendFile.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using test::ReadFile;
using test::WriteFile;

// Each test gets its own temp folder from IsolatedTest.
class AppendFileTest : public test::IsolatedTest {};

TEST_F(AppendFileTest, AMissingFileIsCreatedAndAnExistingOneGrowsAtItsEnd) {
  const std::string path = temp() / "run.log";
  {
    AppendFile file;
    ASSERT_EQ(file.Open(path), kOk);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Append("first\r\n"), kOk);
    EXPECT_EQ(file.Close(), kOk);
    EXPECT_FALSE(file.IsOpen());
  }
  AppendFile again;
  ASSERT_EQ(again.Open(path), kOk);
  EXPECT_EQ(again.Append("second\r\n"), kOk);
  EXPECT_EQ(again.Close(), kOk);
  EXPECT_EQ(ReadFile(path), "first\r\nsecond\r\n");
}

// Two writers of one file: each knows where its own part begins and ends, also after Close.
TEST_F(AppendFileTest, EachWriterKnowsItsPartOfASharedFile) {
  const std::string path = temp() / "vede.log";
  WriteFile(path, "earlier run\r\n");
  AppendFile mine;
  AppendFile other;
  ASSERT_EQ(mine.Open(path), kOk);
  ASSERT_EQ(other.Open(path), kOk);
  // Before its own first Append, a writer has no offset yet and reports -1.
  EXPECT_EQ(mine.firstWriteOffset(), -1);
  // The other writer appends first, so mine's part starts after "earlier run" and "other".
  EXPECT_EQ(other.Append("other\r\n"), kOk);
  EXPECT_EQ(mine.Append("header\r\n"), kOk);
  EXPECT_EQ(mine.Append("line\r\n"), kOk);
  EXPECT_EQ(mine.Close(), kOk);
  EXPECT_EQ(other.Append("later\r\n"), kOk);
  const std::string content = ReadFile(path);
  // firstWriteOffset is where mine's first Append landed, and writtenEnd is just past its last
  // one; both stay readable after Close.
  const auto from = static_cast<size_t>(mine.firstWriteOffset());
  const auto end = static_cast<size_t>(mine.writtenEnd());
  EXPECT_EQ(content.substr(from, end - from), "header\r\nline\r\n");
  // What the other writer appends later lands exactly at mine's writtenEnd.
  EXPECT_EQ(content.substr(end), "later\r\n");
}

TEST_F(AppendFileTest, WhatIsNotAWritableRegularFileIsRefusedAndLeftAlone) {
  WriteFile(temp() / "target.log", "target");
  // A link to an existing regular file is still refused, so links are not followed to their
  // targets.
  ASSERT_EQ(::symlink("target.log", (temp() / "link.log").c_str()), 0);
  ASSERT_EQ(::mkdir((temp() / "folder.log").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo((temp() / "fifo.log").c_str(), 0644), 0);
  WriteFile(temp() / "readonly.log", "kept");
  ASSERT_EQ(::chmod((temp() / "readonly.log").c_str(), 0444), 0);
  struct Case {
    const char* name;
    ErrorCode code;
  };
  // For each kind of target, the refusal code is also left in LastError, and the handle stays
  // closed.
  for (const Case& c : {Case{"link.log", kCantResolveFilename}, Case{"folder.log", kAccessDenied},
                        Case{"fifo.log", kInvalidParameter}, Case{"readonly.log", kAccessDenied},
                        Case{"no/such/run.log", kPathNotFound}}) {
    SCOPED_TRACE(c.name);
    AppendFile file;
    EXPECT_EQ(file.Open(temp() / c.name), c.code);
    EXPECT_EQ(LastError(), c.code);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Append("x"), kInvalidHandle);
  }
  // Neither the link's target nor the read-only file was changed by the refused opens.
  EXPECT_EQ(ReadFile(temp() / "target.log"), "target");
  EXPECT_EQ(ReadFile(temp() / "readonly.log"), "kept");
}

TEST_F(AppendFileTest, AFolderThatMayNotBeWrittenRefusesTheNewFile) {
  // Opens the temp folder to other users, while "locked" is created by root with mode 0755, so
  // nobody may enter it but may not create files in it.
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  const std::string folder = temp() / "locked";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  // The child process drops to the user nobody and reports the result code of Open as text.
  const std::optional<std::string> code = test::RunInChild([&]() -> std::string {
    if (!test::BecomeNobody()) return "could not become nobody";
    AppendFile file;
    return std::to_string(file.Open(folder + "/run.log"));
  });
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, std::to_string(kAccessDenied));
}

// Two processes appending to one file at once: every line arrives whole.
TEST_F(AppendFileTest, LinesOfTwoWritersNeverInterleave) {
  const std::string path = temp() / "common.log";
  // Each writer sends 2000 lines of 122 bytes; enough lines that writes from the two processes are
  // likely to overlap in time.
  constexpr int kLines = 2000;
  auto writer = [&](char letter) {
    const pid_t child = ::fork();
    // The parent gets the child's pid back; the child goes on to write and leaves with _exit,
    // which skips the atexit handlers it inherited from the parent.
    if (child != 0) return child;
    AppendFile file;
    if (file.Open(path) != kOk) ::_exit(1);
    const std::string line = std::string(120, letter) + "\r\n";
    for (int i = 0; i < kLines; ++i) {
      if (file.Append(line) != kOk) ::_exit(1);
    }
    ::_exit(file.Close() == kOk ? 0 : 1);
  };
  const pid_t a = writer('a');
  const pid_t b = writer('b');
  for (pid_t child : {a, b}) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::istringstream lines(ReadFile(path));
  std::string line;
  int count = 0;
  // getline splits at "\n", so every whole line still ends with "\r"; a mixed or cut line matches
  // neither entry.
  const std::set<std::string> whole = {std::string(120, 'a') + "\r", std::string(120, 'b') + "\r"};
  while (std::getline(lines, line)) {
    ASSERT_EQ(whole.count(line), 1u) << "line " << count;
    ++count;
  }
  // 4000 lines in all, so no line was lost.
  EXPECT_EQ(count, 2 * kLines);
}

TEST_F(AppendFileTest, AFullDiskIsReported) {
  const std::string mnt = temp() / "mnt";
  ASSERT_EQ(::mkdir(mnt.c_str(), 0755), 0);
  // The check needs a private mount namespace; the test is skipped on machines that refuse one.
  if (!test::PrivateMountsRefusal(mnt).empty()) {
    GTEST_SKIP() << "this machine refuses private mount namespaces (unshare -m)";
  }
  const std::optional<std::string> result = test::RunInChild([&]() -> std::string {
    // The tmpfs holds 64 KiB, while the loop would write 64 × 4096 = 256 KiB, so an Append must
    // fail before the loop ends.
    if (!test::MountPrivateTmpfs(mnt, "64k").empty()) return "mount failed";
    AppendFile file;
    if (file.Open(mnt + "/run.log") != kOk) return "open failed";
    const std::string block(4096, 'x');
    for (int i = 0; i < 64; ++i) {
      if (ErrorCode code = file.Append(block); code != kOk) return std::to_string(code);
    }
    return "never full";
  });
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, std::to_string(kDiskFull));
}

}  // namespace
}  // namespace zezivov::platform
