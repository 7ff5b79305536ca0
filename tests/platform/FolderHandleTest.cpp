// Destination folders held open beneath their base: nothing is ever written through a link, and
// a file's identity tells when it changed or was replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FolderHandle.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using test::FileExists;
using test::ReadFile;
using test::WriteFile;

class FolderHandleTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    base = temp() / "base";
    outside = temp() / "outside";
    std::filesystem::create_directories(base + "/a/b");
    std::filesystem::create_directories(outside);
    WriteFile(outside + "/secret.txt", "outside");
    std::filesystem::create_symlink(outside, base + "/a/out");
    std::filesystem::create_symlink("../../..", base + "/a/b/up");
    WriteFile(base + "/a/file.txt", "x");
  }
  std::string base, outside;
};

TEST_F(FolderHandleTest, OpensOnlyRealFoldersBeneathTheBase) {
  const std::pair<std::string, ErrorCode> cases[] = {
      {"", kOk},
      {"/a/b", kOk},
      {"/a/out", kCantResolveFilename},        // a link to a folder outside
      {"/a/b/up", kCantResolveFilename},       // a link climbing out
      {"/a/../../outside", kCantResolveFilename},
      {"/a/file.txt", kInvalidParameter},
      {"/a/missing", kFileNotFound},
  };
  for (const auto& [subPath, expected] : cases) {
    FolderHandle folder;
    EXPECT_EQ(folder.Open(base, subPath), expected) << subPath;
    EXPECT_EQ(folder.IsOpen(), expected == kOk) << subPath;
  }
  FolderHandle folder;
  ASSERT_EQ(folder.Open(base, "/a/b"), kOk);
  EXPECT_EQ(folder.path(), base + "/a/b");
}

TEST_F(FolderHandleTest, CreatesNewFilesWithoutReplacingOrFollowingAnything) {
  FolderHandle folder;
  ASSERT_EQ(folder.Open(base, "/a"), kOk);
  FileHandle file;
  ASSERT_EQ(folder.CreateFile("new.txt", 0600, file), kOk);
  EXPECT_EQ(file.path(), base + "/a/new.txt");
  std::size_t done = 0;
  ASSERT_EQ(file.Write("data", 4, done), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadFile(base + "/a/new.txt"), "data");

  std::filesystem::create_symlink(outside + "/planted.txt", base + "/a/dangling");
  for (const char* taken : {"new.txt", "file.txt", "dangling", "out"}) {
    FileHandle again;
    EXPECT_EQ(folder.CreateFile(taken, 0600, again), kFileExists) << taken;
  }
  EXPECT_FALSE(FileExists(outside + "/planted.txt"));
  EXPECT_EQ(ReadFile(base + "/a/file.txt"), "x");
}

// The scan saw a folder; before the copy someone put a link in its place. The open folder is
// still the one that was there: nothing reaches the link's target.
TEST_F(FolderHandleTest, AFolderSwappedForALinkIsNeverWrittenThrough) {
  FolderHandle folder;
  ASSERT_EQ(folder.Open(base, "/a/b"), kOk);
  std::filesystem::rename(base + "/a/b", base + "/a/b-moved");
  std::filesystem::create_symlink(outside, base + "/a/b");
  FileHandle file;
  ASSERT_EQ(folder.CreateFile("copied.txt", 0600, file), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_TRUE(FileExists(base + "/a/b-moved/copied.txt"));
  EXPECT_FALSE(FileExists(outside + "/copied.txt"));
  FolderHandle reopened;
  EXPECT_EQ(reopened.Open(base, "/a/b"), kCantResolveFilename);
}

TEST_F(FolderHandleTest, RenamesReplaceOnlyWhenAskedAndRemoveNoFolder) {
  FolderHandle folder;
  ASSERT_EQ(folder.Open(base, "/a"), kOk);
  WriteFile(base + "/a/tmp1", "new");
  EXPECT_EQ(folder.Rename("tmp1", "file.txt", false), kAlreadyExists);
  EXPECT_EQ(ReadFile(base + "/a/file.txt"), "x");
  EXPECT_EQ(folder.Rename("tmp1", "file.txt", true), kOk);
  EXPECT_EQ(ReadFile(base + "/a/file.txt"), "new");
  EXPECT_FALSE(FileExists(base + "/a/tmp1"));
  EXPECT_EQ(folder.Sync(), kOk);

  EXPECT_EQ(folder.Remove("b"), kAccessDenied);
  EXPECT_TRUE(std::filesystem::is_directory(base + "/a/b"));
  EXPECT_EQ(folder.Remove("out"), kOk);  // the link goes, its target stays
  EXPECT_TRUE(FileExists(outside + "/secret.txt"));
  EXPECT_EQ(folder.Remove("out"), kFileNotFound);

  EXPECT_EQ(folder.CreateLink("../outside/secret.txt", "link"), kOk);
  EXPECT_EQ(std::filesystem::read_symlink(base + "/a/link"), "../outside/secret.txt");
  EXPECT_EQ(folder.CreateLink("x", "link"), kAlreadyExists);
}

// The names in folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A file made without a name is in no listing until it is named; naming never replaces
// anything (a file, a link, a folder), and one that is never named leaves nothing behind.
TEST_F(FolderHandleTest, AFileWithoutANameAppearsOnlyWhenNamedAndReplacesNothing) {
  FolderHandle folder;
  ASSERT_EQ(folder.Open(base, "/a/b"), kOk);
  FileHandle file;
  const ErrorCode created = folder.CreateUnnamedFile(0600, file);
  if (created == kNotSupported) GTEST_SKIP() << "no files without a name here";
  ASSERT_EQ(created, kOk);
  std::size_t done = 0;
  ASSERT_EQ(file.Write("data", 4, done), kOk);
  EXPECT_EQ(NamesIn(base + "/a/b"), std::vector<std::string>{"up"});
  FileHandle keeper;
  ASSERT_EQ(file.CloseKeeping(keeper), kOk);
  EXPECT_FALSE(file.IsOpen());
  std::filesystem::create_directory(base + "/a/b/folder");
  WriteFile(base + "/a/b/taken.txt", "kept");
  for (const char* taken : {"taken.txt", "up", "folder"}) {
    EXPECT_EQ(folder.LinkUnnamed(keeper, taken), kAlreadyExists) << taken;
  }
  EXPECT_EQ(ReadFile(base + "/a/b/taken.txt"), "kept");
  ASSERT_EQ(folder.LinkUnnamed(keeper, "new.txt"), kOk);
  ASSERT_EQ(keeper.Close(), kOk);
  EXPECT_EQ(ReadFile(base + "/a/b/new.txt"), "data");
  struct stat st {};
  ASSERT_EQ(::stat((base + "/a/b/new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);

  FileHandle dropped;
  ASSERT_EQ(folder.CreateUnnamedFile(0600, dropped), kOk);
  ASSERT_EQ(dropped.Write("lost", 4, done), kOk);
  ASSERT_EQ(dropped.Close(), kOk);
  EXPECT_EQ(NamesIn(base + "/a/b"),
            (std::vector<std::string>{"folder", "new.txt", "taken.txt", "up"}));
}

// What a copy finds at its destination name, looked up in the held folder: the same as by path,
// a link as a link; a missing name is 2 (the folder is there, held open).
TEST_F(FolderHandleTest, ItemStatusIsWhatThePathGivesWithoutFollowingALink) {
  FolderHandle folder;
  ASSERT_EQ(folder.Open(base, "/a"), kOk);
  for (const char* name : {"file.txt", "out", "b"}) {
    ItemInfo held, byPath;
    ASSERT_EQ(folder.ItemStatus(name, held), kOk) << name;
    ASSERT_EQ(GetItemInfo(base + "/a/" + name, byPath), kOk) << name;
    EXPECT_EQ(held.kind, byPath.kind) << name;
    EXPECT_EQ(held.attributes, byPath.attributes) << name;
    EXPECT_EQ(held.size, byPath.size) << name;
    EXPECT_EQ(held.times.lastWrite, byPath.times.lastWrite) << name;
  }
  ItemInfo info;
  ASSERT_EQ(folder.ItemStatus("out", info), kOk);
  EXPECT_TRUE(info.IsLink());
  EXPECT_EQ(folder.ItemStatus("missing.txt", info), kFileNotFound);
  EXPECT_EQ(LastError(), kFileNotFound);
  EXPECT_EQ(FolderHandle().ItemStatus("file.txt", info), kInvalidHandle);
}

TEST_F(FolderHandleTest, IdentityTellsAChangedOrReplacedFile) {
  const std::string path = base + "/a/file.txt";
  FileHandle file;
  ASSERT_EQ(file.OpenRead(path, ShareMode::kShared), kOk);
  FileIdentity open, named, inFolder;
  ASSERT_EQ(file.Identity(open), kOk);
  ASSERT_EQ(IdentityAtPath(path, named), kOk);
  FolderHandle folder;
  ASSERT_EQ(folder.Open(base, "/a"), kOk);
  ASSERT_EQ(folder.Identity("file.txt", inFolder), kOk);
  EXPECT_EQ(open, named);
  EXPECT_EQ(open, inFolder);
  EXPECT_EQ(open.size, 1);

  WriteFile(base + "/a/other.txt", "x");
  std::filesystem::rename(base + "/a/other.txt", path);  // replaced by a file of the same size
  ASSERT_EQ(IdentityAtPath(path, named), kOk);
  EXPECT_NE(open.inode, named.inode);
  FileIdentity still;
  ASSERT_EQ(file.Identity(still), kOk);
  EXPECT_EQ(still.inode, open.inode);  // the open file itself (its ctime moved: it was unlinked)
  EXPECT_EQ(still.lastWriteNs, open.lastWriteNs);

  FileIdentity link, target;
  ASSERT_EQ(IdentityAtPath(base + "/a/out", link), kOk);
  ASSERT_EQ(IdentityAtPath(outside, target), kOk);
  EXPECT_NE(link.inode, target.inode);
  EXPECT_EQ(IdentityAtPath(base + "/none", link), kFileNotFound);
}

}  // namespace
}  // namespace zezivov::platform
