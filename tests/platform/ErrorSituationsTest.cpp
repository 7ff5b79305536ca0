// The result codes the program acts on, produced by the real situations behind them: another
// user's files, a read-only file system and a full one (in a private mount namespace).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "PlatformTestSupport.h"
#include "platform/FileHandle.h"
#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using test::RunInChild;

class ErrorSituationsTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    test::IsolatedTest::SetUp();
    ::chmod(temp().path().c_str(), 0755);  // so that another user can reach the files
  }
  // Runs step in a child, as "nobody" when asked, and returns its result code.
  ErrorCode InChild(const std::function<ErrorCode()>& step, bool asNobody) {
    std::optional<std::string> code = RunInChild([&]() -> std::string {
      if (asNobody && !test::BecomeNobody()) return "no-nobody";
      return std::to_string(step());
    });
    if (!code || *code == "no-nobody") ADD_FAILURE() << "the child could not run the step";
    return code && *code != "no-nobody" ? static_cast<ErrorCode>(std::stoul(*code)) : 9999;
  }
  // Runs step in a child that has a private tmpfs at the folder "mnt"; skips when this machine
  // refuses private mounts.
  std::optional<std::string> WithPrivateTmpfs(const std::function<std::string()>& step) {
    ::mkdir((temp() / "mnt").c_str(), 0755);
    const std::string refusal = test::PrivateMountsRefusal(temp() / "mnt");
    if (!refusal.empty()) return std::nullopt;
    return RunInChild([&]() -> std::string {
      const std::string mounted = test::MountPrivateTmpfs(temp() / "mnt", "64k");
      return mounted.empty() ? step() : "mount failed: " + mounted;
    });
  }
};

TEST_F(ErrorSituationsTest, AnotherUsersFilesGiveAccessDenied) {
  test::WriteFile(temp() / "owned/file", "root's");
  ::chmod((temp() / "owned").c_str(), 0755);
  test::WriteFile(temp() / "private/file", "x");
  ::chmod((temp() / "private").c_str(), 0700);
  const std::string owned = temp() / "owned";
  const std::string closed = temp() / "private";
  EXPECT_EQ(InChild([&] { return FileHandle().CreateNew(owned + "/new"); }, true), kAccessDenied);
  EXPECT_EQ(InChild([&] { return FileHandle().OpenReadWrite(owned + "/file"); }, true),
            kAccessDenied);
  EXPECT_EQ(InChild([&] { return DeleteFile(owned + "/file"); }, true), kAccessDenied);
  EXPECT_EQ(InChild(
                [&] {
                  std::vector<FolderItem> items;
                  return ListFolder(closed, items);
                },
                true),
            kAccessDenied);
  EXPECT_EQ(InChild([&] { return DeleteFile(owned + "/file"); }, false), kOk);  // root may
}

TEST_F(ErrorSituationsTest, AReadOnlyFileSystemGivesWriteProtected) {
  const std::string mnt = temp() / "mnt";
  std::optional<std::string> result = WithPrivateTmpfs([&]() -> std::string {
    test::WriteFile(mnt + "/file", "x");
    if (!test::RemountReadOnly(mnt)) return "remount refused";
    std::string codes;
    codes += std::to_string(FileHandle().CreateNew(mnt + "/new")) + " ";
    codes += std::to_string(FileHandle().OpenReadWrite(mnt + "/file")) + " ";
    codes += std::to_string(CreateFolder(mnt + "/folder")) + " ";
    codes += std::to_string(MoveItem(mnt + "/file", mnt + "/moved", MoveMode::kNoReplace));
    return codes;
  });
  if (!result) GTEST_SKIP() << "this machine refuses private mount namespaces (unshare -m)";
  EXPECT_EQ(*result, "19 19 19 19");
}

TEST_F(ErrorSituationsTest, AFullFileSystemGivesDiskFull) {
  const std::string mnt = temp() / "mnt";
  std::optional<std::string> result = WithPrivateTmpfs([&]() -> std::string {
    FileHandle file;
    if (file.CreateNew(mnt + "/big") != kOk) return "create failed";
    const std::string block(16384, 'x');
    std::size_t done = 0;
    for (int i = 0; i < 64; ++i) {
      if (ErrorCode code = file.Write(block.data(), block.size(), done); code != kOk) {
        return std::to_string(code) + " " + std::to_string(LastError());
      }
    }
    return "never full";
  });
  if (!result) GTEST_SKIP() << "this machine refuses private mount namespaces (unshare -m)";
  EXPECT_EQ(*result, "112 112");
}

}  // namespace
}  // namespace zezivov::platform
