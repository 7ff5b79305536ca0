/*
 * Checks MoveToTrash. A file moves into the home trash with a trashinfo record, a symbolic link is
 * trashed itself, and a file stays where it was when no trash can be made or its read-only volume
 * has none. Moves run in forked children through RunInChild, while missing items are checked in
 * this process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "PlatformTestSupport.h"
#include "platform/Trash.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using test::FileExists;
using test::ReadFile;
using test::WriteFile;

// GIO keeps the home and data folders it saw first for the life of a process, so each move to
// the trash runs in a child of its own, under this test's HOME and XDG_DATA_HOME.
class TrashTest : public test::IsolatedTest {
 protected:
  // The child prints the error code as decimal text and this process parses it back. If the child
  // dies, a failure is recorded and 9999 returned.
  ErrorCode TrashInChild(const std::string& path) {
    std::optional<std::string> code =
        test::RunInChild([&] { return std::to_string(MoveToTrash(path)); });
    if (!code) {
      ADD_FAILURE() << "the child died";
      return 9999;
    }
    return static_cast<ErrorCode>(std::stoul(*code));
  }
  std::string TrashFolder() const { return home() + "/.local/share/Trash"; }
};

TEST_F(TrashTest, AFileLandsInTheHomeTrashWithItsRestoreInformation) {
  const std::string path = home() + "/docs/letter.txt";
  WriteFile(path, "dear reader");
  ASSERT_EQ(TrashInChild(path), kOk);
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(ReadFile(TrashFolder() + "/files/letter.txt"), "dear reader");
  const std::string info = ReadFile(TrashFolder() + "/info/letter.txt.trashinfo");
  EXPECT_NE(info.find("[Trash Info]"), std::string::npos);
  // The restore record names the original full path.
  EXPECT_NE(info.find("Path=" + path), std::string::npos);
  EXPECT_NE(info.find("DeletionDate="), std::string::npos);
}

TEST_F(TrashTest, ALinkIsTrashedAsTheLinkAndItsTargetStays) {
  WriteFile(home() + "/target.txt", "stays");
  // A relative link, so the target resolves only beside the link; the lstat below checks that the
  // trashed entry is still a link.
  ASSERT_EQ(::symlink("target.txt", (home() + "/link").c_str()), 0);
  ASSERT_EQ(TrashInChild(home() + "/link"), kOk);
  EXPECT_EQ(ReadFile(home() + "/target.txt"), "stays");
  struct stat st {};
  ASSERT_EQ(::lstat((TrashFolder() + "/files/link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(TrashTest, WhenNoTrashCanBeHadTheFileIsKept) {
  // The data folder lies below a plain file: the home trash cannot be made.
  WriteFile(temp() / "blocker", "a file, not a folder");
  ::setenv("XDG_DATA_HOME", (temp() / "blocker/share").c_str(), 1);
  // XDG_DATA_HOME is set in this process before the fork, so the child inherits a data folder that
  // cannot be created.
  const std::string path = home() + "/keep.txt";
  WriteFile(path, "precious");
  EXPECT_NE(TrashInChild(path), kOk);
  EXPECT_EQ(ReadFile(path), "precious");
}

TEST_F(TrashTest, AFileOnAReadOnlyVolumeWithoutTrashIsKept) {
  const std::string mnt = temp() / "mnt";
  ::mkdir(mnt.c_str(), 0755);
  // A probe child tries the namespace and tmpfs first; machines that refuse it skip rather than
  // fail.
  if (!test::PrivateMountsRefusal(mnt).empty()) {
    GTEST_SKIP() << "this machine refuses private mount namespaces (unshare -m)";
  }
  std::optional<std::string> result = test::RunInChild([&]() -> std::string {
    if (!test::MountPrivateTmpfs(mnt, "64k").empty()) return "mount failed";
    WriteFile(mnt + "/keep.txt", "precious");
    if (!test::RemountReadOnly(mnt)) return "remount failed";
    const ErrorCode code = MoveToTrash(mnt + "/keep.txt");
    // The answer carries both the outcome and the file's content, so one string shows that the
    // file was refused and kept intact.
    return (code != kOk ? "refused " : "trashed ") + ReadFile(mnt + "/keep.txt");
  });
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, "refused precious");
}

TEST_F(TrashTest, AMissingItemIsReportedWithoutTouchingTheTrash) {
  // A missing file gives kFileNotFound, a missing parent folder kPathNotFound, and LastError keeps
  // the last code.
  EXPECT_EQ(MoveToTrash(home() + "/absent"), kFileNotFound);
  EXPECT_EQ(MoveToTrash(home() + "/no/such"), kPathNotFound);
  EXPECT_EQ(LastError(), kPathNotFound);
}

}  // namespace
}  // namespace zezivov::platform
