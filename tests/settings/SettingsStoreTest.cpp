#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Registry.h"
#include "settings/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

using test::FileExists;
using test::ReadFile;
using test::WriteFile;

class SettingsStoreTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
    UseRegistrySettings();
    failures_.clear();
    SetSettingsFailureReporter([this](SettingsFailure, const std::string& text) {
      failures_.push_back(text);
    });
  }
  void TearDown() override {
    UseRegistrySettings();
    SetSettingsFailureReporter(nullptr);
  }
  std::string iniPath() const { return temp() / "store.ini"; }
  std::vector<std::string> failures_;
};

TEST_F(SettingsStoreTest, IniValuesKeepEveryByteThroughSaveAndLoad) {
  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  const std::string weekdays = std::string("ab") + '\x0A' + "cd" + '\x0D' + '\x80';
  WriteSetting("opt_X", weekdays, "Profiles");
  WriteSetting("Blanks", "  both ends  ", kMainSection);
  WriteSetting(std::string("opt_a\xFF") + "b", "eq", "Profiles");
  ASSERT_TRUE(FlushSettings());

  UseRegistrySettings();
  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  EXPECT_EQ(ReadSetting("opt_X", "Profiles"), weekdays);
  EXPECT_EQ(ReadSetting("Blanks", kMainSection), "  both ends  ");
  EXPECT_EQ(ReadSetting(std::string("opt_a\xFF") + "b", "Profiles"), "eq");
  // Plain values stay readable in the file.
  EXPECT_NE(ReadFile(iniPath()).find("Blanks=  both ends  \n"), std::string::npos);
}

TEST_F(SettingsStoreTest, RegistryModeIgnoresSectionsAndReachesTheDiskAtOnce) {
  const std::string weekdays = std::string("x") + '\x0D' + '\x0A' + "y";
  WriteSetting("opt_P", weekdays, "Profiles");
  EXPECT_EQ(ReadSetting("opt_P", kMainSection), weekdays);
  // Nothing to flush: another reader of the file already sees the value.
  EXPECT_EQ(platform::RegistryReadValue(kDefaultSettingsKeyPath, "opt_P"), weekdays);
  DeleteSetting("opt_P", kMainSection);
  EXPECT_EQ(ReadSetting("opt_P", "Profiles"), "");
  struct stat st {};
  ASSERT_EQ(::stat(platform::RegistryFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsStoreTest, ReservedSectionAlwaysLivesInTheRegistry) {
  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  WriteSetting("Preferences", "2", kRegistrySection);
  ASSERT_TRUE(FlushSettings());
  EXPECT_EQ(platform::RegistryReadValue(kDefaultSettingsKeyPath, "Preferences"), "2");
  EXPECT_EQ(ReadFile(iniPath()).find("Preferences"), std::string::npos);
  EXPECT_EQ(ReadSetting("Preferences", kRegistrySection), "2");
}

TEST_F(SettingsStoreTest, ChangesStayInMemoryUntilFlushed) {
  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  WriteSetting("Logging", "J", kMainSection);
  EXPECT_EQ(ReadFile(iniPath()).find("Logging"), std::string::npos);
  ASSERT_TRUE(FlushSettings());
  EXPECT_NE(ReadFile(iniPath()).find("Logging=J"), std::string::npos);
}

// Two processes that read the same file and then save different keys both keep their keys.
TEST_F(SettingsStoreTest, ConcurrentFlushesOfDifferentKeysBothSurvive) {
  WriteFile(iniPath(), "[Main]\nOld=1\n");
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = ::fork();
    if (children[i] == 0) {
      OpenSettingsFile(iniPath());
      WriteSetting("Child" + std::to_string(i), "v" + std::to_string(i), kMainSection);
      char c = 'r';
      (void)!::write(ready[1], &c, 1);
      (void)!::read(go[0], &c, 1);  // both have read the file before either flushes
      ::_exit(FlushSettings() ? 0 : 1);
    }
  }
  char c;
  for (int i = 0; i < 2; ++i) ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(::write(go[1], "gg", 2), 2);
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  EXPECT_EQ(ReadSetting("Child0", kMainSection), "v0");
  EXPECT_EQ(ReadSetting("Child1", kMainSection), "v1");
  EXPECT_EQ(ReadSetting("Old", kMainSection), "1");
}

// A long-running process reads the file again only when it changed, and every change by another
// process counts, also one that comes right after this process's own save.
TEST_F(SettingsStoreTest, RereadingTakesInWhatOthersWroteAndKeepsUnflushedChanges) {
  WriteFile(iniPath(), "[Main]\nA=1\n");
  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  WriteSetting("Mine", "m", kMainSection);
  ASSERT_TRUE(FlushSettings());
  // Another process replaces the file at once, keeping its size.
  const std::string theirs = ReadFile(iniPath());
  std::string changed = theirs;
  changed[changed.find("A=1") + 2] = '2';
  WriteFile(iniPath() + ".new", changed);
  std::filesystem::rename(iniPath() + ".new", iniPath());
  RereadSettings();
  EXPECT_EQ(ReadSetting("A", kMainSection), "2");
  EXPECT_EQ(ReadSetting("Mine", kMainSection), "m");
  // A change of ours not flushed yet stays over another rewrite of the file.
  WriteSetting("Pending", "p", kMainSection);
  WriteFile(iniPath(), "[Main]\nA=3\nMine=m\n");
  RereadSettings();
  EXPECT_EQ(ReadSetting("A", kMainSection), "3");
  EXPECT_EQ(ReadSetting("Pending", kMainSection), "p");
  // Nothing changed: the content stays as read, even where the document differs from the file.
  RereadSettings();
  EXPECT_EQ(ReadSetting("Pending", kMainSection), "p");
}

TEST_F(SettingsStoreTest, DeletionIsAppliedOverAnotherProcessesSave) {
  WriteFile(iniPath(), "[Profiles]\nopt_A=1\nopt_B=2\n");
  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  DeleteSetting("opt_A", "Profiles");
  // Another process adds a profile meanwhile.
  WriteFile(iniPath(), "[Profiles]\nopt_A=1\nopt_B=2\nopt_C=3\n");
  ASSERT_TRUE(FlushSettings());
  const std::string text = ReadFile(iniPath());
  EXPECT_EQ(text, "[Profiles]\nopt_B=2\nopt_C=3\n");
}

TEST_F(SettingsStoreTest, ReadOnlyIniIsReadButNeverRewritten) {
  const std::string original = "[Main]\r\nLogging=J\r\n";
  WriteFile(iniPath(), original);
  ASSERT_EQ(::chmod(iniPath().c_str(), 0444), 0);
  struct stat before {};
  ASSERT_EQ(::stat(iniPath().c_str(), &before), 0);

  EXPECT_FALSE(OpenSettingsFile(iniPath()));
  EXPECT_TRUE(IniReadOnly());
  EXPECT_EQ(ReadSetting("Logging", kMainSection), "J");
  WriteSetting("Logging", "N", kMainSection);
  FlushSettings();

  struct stat after {};
  ASSERT_EQ(::stat(iniPath().c_str(), &after), 0);
  EXPECT_EQ(ReadFile(iniPath()), original);
  EXPECT_EQ(after.st_mode & 0777, 0444u);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(SettingsStoreTest, FlushFailureIsReportedAndKeepsTheValues) {
  const std::string folder = temp() / "gone";
  ASSERT_TRUE(OpenSettingsFile(folder + "/store.ini") == false);  // folder does not exist
  // A store whose file cannot be written at start is read-only and says nothing more.
  EXPECT_TRUE(IniReadOnly());
  EXPECT_TRUE(failures_.empty());

  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  WriteSetting("Kept", "1", kMainSection);
  ASSERT_EQ(::chmod(iniPath().c_str(), 0444), 0);  // made read-only behind our back
  EXPECT_FALSE(FlushSettings());
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0], "Could not write to INI file. Access is denied.");
  EXPECT_EQ(ReadSetting("Kept", kMainSection), "1");
  ASSERT_EQ(::chmod(iniPath().c_str(), 0644), 0);
  EXPECT_TRUE(FlushSettings());
  EXPECT_NE(ReadFile(iniPath()).find("Kept=1"), std::string::npos);
}

// A store opened only to be read leaves a hand-written file exactly as it is.
TEST_F(SettingsStoreTest, TestOnlyStartLeavesTheFileUntouched) {
  const std::string original = "; mine\r\n[Main]\r\nLogging=J\r\ngarbage line\r\n";
  WriteFile(iniPath(), original);
  struct stat before {};
  ASSERT_EQ(::stat(iniPath().c_str(), &before), 0);
  ASSERT_TRUE(OpenSettingsFile(iniPath(), IniStartCheck::kTestOnly));
  EXPECT_EQ(ReadSetting("Logging", kMainSection), "J");
  WriteSetting("Logging", "J", kMainSection);  // the same value: nothing to write
  EXPECT_TRUE(FlushSettings());
  struct stat after {};
  ASSERT_EQ(::stat(iniPath().c_str(), &after), 0);
  EXPECT_EQ(ReadFile(iniPath()), original);
  EXPECT_EQ(after.st_ino, before.st_ino);

  ASSERT_EQ(::chmod(iniPath().c_str(), 0444), 0);
  EXPECT_FALSE(OpenSettingsFile(iniPath(), IniStartCheck::kTestOnly));
  EXPECT_TRUE(IniReadOnly());
  WriteSetting("Logging", "N", kMainSection);
  EXPECT_FALSE(FlushSettings());  // a change that cannot be saved is no success
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(ReadFile(iniPath()), original);
}

// Writing the value a key already has is no change: it must not undo another process's save.
TEST_F(SettingsStoreTest, RewritingAnUnchangedValueDoesNotUndoAnotherSave) {
  WriteFile(iniPath(), "[Main]\nStartupOption=1\n");
  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  WriteFile(iniPath(), "[Main]\nStartupOption=4\n");  // the desktop saved meanwhile
  WriteSetting("StartupOption", "1", kMainSection);
  WriteSetting("Other", "x", kMainSection);
  ASSERT_TRUE(FlushSettings());
  EXPECT_EQ(ReadFile(iniPath()), "[Main]\nStartupOption=4\nOther=x\n");
}

TEST_F(SettingsStoreTest, FlushKeepsTheFilesModeAndLeavesNoTemporaryFile) {
  WriteFile(iniPath(), "[Main]\n");
  ASSERT_EQ(::chmod(iniPath().c_str(), 0640), 0);
  ASSERT_TRUE(OpenSettingsFile(iniPath()));
  WriteSetting("A", "1", kMainSection);
  ASSERT_TRUE(FlushSettings());
  struct stat st {};
  ASSERT_EQ(::stat(iniPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(temp().path())) {
    entries += e.path().filename().string().rfind("store.ini", 0) == 0;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsStoreTest, PerUserIniFolderIsCreatedBeforeTheFirstWrite) {
  const std::string path = UserIniPath("Zezivov");
  EXPECT_EQ(path, configHome() + "/zezivov/Zezivov.ini");
  ASSERT_TRUE(OpenSettingsFile(path));
  EXPECT_TRUE(FileExists(path));
}

TEST_F(SettingsStoreTest, DocumentsFolderComesFromUserDirsAndIsCached) {
  ForgetCachedFolders();
  WriteFile(configHome() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(MyDocumentsFolder(), home() + "/Dokumente");
  WriteFile(configHome() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
  EXPECT_EQ(MyDocumentsFolder(), home() + "/Dokumente");  // cached for the process
  ForgetCachedFolders();
  EXPECT_EQ(MyDocumentsFolder(), "");  // the home folder itself is no documents folder
  ForgetCachedFolders();
}

TEST_F(SettingsStoreTest, FavoritesFolderIsTheEmulatedShellFoldersValue) {
  ForgetCachedFolders();
  EXPECT_EQ(FavoritesFolder(), "");
  ForgetCachedFolders();
  ASSERT_EQ(platform::RegistryWriteValue(
                "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                "Favorites", home() + "/Bookmarks"),
            0u);
  EXPECT_EQ(FavoritesFolder(), home() + "/Bookmarks");
  ForgetCachedFolders();
}

// The locked update works on the file as it is at that moment, with this process's unflushed
// changes on it, and writes once; given up, it leaves the file exactly as it was.
TEST_F(SettingsStoreTest, LockedUpdateSeesTheFileAsItIsNow) {
  WriteFile(iniPath(), "[Profiles]\nopt_A=1\n");
  ASSERT_TRUE(OpenSettingsFile(iniPath(), IniStartCheck::kTestOnly));
  WriteSetting("Mine", "unflushed", kMainSection);
  WriteFile(iniPath(), "[Profiles]\nopt_A=2\nopt_B=3\n");  // another process saved meanwhile

  std::string seen;
  EXPECT_EQ(UpdateSettingsLocked([&] {
              seen = ReadSetting("opt_A", "Profiles") + ReadSetting("opt_B", "Profiles");
              WriteSetting("opt_A", seen, "Profiles");
              return true;
            }),
            LockedUpdate::kWritten);
  EXPECT_EQ(seen, "23");
  EXPECT_EQ(ReadFile(iniPath()), "[Profiles]\nopt_A=23\nopt_B=3\n\n[Main]\nMine=unflushed\n");
  EXPECT_TRUE(FlushSettings());  // nothing left to write

  struct stat before {};
  ASSERT_EQ(::stat(iniPath().c_str(), &before), 0);
  EXPECT_EQ(UpdateSettingsLocked([] {
              WriteSetting("Ghost", "given up", kMainSection);
              return false;
            }),
            LockedUpdate::kLeft);
  struct stat after {};
  ASSERT_EQ(::stat(iniPath().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadSetting("Ghost", kMainSection), "");
  WriteSetting("Other", "x", kMainSection);
  EXPECT_TRUE(FlushSettings());
  EXPECT_EQ(ReadFile(iniPath()).find("Ghost"), std::string::npos);
  EXPECT_TRUE(failures_.empty());

  ASSERT_EQ(::chmod(iniPath().c_str(), 0444), 0);
  ASSERT_FALSE(OpenSettingsFile(iniPath(), IniStartCheck::kTestOnly));
  bool ran = false;
  EXPECT_EQ(UpdateSettingsLocked([&] { return ran = true; }), LockedUpdate::kFailed);
  EXPECT_FALSE(ran);
  EXPECT_EQ(failures_, std::vector<std::string>{"Could not write to INI file."});
}

TEST_F(SettingsStoreTest, LockedUpdateOfTheRegistryFile) {
  WriteSetting("opt_A", "1", "Profiles");
  // Another process's change reaches the file directly.
  ASSERT_EQ(platform::RegistryWriteValue(kDefaultSettingsKeyPath, "opt_B", "2"), platform::kOk);
  EXPECT_EQ(UpdateSettingsLocked([&] {
              WriteSetting("opt_A", ReadSetting("opt_A", "") + ReadSetting("opt_B", ""), "");
              DeleteSetting("opt_B", "");
              return true;
            }),
            LockedUpdate::kWritten);
  EXPECT_EQ(platform::RegistryReadValue(kDefaultSettingsKeyPath, "opt_A"), "12");
  EXPECT_EQ(platform::RegistryReadValue(kDefaultSettingsKeyPath, "opt_B"), std::nullopt);

  const std::string file = ReadFile(platform::RegistryFilePath());
  EXPECT_EQ(UpdateSettingsLocked([] {
              WriteSetting("opt_C", "never", "");
              return false;
            }),
            LockedUpdate::kLeft);
  EXPECT_EQ(ReadFile(platform::RegistryFilePath()), file);
  EXPECT_EQ(ReadSetting("opt_C", ""), "");
}

// A file that cannot be read would be lost by a write: the store is read-only and says why.
TEST_F(SettingsStoreTest, AnIniThatCannotBeReadIsNeverWritten) {
  ASSERT_EQ(::mkfifo(iniPath().c_str(), 0644), 0);
  EXPECT_FALSE(OpenSettingsFile(iniPath()));
  EXPECT_TRUE(IniReadOnly());
  EXPECT_EQ(SettingsReadProblem(), "It is not a regular file.");
  UseRegistrySettings();
  EXPECT_EQ(SettingsReadProblem(), "");
  ASSERT_TRUE(OpenSettingsFile(temp() / "absent.ini"));
  EXPECT_EQ(SettingsReadProblem(), "");
}

}  // namespace
}  // namespace zezivov
