/*
 * Checks that web addresses go to the installed opener or, without one, are printed, and where the
 * documents and favorites folders are read from.
 */
#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "platform/Shell.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

class ShellTest : public test::IsolatedTest {
 protected:
  void TearDown() override { SetWebAddressOpener(nullptr); }
};

TEST_F(ShellTest, WithoutAnOpenerTheAddressIsPrinted) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(OpenWebAddress("https://example.org/help#page"));
  // Printing counts as success, so the call returns true.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "https://example.org/help#page\n");
}

TEST_F(ShellTest, TheInstalledOpenerGetsTheAddress) {
  std::string opened;
  SetWebAddressOpener([&](const std::string& address) {
    opened = address;
    return false;
  });
  EXPECT_FALSE(OpenWebAddress("https://example.org"));
  EXPECT_EQ(opened, "https://example.org");
}

TEST_F(ShellTest, DocumentsAndFavoritesComeFromUserDirsAndTheRegistry) {
  EXPECT_EQ(DocumentsFolder(), "");
  EXPECT_EQ(FavoritesFolder(), "");
  // $HOME in the user-dirs entry is replaced by the test's home folder; before the file exists
  // both folders are empty.
  test::WriteFile(configHome() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  EXPECT_EQ(DocumentsFolder(), home() + "/Papers");
  // FavoritesFolder reads the Favorites value under kShellFoldersKey.
  ASSERT_EQ(RegistryWriteValue(kShellFoldersKey, "Favorites", home() + "/Bookmarks"), kOk);
  EXPECT_EQ(FavoritesFolder(), home() + "/Bookmarks");
}

}  // namespace
}  // namespace zezivov::platform
