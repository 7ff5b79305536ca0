// Backup versions: their names and places in every layout, the rotation, the folders made for
// them, and a version that cannot be made, which keeps the file.
#include <sys/stat.h>

#include "RunTestSupport.h"
#include "base/Path.h"
#include "engine/EntryTexts.h"
#include "engine/run/BackupVersions.h"
#include "engine/scan/Filters.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;
using test::FileExists;
using test::ReadFile;

using test::kTwenty;

enum class Layout { kBeside, kTree, kSubfolder, kFlat };

// kBeside turns the versions folder off, and kFlat turns it on with neither the tree nor the
// subfolder flag; the folder is named Older in every layout.
void SetLayout(tProfileSettings& settings, Layout layout) {
  settings.UseVersionsFolder = layout != Layout::kBeside;
  settings.OlderTree = layout == Layout::kTree;
  settings.OlderSubfolder = layout == Layout::kSubfolder;
  settings.VersionsFolder = "Older";
}

struct LayoutCase {
  Layout layout;
  const char* folder;  // where the versions of /d/a/b/<name> go
};

struct NameCase {
  const char* name;
  const char* version3;
};

TEST(BackupVersionNamesTest, EveryLayoutAndNameAgreeWithTheScansVersionTest) {
  tProfileSettings settings;
  for (const LayoutCase& layout : {LayoutCase{Layout::kBeside, "/d/a/b/"},
                                   LayoutCase{Layout::kTree, "/d/Older/a/b/"},
                                   LayoutCase{Layout::kSubfolder, "/d/a/b/Older/"},
                                   LayoutCase{Layout::kFlat, "/d/Older/"}}) {
    SetLayout(settings, layout.layout);
    // The number goes before the last extension, so a.tar.gz gives a.tar.$3$.gz. A name whose only
    // dot leads it gets the number first, and a name without a dot gets it appended.
    for (const NameCase& name : {NameCase{"report.doc", "report.$3$.doc"},
                                 NameCase{".bashrc", ".$3$.bashrc"},
                                 NameCase{"a.tar.gz", "a.tar.$3$.gz"},
                                 NameCase{"noext", "noext.$3$"}}) {
      SCOPED_TRACE(std::string(layout.folder) + name.name);
      const std::string path = std::string("/d/a/b/") + name.name;
      // With root /d, version 3 of /d/a/b/report.doc goes to /d/Older/a/b/ in the tree layout,
      // /d/a/b/Older/ in the subfolder layout and /d/Older/ in the flat one. A trailing slash on
      // the root changes nothing.
      const std::string version = BackupVersionPath(settings, path, "/d", 3);
      EXPECT_EQ(version, std::string(layout.folder) + name.version3);
      EXPECT_EQ(BackupVersionPath(settings, path, "/d/", 3), version);
      // The scan's test must recognise each made version name and each VersionFileName result, and
      // reject the plain name, so a version is never taken for an ordinary file.
      EXPECT_TRUE(IsVersionCopyName(FileNamePart(version)));
      EXPECT_TRUE(IsVersionCopyName(VersionFileName(name.name, 12)));
      EXPECT_FALSE(IsVersionCopyName(name.name));
    }
  }
  SetLayout(settings, Layout::kTree);
  // A file directly under the root gets no subfolders below Older.
  EXPECT_EQ(BackupVersionPath(settings, "/d/x.txt", "/d", 1), "/d/Older/x.$1$.txt");
}

class BackupVersionsTest : public test::RunTest {
 protected:
  // Two versions kept beside the file, unless a test changes it.
  void SetUp() override {
    RunTest::SetUp();
    profile.MultipleVersions = true;
    profile.MaxVersions = 2;
    SetLayout(profile, Layout::kBeside);
  }
  bool Keep(const std::string& path) {
    return profile.MakeBackupVersion(path, right, renamed, folders);
  }
  std::int32_t Delete(const std::string& path) {
    return profile.DeleteOrRecycle(path, right, false, true, true, deleted, renamed, folders);
  }
  // Counters the profile methods add to; tests reset the ones they check.
  std::int32_t deleted = 0;
  std::int32_t renamed = 0;
  std::int32_t folders = 0;
};

struct RotationCase {
  const char* name;
  int maxVersions;
  std::vector<int> existing;  // versions present before, each holding "v" + number
  std::vector<std::string> after;  // contents of versions 1.. afterwards ("" absent)
};

// Per the cases, the version at the maximum is removed, each lower version n becomes n + 1, and
// the file becomes version 1, counted as one rename. With a maximum of 2 and versions 1 and 2, v2
// is gone, v1 becomes 2 and the file becomes 1. With a maximum of 1, a stray version 2 above the
// maximum is left alone.
TEST_F(BackupVersionsTest, Rotation) {
  for (const RotationCase& c : {
           RotationCase{"the example", 2, {1, 2}, {"file", "v1"}},
           RotationCase{"one version", 1, {1, 2}, {"file", "v2"}},  // a stray 2 stays
           RotationCase{"a gap below the oldest", 3, {1, 3}, {"file", "v1", ""}},
           RotationCase{"a gap at the bottom", 3, {2}, {"file", "", "v2"}},
           RotationCase{"the first version", 2, {}, {"file", ""}},
       }) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty destination.
    std::filesystem::remove_all(right);
    test::Tree tree = {File("docs/report.doc", "file")};
    for (int n : c.existing) {
      tree.push_back(File("docs/report.$" + std::to_string(n) + "$.doc", "v" + std::to_string(n)));
    }
    BuildTree(right, tree);
    profile.MaxVersions = c.maxVersions;
    renamed = 0;
    ASSERT_TRUE(Keep(right + "/docs/report.doc"));
    EXPECT_EQ(renamed, 1);
    EXPECT_FALSE(FileExists(right + "/docs/report.doc"));
    for (size_t n = 1; n <= c.after.size(); ++n) {
      const std::string version = right + "/docs/report.$" + std::to_string(n) + "$.doc";
      EXPECT_EQ(FileExists(version) ? ReadFile(version) : "", c.after[n - 1]) << n;
    }
  }
}

TEST_F(BackupVersionsTest, AVersionTreeIsMadeAndItsFoldersCounted) {
  SetLayout(profile, Layout::kTree);
  BuildTree(right, {File("a/b/x.txt", "x")});
  ASSERT_TRUE(Keep(right + "/a/b/x.txt"));
  EXPECT_EQ(ReadFile(right + "/Older/a/b/x.$1$.txt"), "x");
  // Three folders are made: Older, Older/a and Older/a/b.
  EXPECT_EQ(folders, 3);
  EXPECT_EQ(renamed, 1);
}

TEST_F(BackupVersionsTest, DeletingKeepsTheFileAsItsVersionAndLogsTheDeletion) {
  BuildTree(right, {File("a.txt", "a")});
  const size_t header = OpenCommonLog();
  // Deleting with versions on returns 0 and counts a rename rather than a deletion, yet the DELETE
  // line is still logged.
  EXPECT_EQ(Delete(right + "/a.txt"), 0);
  EXPECT_EQ(ReadFile(right + "/a.$1$.txt"), "a");
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(renamed, 1);
  EXPECT_EQ(LogAfter(header), "DELETE " + right + "/a.txt\r\n");
}

struct FailedVersionCase {
  const char* name;
  Layout layout;
  std::string file;  // below right
  test::Tree others;
  std::int32_t reason;
};

// A file whose version cannot be made is neither deleted nor is any older version lost.
TEST_F(BackupVersionsTest, AVersionThatCannotBeMadeKeepsTheFile) {
  // 252 bytes: the name fits, its version's 256 do not.
  const std::string longName = std::string(248, 'n') + ".doc";
  // Each case gives the error number whose text must appear in the log.
  for (const FailedVersionCase& c : {
           FailedVersionCase{"name too long", Layout::kBeside, longName, {}, 206},
           FailedVersionCase{"a file where the versions folder goes", Layout::kSubfolder,
                             "d/a.doc", {File("d/Older", "a file")}, 183},
           FailedVersionCase{"the oldest version is a folder", Layout::kBeside, "d/a.doc",
                             {File("d/a.$1$.doc", "v1"), File("d/a.$2$.doc/inside", "v2")}, 5},
       }) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(right);
    std::filesystem::remove(LogFile());
    SetLayout(profile, c.layout);
    test::Tree tree = c.others;
    tree.push_back(File(c.file, "precious"));
    BuildTree(right, tree);
    const size_t header = OpenCommonLog();
    deleted = renamed = 0;
    const std::string path = right + "/" + c.file;
    // Every case returns 5 whatever the reason. The log holds the failure with its reason, then
    // the DELETE line, then an error line with the same 5 and reason.
    EXPECT_EQ(Delete(path), 5);
    EXPECT_EQ(ReadFile(path), "precious");
    // The other items, including a folder at version 2's name, are left as they were.
    for (const test::TreeItem& other : c.others) {
      EXPECT_EQ(ReadFile(right + "/" + other.path), other.content) << other.path;
    }
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(renamed, 0);
    const std::string reason = SystemErrorText(c.reason);
    EXPECT_EQ(LogAfter(header), "Backup version failed, file kept: " + path + " (" + reason +
                                    ")\r\nDELETE " + path + "\r\n" + kTwenty + "* ERROR 5, " +
                                    reason + "\r\n");
  }
}

TEST_F(BackupVersionsTest, NoVersionIsMadeOfAFileThatIsNotThere) {
  BuildTree(right, {File("d/a.$1$.doc", "v1"), File("d/a.$2$.doc", "v2")});
  // Keep fails for a missing file and leaves versions 1 and 2 unrotated.
  EXPECT_FALSE(Keep(right + "/d/a.doc"));
  EXPECT_EQ(ReadFile(right + "/d/a.$1$.doc"), "v1");
  EXPECT_EQ(ReadFile(right + "/d/a.$2$.doc"), "v2");
}

TEST_F(BackupVersionsTest, VersionsTakeNoPartWhenTheyAreOffOrHaveNoRoom) {
  // With versions off, or on with a maximum of 0, the delete is plain: it counts a deletion, and
  // neither a version 1 nor a version 0 is made.
  for (const auto& [multiple, max] : {std::pair{false, 2}, std::pair{true, 0}}) {
    SCOPED_TRACE(max);
    BuildTree(right, {File("a.txt", "a")});
    profile.MultipleVersions = multiple;
    profile.MaxVersions = max;
    deleted = 0;
    EXPECT_EQ(Delete(right + "/a.txt"), 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(FileExists(right + "/a.txt"));
    EXPECT_FALSE(FileExists(right + "/a.$1$.txt"));
    EXPECT_FALSE(FileExists(right + "/a.$0$.txt"));
  }
}

}  // namespace
}  // namespace zezivov
