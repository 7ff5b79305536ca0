// Removing the folders a run emptied, and the folder queries of the copy phase.
#include <sys/stat.h>
#include <unistd.h>

#include "RunTestSupport.h"
#include "platform/PlatformTestSupport.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;
using test::FileExists;
using test::Folder;

class EmptiedFoldersTest : public test::RunTest {
 protected:
  // Every test here starts with the profile asking for emptied folders to be removed;
  // NothingIsRemovedUnlessTheProfileAsks turns it back off.
  void SetUp() override {
    RunTest::SetUp();
    profile.RemoveEmptiedFolders = true;
  }
};

TEST_F(EmptiedFoldersTest, EmptiedFoldersGoDeepestFirstAndAFolderStillInUseStaysSilently) {
  BuildTree(left, {Folder("a/b/c"), Folder("a-z"), File("keep/unsynced.txt")});
  BuildTree(right, {Folder("x")});
  // The expected log runs in reverse byte order of these paths: /gone first, then /keep, which is
  // left silent because it still holds a file, then a/b/c, a/b, a-z ('/' sorts after '-') and a
  // last, so each child goes before its parent. /gone does not exist and is only logged with its
  // error code.
  const FolderRemovalList leftList = {left + "/a", left + "/a/b/c", left + "/a/b", left + "/a-z",
                                      left + "/keep", left + "/gone"};
  // Marks how far the common log already reaches, so LogAfter compares only the lines the removal
  // writes.
  const size_t header = OpenCommonLog();
  // The result counts folders refused as busy, so it is 0 here. Removed folders are counted per
  // side in Results instead: 4 on the left (a/b/c, a/b, a-z, a) and 1 on the right. The missing
  // /gone adds to neither count.
  EXPECT_EQ(profile.RemoveEmptiedFolderLists(leftList, {right + "/x"}), 0);
  EXPECT_FALSE(FileExists(left + "/a"));
  EXPECT_FALSE(FileExists(left + "/a-z"));
  EXPECT_TRUE(FileExists(left + "/keep/unsynced.txt"));
  EXPECT_FALSE(FileExists(right + "/x"));
  EXPECT_EQ(profile.Results.FoldersRemovedLeft, 4);
  EXPECT_EQ(profile.Results.FoldersRemovedRight, 1);
  EXPECT_EQ(LogAfter(header), "DELETE FOLDER " + left + "/gone ERROR: 2\r\n"
                              "DELETE FOLDER " + left + "/a/b/c\r\n"
                              "DELETE FOLDER " + left + "/a/b\r\n"
                              "DELETE FOLDER " + left + "/a-z\r\n"
                              "DELETE FOLDER " + left + "/a\r\n"
                              "DELETE FOLDER " + right + "/x\r\n");
}

TEST_F(EmptiedFoldersTest, NothingIsRemovedUnlessTheProfileAsks) {
  profile.RemoveEmptiedFolders = false;
  BuildTree(left, {Folder("a")});
  const size_t header = OpenCommonLog();
  // With the option off, the call removes, counts and logs nothing.
  EXPECT_EQ(profile.RemoveEmptiedFolderLists({left + "/a"}, {}), 0);
  EXPECT_TRUE(FileExists(left + "/a"));
  EXPECT_EQ(profile.Results.FoldersRemovedLeft, 0);
  EXPECT_EQ(LogAfter(header), "");
}

// A mount point cannot be removed while mounted (busy, 32): it is counted for the closing message.
TEST_F(EmptiedFoldersTest, ABusyFolderIsCounted) {
  const std::string mnt = right + "/mnt";
  BuildTree(right, {Folder("mnt")});
  // The mount must live in a private namespace, so it needs no rights outside the child and
  // disappears with the child process.
  if (!test::PrivateMountsRefusal(mnt).empty()) {
    GTEST_SKIP() << "this machine refuses private mount namespaces (unshare -m)";
  }
  const size_t header = OpenCommonLog();
  const std::optional<std::string> busy = test::RunInChild([&]() -> std::string {
    if (!test::MountPrivateTmpfs(mnt, "64k").empty()) return "mount failed";
    // The child's answer comes back as text: either the busy count or the reason the setup failed.
    return std::to_string(profile.RemoveEmptiedFolderLists({}, {mnt}));
  });
  // The busy folder is not removed. It is logged with its code and makes up the returned count of
  // 1.
  EXPECT_EQ(busy, "1");
  EXPECT_EQ(LogAfter(header), "DELETE FOLDER " + mnt + " ERROR: 32\r\n");
}

// As "nobody", a read-only folder in a folder it may not change: the retry without the mark
// fails too, and the mark comes back.
TEST_F(EmptiedFoldersTest, AFolderThatCannotBeRemovedKeepsItsMarks) {
  // Others must be able to search the temp folder, or nobody could not reach the left tree at all.
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  BuildTree(left, {Folder("ro", 0555)});
  // Owned by nobody (65534), so the removal may drop the read-only mark as nobody, yet the left
  // folder still refuses the removal.
  ASSERT_EQ(::chown((left + "/ro").c_str(), 65534, 65534), 0);
  const size_t header = OpenCommonLog();
  const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
    if (!test::BecomeNobody()) return "could not become nobody";
    const bool removed = tSyncProfileRun::RemoveFolder(left + "/ro");
    return (removed ? "removed " : "kept ") + std::to_string(platform::LastError());
  });
  // RemoveFolder answers false and the platform keeps code 5, which SystemErrorText renders as
  // "Access is denied."; the mode check after it shows that 0555 was put back.
  EXPECT_EQ(report, "kept 5");
  struct stat st {};
  ASSERT_EQ(::stat((left + "/ro").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0555u);
  // RemoveFolder on its own writes nothing to the common log.
  EXPECT_EQ(LogAfter(header), "");
}

TEST_F(EmptiedFoldersTest, FolderExists) {
  BuildTree(left, {Folder("folder"), File("file"), test::Link("link", left + "/folder")});
  // An empty path counts as an existing folder.
  EXPECT_TRUE(tSyncProfileRun::FolderExists(""));
  EXPECT_TRUE(tSyncProfileRun::FolderExists(left + "/folder"));
  EXPECT_FALSE(tSyncProfileRun::FolderExists(left + "/file"));
  // A symbolic link to a folder is not taken as a folder.
  EXPECT_FALSE(tSyncProfileRun::FolderExists(left + "/link"));
  EXPECT_FALSE(tSyncProfileRun::FolderExists(left + "/absent"));
}

}  // namespace
}  // namespace zezivov
