// A read-only INI file: the program starts and reads it, disables profile editing, and never
// rewrites the file or makes it writable.
#include <sys/stat.h>

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <filesystem>
#include <memory>

#include <QPushButton>

#include "app/CommandLine.h"
#include "app/EditorPage.h"
#include "app/OptionsPage.h"
#include "app/SyncMain.h"
#include "gui/ScriptedMessages.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

namespace fs = std::filesystem;

// Fixture for the read-only INI test; each test works under the temp() folder that
// test::IsolatedTest provides, and the INI file goes into its store subfolder.
class ReadOnlyIniTest : public test::IsolatedTest {
 protected:
  std::string iniPath() const { return temp() / "store/Zezivov.ini"; }
};

TEST_F(ReadOnlyIniTest, StartsReadsAndNeverRewritesTheFile) {
  const std::string content =
      "[Main]\r\nCurrentTabSheet=0\r\nLogFolder=/srv/logs\r\nCurrentProfileName=Docs\r\n";
  test::WriteFile(iniPath(), content);
  // fs::permissions replaces every permission bit by default, so this leaves read access for
  // owner, group and others, with no write bit at all.
  fs::permissions(iniPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // An old time, so that any rewrite would show even within the file system's time resolution.
  const auto oldTime = fs::last_write_time(iniPath()) - std::chrono::hours(24);
  fs::last_write_time(iniPath(), oldTime);

  // Installed before the window exists, so any message box or question raised during start,
  // reading or shutdown is recorded instead of shown; the check after shutdown expects none.
  test::ScriptedMessages messages;
  // The /INI= switch points the program at the prepared file instead of its default settings
  // location.
  auto window = std::make_unique<TFSyncMain>(ParseCommandLine({"/INI=" + iniPath()}));
  window->show();
  EXPECT_TRUE(window->iniReadOnly());
  EXPECT_EQ(window->optionsPage()->locationLabel()->text().toStdString(),
            "Current INI file:\n" + iniPath() +
                "     (INI file is read-only - profiles cannot be edited)");
  EXPECT_EQ(window->optionsPage()->logFolder(), "/srv/logs");
  EXPECT_EQ(window->editorProfileName(), "Docs");
  EXPECT_FALSE(window->editProfilesAction()->isEnabled());
  // The button name is streamed into each expectation so a failure says which of the four editor
  // buttons was still enabled.
  for (const char* name : {"btSave", "btSaveAs", "btRename", "btDelete"}) {
    EXPECT_FALSE(window->editorPage()->button(name)->isEnabled()) << name;
  }
  // With editing disabled, the editor tab is hidden and the window opens on the overview page
  // rather than the tab named by CurrentTabSheet.
  EXPECT_FALSE(window->pages()->isTabVisible(TFSyncMain::kEditorPage));
  EXPECT_EQ(window->pages()->currentIndex(), TFSyncMain::kOverviewPage);

  // Closing and destroying the window is where settings would be saved, so every file check comes
  // after reset().
  window->close();
  window.reset();
  EXPECT_TRUE(messages.requests().empty());
  // Three separate proofs of no rewrite: same bytes, same back-dated time, and the same read-only
  // bits (masked with perms::all to drop non-permission flags).
  EXPECT_EQ(test::ReadFile(iniPath()), content);
  EXPECT_EQ(fs::last_write_time(iniPath()), oldTime);
  EXPECT_EQ(fs::status(iniPath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
}  // namespace zezivov
