/*
 * Checks UpdateFileLocked, which rewrites a settings file from a function of its old contents, and
 * CanUpdateFile, which predicts whether such an update may go ahead. The tests cover keeping
 * owner, group and mode, and refusing a read-only file with kAccessDenied. They also cover writing
 * through a link to its target while the link stays, and refusing anything but a regular file with
 * kInvalidParameter.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/FileUpdate.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using test::ReadFile;
using test::WriteFile;

// Adds nothing: each test works in the temporary folder IsolatedTest gives through temp().
class FileUpdateTest : public test::IsolatedTest {};

// A settings file replaced by a run as root still belongs to its user afterwards.
TEST_F(FileUpdateTest, ReplacementKeepsOwnerAndMode) {
  // Handing a file to another user with chown needs root, so other runs skip.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const std::string path = temp() / "owned.ini";
  WriteFile(path, "old");
  ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // The function receives the old contents, and the expected "old+new" shows its return value
  // becomes the new contents.
  ASSERT_EQ(UpdateFileLocked(path, [](const std::string& old) { return old + "+new"; }), kOk);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(ReadFile(path), "old+new");
  // After the update, stat must still show nobody's uid and gid and mode 0640.
  EXPECT_EQ(st.st_uid, nobody->pw_uid);
  EXPECT_EQ(st.st_gid, nobody->pw_gid);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileUpdateTest, ReadOnlyMarkIsHonouredAndTestedAlike) {
  const std::string path = temp() / "ro.ini";
  WriteFile(path, "keep");
  // An absent file in an existing folder counts as updatable; one whose folder is missing does
  // not.
  EXPECT_TRUE(CanUpdateFile(path));
  EXPECT_TRUE(CanUpdateFile(temp() / "absent.ini"));
  EXPECT_FALSE(CanUpdateFile(temp() / "no/such/folder/x.ini"));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_FALSE(CanUpdateFile(path));
  // Refused with kAccessDenied while the file keeps "keep", so "lost" never reaches it.
  EXPECT_EQ(UpdateFileLocked(path, [](const std::string&) { return std::string("lost"); }),
            kAccessDenied);
  EXPECT_EQ(ReadFile(path), "keep");
}

TEST_F(FileUpdateTest, ALinkedSettingsFileIsUpdatedWhereItPoints) {
  const std::string target = temp() / "real.ini";
  const std::string link = temp() / "link.ini";
  WriteFile(target, "a");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(UpdateFileLocked(link, [](const std::string& old) { return old + "b"; }), kOk);
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  // lstat shows the link is still a link, not a regular file put in its place.
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(target), "ab");
}

using FileUpdateDeathTest = FileUpdateTest;

// A FIFO, a folder or a device given as the settings file is refused at once: opening a FIFO
// would wait for a writer forever, so the update runs in a child that an alarm would kill.
TEST_F(FileUpdateDeathTest, OnlyARegularFileIsUpdated) {
  const std::string fifo = temp() / "fifo.ini";
  const std::string folder = temp() / "folder.ini";
  const std::string linkToDevice = temp() / "null.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::symlink("/dev/null", linkToDevice.c_str()), 0);
  for (const std::string& path : {fifo, folder, linkToDevice}) {
    EXPECT_FALSE(CanUpdateFile(path)) << path;
    // EXPECT_EXIT runs the block in a child process; alarm(10) kills that child if opening blocks,
    // so a hang fails the test instead of stalling it. std::_Exit leaves without destructors or
    // atexit handlers, and exit code 0 stands for kInvalidParameter.
    EXPECT_EXIT(
        {
          ::alarm(10);
          const ErrorCode code =
              UpdateFileLocked(path, [](const std::string&) { return std::string("x"); });
          std::_Exit(code == kInvalidParameter ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << path;
  }
  // Afterwards the FIFO is still a FIFO and null.ini still a link, so nothing was put in their
  // place.
  struct stat st {};
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::lstat(linkToDevice.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

}  // namespace
}  // namespace zezivov::platform
