// The folder scan on real trees: merging, initial actions, base folders, case sensitivity,
// selected items, items never listed, the "*" refusal and the retry.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "ScanTestSupport.h"
#include "base/Path.h"
#include "engine/scan/FolderScan.h"
#include "engine/scan/ItemSelection.h"
#include "engine/ProgressDialog.h"
#include "platform/MessagePump.h"
#include "platform/SystemRoots.h"
#include "settings/BaseFolderItems.h"
#include "settings/SettingsStore.h"
#include "support/QuietProgressWindow.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::Fifo;
using test::File;
using test::Folder;
using test::Link;
using test::Socket;

constexpr const char* kLeftAttention =
    "ATTENTION:\r\n\r\n"
    "The storage location of your left-hand path is case-sensitive, while the\r\n"
    "right-hand path is not case sensitive. This may lead to problems with the\r\n"
    "synchronization.\r\n\r\n"
    "The synchronization will be carried out in case-sensitive mode, which means\r\n"
    "that duplicate files may be created on the left side if the case does not match.\r\n"
    "Also, since the right side can only store one case-version of each file, it may\r\n"
    "not be able to store all the files that the left side has.\r\n\r\n"
    "If the left side is a Samba server, it is recommended that you make the\r\n"
    "following change in your smb.conf file: replace \"case sensitive= yes\" with\r\n"
    "\"case sensitive = no\", unless you have good reasons to keep it this way.";
constexpr const char* kRightAttention =
    "ATTENTION:\r\n\r\n"
    "The storage location of your right-hand path is case-sensitive, while the\r\n"
    "left-hand path is not case sensitive. This may lead to problems with the\r\n"
    "synchronization.\r\n\r\n"
    "The synchronization will be carried out in case-sensitive mode, which means\r\n"
    "that duplicate files may be created on the right side if the case does not match.\r\n"
    "Also, since the left side can only store one case-version of each file, it may\r\n"
    "not be able to store all the files that the right side has.\r\n\r\n"
    "If the right side is a Samba server, it is recommended that you make the\r\n"
    "following change in your smb.conf file: replace \"case sensitive= yes\" with\r\n"
    "\"case sensitive = no\", unless you have good reasons to keep it this way.";

using FolderScanTest = test::ScanTest;

TEST_F(FolderScanTest, MergesBothSidesIntoOneSortedListWithInitialActions) {
  BuildTree(left, {File("a.txt"), File("Same.txt"), File("both.txt"), File("a/in.txt"),
                   File("ab/x.txt"), File("b/c.txt"), File("b/d/e.txt"), File(".hidden")});
  BuildTree(right, {File("both.txt"), File("b/c.txt"), File("r/only.txt"), File("z.txt"),
                    File("same.txt")});
  ASSERT_TRUE(Build());
  // Linux stores names case-sensitively: "Same.txt" and "same.txt" are two files.
  EXPECT_TRUE(profile.CaseSensitiveNames);
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "/Same.txt L- L>R", "/a.txt L- L>R", "/both.txt LR both",
                        "/same.txt -R R>L", "/z.txt -R R>L", "/a/ L- L>R", "/a/in.txt L- L>R",
                        "/ab/ L- L>R", "/ab/x.txt L- L>R", "/b/ LR both", "/b/c.txt LR both",
                        "/b/d/ L- L>R", "/b/d/e.txt L- L>R", "/r/ -R R>L",
                        "/r/only.txt -R R>L"}));
  EXPECT_EQ(profile.EntryCount, static_cast<int>(profile.FileList.size()));
  EXPECT_EQ(profile.MaxLevel, 2);
  EXPECT_EQ(profile.LeftItemCount, 12);  // the hidden file is listed, then filtered
  EXPECT_EQ(profile.RightItemCount, 7);
  EXPECT_TRUE(questions->asked.empty());
  // Entries of one folder share their place (bases and folder text); levels count the folders.
  const TFileListEntry* c = profile.FileList[10];
  const TFileListEntry* b = profile.FileList[9];
  EXPECT_EQ(c->Name, "c.txt");
  EXPECT_EQ(c->Level, 1);
  EXPECT_TRUE(c->SharedPlaceOf().SameAs(profile.FileList[11]->SharedPlaceOf()));
  EXPECT_TRUE(c->SubPath().SameAs(profile.FileList[11]->SubPath()));
  EXPECT_TRUE(c->LeftBase().SameAs(b->LeftBase()));
  EXPECT_EQ(*c->LeftBase(), left);
  EXPECT_EQ(c->DefaultMode, c->CopyMode);
  EXPECT_EQ(c->LeftTime, c->RightTime);
}

TEST_F(FolderScanTest, AFileAgainstAFolderIsAConflictAndNotDescended) {
  BuildTree(left, {File("x/in.txt"), File("keep.txt", "12345")});
  BuildTree(right, {File("x", "a file"), File("keep.txt", "123")});
  ASSERT_TRUE(Build());
  // Its contents are unknown: the folder is incomplete, and so is its parent.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/keep.txt LR both", "/x/ LR conflict incomplete"}));
  EXPECT_TRUE(profile.FileList[1]->LeftIsFolder);
  EXPECT_FALSE(profile.FileList[1]->RightIsFolder);
  EXPECT_EQ(profile.FileList[0]->LeftSize, 5);
  EXPECT_EQ(profile.FileList[0]->RightSize, 3);
  // So move mode never removes the unread folder from its source.
  profile.MoveFiles = true;
  profile.RightToLeft = false;
  EXPECT_EQ(PlannedRows(),
            (std::vector<std::string>{"/keep.txt LR conflict", "/x/ LR not incomplete"}));
}

TEST_F(FolderScanTest, WithoutSubfoldersOnlyFilesAreListed) {
  profile.IncludeSubfolders = false;
  BuildTree(left, {File("a.txt"), File("sub/b.txt")});
  BuildTree(right, {File("z.txt"), File("sub/c.txt"), Folder("other")});
  ASSERT_TRUE(Build());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/a.txt L- L>R", "/z.txt -R R>L"}));
}

TEST_F(FolderScanTest, AMissingLeftFolderIsCreatedWhenTheUserSaysYes) {
  profile.LeftPath = temp() / "new/deep/left";
  BuildTree(right, {File("r.txt"), File("sub/s.txt")});
  questions->answers = {1};
  ASSERT_TRUE(Build());
  EXPECT_EQ(questions->asked,
            (std::vector<std::string>{"Cannot access left path: " + profile.LeftPath +
                                      ". Should I try to create the folder?"}));
  EXPECT_TRUE(std::filesystem::is_directory(profile.LeftPath));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/r.txt -R R>L", "/sub/ -R R>L",
                                              "/sub/s.txt -R R>L"}));
}

struct RefusedBase {
  const char* name;
  bool unattended;
  int answer;  // to the create question
  std::vector<std::string> asked;
};

TEST_F(FolderScanTest, AnUnreachableBaseFolderFailsTheScanAndIsStored) {
  BuildTree(left, {File("l.txt")});
  const std::string missing = temp() / "gone/right";
  const std::string question =
      "Cannot access right path: " + missing + ". Should I try to create the folder?";
  const std::string warning = "WARNING: Cannot access right path: " + missing;
  for (const RefusedBase& c : {RefusedBase{"attended, no", false, 0, {question, warning}},
                               RefusedBase{"unattended", true, 1, {}}}) {
    SCOPED_TRACE(c.name);
    questions->asked.clear();
    questions->answers = {c.answer};
    profile.RightPath = missing;
    profile.LastResult.clear();
    EXPECT_FALSE(Build(c.unattended));
    EXPECT_TRUE(profile.PathAccessFailed);
    EXPECT_EQ(questions->asked, c.asked);
    EXPECT_EQ(profile.LastResult, "can't access right path");
    EXPECT_EQ(ReadSetting("rep_scan", "Reports"), "can't access right path");
    EXPECT_FALSE(test::FileExists(temp() / "gone"));
  }
}

// A preview asks for no store write: the result is the profile's only, and once the switch is
// gone a building stores its result again.
TEST_F(FolderScanTest, ABuildingAskedNotToStoreLeavesTheStoredResultAlone) {
  BuildTree(left, {File("l.txt")});
  WriteSetting("rep_scan", "earlier", "Reports");
  for (const std::string& leftPath : {left, std::string("*")}) {
    SCOPED_TRACE(leftPath);
    profile.LeftPath = leftPath;
    profile.RightPath = temp() / "gone";
    profile.StoreScanResults = false;
    EXPECT_FALSE(Build(true));
    profile.StoreScanResults = true;
    EXPECT_FALSE(profile.LastResult.empty());
    EXPECT_EQ(ReadSetting("rep_scan", "Reports"), "earlier");
  }
  profile.LeftPath = left;
  EXPECT_FALSE(Build(true));
  EXPECT_EQ(ReadSetting("rep_scan", "Reports"), "can't access right path");
}

TEST_F(FolderScanTest, ARelativeBaseFolderIsUnreachableAndNothingIsCreated) {
  profile.LeftPath = "relative/left";
  BuildTree(right, {File("r.txt")});
  EXPECT_FALSE(Build());
  EXPECT_EQ(questions->asked,
            (std::vector<std::string>{"WARNING: Cannot access left path: relative/left"}));
  EXPECT_FALSE(test::FileExists(temp() / "relative"));
}

// An fstab mount point that is not mounted is an empty folder of the root file system: reading
// it as the side's contents would make a mirror delete everything on the other side.
TEST_F(FolderScanTest, ABaseFolderBelowAnUnmountedMountPointIsUnreachable) {
  const std::string stick = temp() / "media/stick";
  std::filesystem::create_directories(stick);
  test::WriteFile(temp() / "etc/mountinfo", "1 0 254:0 / / rw - ext4 /dev/zzroot rw\n");
  test::WriteFile(temp() / "etc/fstab", "/dev/zzsdc1 " + stick + " vfat noauto 0 0\n");
  platform::SetSystemRoots({temp() / "etc/mountinfo", temp() / "etc/fstab", "", ""});
  BuildTree(right, {File("r.txt")});
  for (const std::string& base : {stick, stick + "/data"}) {
    SCOPED_TRACE(base);
    questions->asked.clear();
    profile.LeftPath = base;
    EXPECT_FALSE(Build());
    EXPECT_EQ(questions->asked,
              (std::vector<std::string>{"WARNING: Cannot access left path: " + base}));
    EXPECT_EQ(profile.LastResult, "can't access left path");
  }
  EXPECT_FALSE(test::FileExists(stick + "/data"));
  platform::ResetSystemRoots();
}

struct AttentionCase {
  const char* name;
  test::Tree sensitive;    // two spellings of one name
  test::Tree insensitive;  // answers the other spelling of its name, as a case-insensitive
                           // file system does (here through a folder, left out of a scan
                           // without subfolders)
  bool leftSensitive;
  const char* text;
};

TEST_F(FolderScanTest, SidesThatDifferInCaseSensitivityGetTheAttentionText) {
  const test::Tree twoSpellings = {File("Readme.txt", "a"), File("README.TXT", "b")};
  const test::Tree oneSpelling = {File("readme.txt", "c"), Folder("README.TXT")};
  profile.IncludeSubfolders = false;
  for (const AttentionCase& c :
       {AttentionCase{"left", twoSpellings, oneSpelling, true, kLeftAttention},
        AttentionCase{"right", twoSpellings, oneSpelling, false, kRightAttention}}) {
    SCOPED_TRACE(c.name);
    test::TempFolder folders;
    profile.LeftPath = folders / "l";
    profile.RightPath = folders / "r";
    BuildTree(profile.LeftPath, c.leftSensitive ? c.sensitive : c.insensitive);
    BuildTree(profile.RightPath, c.leftSensitive ? c.insensitive : c.sensitive);
    questions->asked.clear();
    ASSERT_TRUE(Build());
    EXPECT_EQ(questions->asked, (std::vector<std::string>{std::string("WARNING: ") + c.text}));
    EXPECT_EQ(profile.LeftCaseSensitive, c.leftSensitive);
    EXPECT_EQ(profile.RightCaseSensitive, !c.leftSensitive);
    EXPECT_TRUE(profile.CaseSensitiveNames);
    // Three names, three entries: nothing is merged across spellings.
    EXPECT_EQ(profile.EntryCount, 3);
    questions->asked.clear();
    ASSERT_TRUE(Build(true));
    EXPECT_TRUE(questions->asked.empty());
  }
}

// A first name without letters ("2019") says nothing about letter case; taking it as proof of
// a case-insensitive side would merge "IMG.jpg" and "img.jpg", two different files.
TEST_F(FolderScanTest, ALetterlessFirstNameLeavesTheCaseUndetermined) {
  BuildTree(left, {File("2019/IMG.jpg", "left")});
  BuildTree(right, {File("2019/img.jpg", "right")});
  ASSERT_TRUE(Build());
  EXPECT_TRUE(profile.CaseSensitiveNames);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/2019/ LR both", "/2019/IMG.jpg L- L>R",
                                              "/2019/img.jpg -R R>L"}));
}

struct ItemsCase {
  const char* name;
  const char* marks;
  std::vector<std::string> rows;
};

TEST_F(FolderScanTest, SelectedBaseFolderItemsWithTheirMarks) {
  BuildTree(left, {File("top.txt"), File("docs/a.txt"), File("docs/sub/b.txt"),
                   File("docs/sub/c?.txt"), File("other/o.txt")});
  BuildTree(right, {File("docs/a.txt"), File("other/p.txt")});
  for (const ItemsCase& c : {
           ItemsCase{"all below", "*",
                     {"/docs/ LR both", "/docs/a.txt LR both", "/docs/sub/ L- L>R",
                      "/docs/sub/b.txt L- L>R", "/docs/sub/c?.txt L- L>R"}},
           ItemsCase{"all below, no actions", "*?",
                     {"/docs/ LR both", "/docs/a.txt LR not", "/docs/sub/ L- not",
                      "/docs/sub/b.txt L- not", "/docs/sub/c?.txt L- not"}},
           // Its subfolder is not selected: docs is not completely known.
           ItemsCase{"the folder only", "", {"/docs/ LR both incomplete", "/docs/a.txt LR both"}},
       }) {
    SCOPED_TRACE(c.name);
    profile.SelectBaseFolderItems = true;
    profile.BaseFolderItems = ItemPathToStored(left + "/docs") + c.marks;
    ASSERT_TRUE(Build(false, true));
    EXPECT_EQ(Rows(), c.rows);
  }
}

// A share's base is read at its mount point, where no base prefix of the profile fits: the
// items are matched by the folder's path below the base.
TEST_F(FolderScanTest, SelectedItemsOfANetworkBaseAreFoundAtTheShareMount) {
  BuildTree(temp() / "mnt/share", {File("docs/a.txt"), File("docs/sub/s.txt"), File("top.txt"),
                                   File("other/o.txt")});
  BuildTree(right, {File("docs/b.txt"), File("other/p.txt")});
  const std::string mount = std::filesystem::canonical(temp() / "mnt/share").string();
  test::WriteFile(temp() / "etc/mountinfo", "1 0 254:0 / / rw - ext4 /dev/zzroot rw\n"
                                            "2 1 0:51 / " + mount + " rw - cifs //NAS/Music rw\n");
  test::WriteFile(temp() / "etc/fstab", "");
  platform::SetSystemRoots({temp() / "etc/mountinfo", temp() / "etc/fstab", "", ""});
  profile.LeftPath = "//nas/music";
  profile.SelectBaseFolderItems = true;
  profile.BaseFolderItems = ItemPathToStored("//nas/music/docs") + "*";
  const bool built = Build(false, true);
  platform::ResetSystemRoots();
  ASSERT_TRUE(built) << ::testing::PrintToString(questions->asked);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/docs/ LR both", "/docs/a.txt L- L>R",
                                              "/docs/b.txt -R R>L", "/docs/sub/ L- L>R",
                                              "/docs/sub/s.txt L- L>R"}));
}

// A right base inside the left one: its folders are below the left base too, and still take
// their paths from the right base.
TEST_F(FolderScanTest, SelectedItemsOfARightBaseBelowTheLeftBase) {
  BuildTree(left, {File("docs/a.txt"), File("top.txt")});
  profile.RightPath = left + "/backup";
  BuildTree(profile.RightPath, {File("docs/b.txt"), File("other/p.txt")});
  profile.SelectBaseFolderItems = true;
  profile.BaseFolderItems = ItemPathToStored(left + "/docs");
  ASSERT_TRUE(Build(false, true));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/docs/ LR both", "/docs/a.txt L- L>R",
                                              "/docs/b.txt -R R>L"}));
  // The same answers item by item, for a folder given below the base folders.
  profile.ParseBaseFolderItems(true);
  EXPECT_EQ(profile.IsItemSelected("", "docs", true), kSelected);
  EXPECT_EQ(profile.IsItemSelected("", "top.txt", false), kNotSelected);
  EXPECT_EQ(profile.IsItemSelected("/docs", "a.txt", false), kSelected);
}

// The items text "*" selects every item: the plan is the one made without a selection.
TEST_F(FolderScanTest, TheItemsTextStarSelectsEverything) {
  BuildTree(left, {File("top.txt"), File("docs/a.txt"), File("docs/sub/b.txt"),
                   File("same.txt", "left", test::kTreeTime + 60)});
  BuildTree(right, {File("r.txt"), File("other/p.txt"), File("docs/c.txt"), File("same.txt")});
  for (const bool toRight : {true, false}) {
    SCOPED_TRACE(toRight ? "left to right" : "right to left");
    profile.LeftToRight = toRight;
    profile.RightToLeft = !toRight;
    profile.SelectBaseFolderItems = false;
    profile.BaseFolderItems.clear();
    const std::vector<std::string> plain = PlannedRows();
    EXPECT_EQ(plain.size(), 10u) << ::testing::PrintToString(plain);
    profile.SelectBaseFolderItems = true;
    profile.BaseFolderItems = "*";
    EXPECT_EQ(PlannedRows(true), plain);
    EXPECT_EQ(profile.IsItemSelected("/docs/sub", "b.txt", false), kSelected);
  }
}

// Names may hold "?" here: such files are synchronized like any other.
TEST_F(FolderScanTest, AQuestionMarkInANameIsAnOrdinaryCharacter) {
  BuildTree(right, {File("what?.txt")});
  std::filesystem::create_directories(left);
  ASSERT_TRUE(Build());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/what?.txt -R R>L"}));
}

TEST_F(FolderScanTest, SpecialItemsTemporaryNamesAndMountTrashAreNeverListed) {
  test::WriteFile(temp() / "etc/mountinfo", "1 0 254:0 / / rw - ext4 /dev/zzroot rw\n"
                                            "2 1 8:1 / " + left + " rw - ext4 /dev/zzsda1 rw\n");
  test::WriteFile(temp() / "etc/fstab", "");
  platform::SetSystemRoots({temp() / "etc/mountinfo", temp() / "etc/fstab", "", ""});
  profile.ProcessHiddenFiles = profile.SearchHiddenFolders = true;
  BuildTree(left, {Fifo("sub/pipe"), Socket("sub/sock"), File("real/in.txt"),
                   Link("lnk", "real"), File("a.txt.0123456789abcdef.zztmp"),
                   File(".Trash-0/files/gone.txt"), File(".Trash/x.txt"),
                   File("real/.Trash-0/kept.txt")});
  std::filesystem::create_directories(right);
  ASSERT_TRUE(Build());
  platform::ResetSystemRoots();
  // The link is listed as itself (a non-folder entry), never followed.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/lnk L- L>R", "/real/ L- L>R",
                                              "/real/in.txt L- L>R", "/real/.Trash-0/ L- L>R",
                                              "/real/.Trash-0/kept.txt L- L>R",
                                              "/sub/ L- L>R incomplete"}));
}

TEST_F(FolderScanTest, ProfilesWithSeveralLeftFoldersAreRefused) {
  profile.LeftPath = "*";
  profile.RetryListBuild = true;
  profile.RetrySeconds = 5;
  EXPECT_FALSE(Build());
  const std::string text = "Profiles with several left folders (\"*\") are not supported yet.";
  EXPECT_EQ(questions->asked, (std::vector<std::string>{"WARNING: " + text}));
  EXPECT_EQ(profile.LastResult, text);
  EXPECT_EQ(ReadSetting("rep_scan", "Reports"), text);
  EXPECT_EQ(profile.retryPauses, 0);
  questions->asked.clear();
  EXPECT_FALSE(Build(true));
  EXPECT_TRUE(questions->asked.empty());
}

// A retry starts from an empty list: the entries are never there twice.
TEST_F(FolderScanTest, ARetriedScanListsEveryEntryOnce) {
  const test::Tree rightTree = {File("r.txt"), File("sub/s.txt")};
  BuildTree(left, {File("l.txt")});
  BuildTree(right, rightTree);
  ASSERT_TRUE(Build(true));
  const std::vector<std::string> rows = Rows();
  std::filesystem::remove_all(right);
  profile.RetryListBuild = true;
  profile.RetrySeconds = 1;
  profile.onRetryPause = [&] {
    if (!test::FileExists(right)) BuildTree(right, rightTree);
  };
  ASSERT_TRUE(Build(true));
  EXPECT_EQ(profile.retryPauses, 10);  // one second in rounds of 100 ms
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(profile.EntryCount, static_cast<int>(profile.FileList.size()));
  EXPECT_FALSE(profile.PathAccessFailed);
}

// A retry will follow: the failure is not shown, and the second failure is.
TEST_F(FolderScanTest, ARetryOfOneSecondSkipsTheFirstWarning) {
  profile.LeftPath = "//nowhere/share/left";
  profile.RetryListBuild = true;
  profile.RetrySeconds = 1;
  EXPECT_FALSE(Build());
  EXPECT_EQ(profile.retryPauses, 10);
  EXPECT_EQ(questions->asked,
            (std::vector<std::string>{"WARNING: Cannot access left path: //nowhere/share/left"}));
}

// Only one side can be probed (the other holds no name with a letter); its listing was sorted
// before the probe changed the order, and must still merge name by name.
TEST_F(FolderScanTest, ASideSortedBeforeTheCaseProbeStillMergesNameByName) {
  profile.IncludeSubfolders = false;
  BuildTree(left, {File("a"), File("_")});
  BuildTree(right, {File("_"), File("1")});
  ASSERT_TRUE(Build());
  const std::vector<std::string> rows = Rows();
  const auto underscore = std::count_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.rfind("/_ ", 0) == 0;
  });
  EXPECT_EQ(underscore, 1) << ::testing::PrintToString(rows);
}

// Cancel while reading: what was not read is marked incomplete up to the base; the run's
// preparation goes on with the partial list when the progress window is shown.
TEST_F(FolderScanTest, ACancelWhileReadingMarksUnreadFoldersIncomplete) {
  InstallProgressDialog(std::make_unique<ProgressDialog>(std::make_unique<test::QuietProgressWindow>()));
  BuildTree(left, {File("a/b/c/deep.txt"), File("a/b/file.txt"), File("z/z.txt")});
  BuildTree(right, {File("a/b/c/deep.txt")});
  // Messages run after each listing and after each merge: base (3), a (3), b (3), then the
  // left listing of c, where the Cancel button is pressed.
  int pumps = 0;
  platform::SetMessagePumpHook([&] {
    if (++pumps == 10) Progress()->PressCancel();
  });
  const bool built = Build();
  platform::SetMessagePumpHook(nullptr);
  InstallProgressDialog(nullptr);
  EXPECT_TRUE(built);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/a/ LR both incomplete", "/a/b/ LR both incomplete",
                                              "/a/b/file.txt L- L>R",
                                              "/a/b/c/ LR both incomplete", "/z/ L- L>R incomplete"}));
}

}  // namespace
}  // namespace zezivov
