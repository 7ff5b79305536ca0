// zezivov-cli preview refuses what a run would refuse, fails with one line, and changes
// nothing: no folder, no file, no byte of the settings store.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "PreviewTestSupport.h"
#include "platform/PlatformTestSupport.h"

namespace zezivov::test {
namespace {

// Exit code 2, nothing on stdout, and one line on stderr that contains part.
void ExpectRefused(const ProcessResult& result, const std::string& part) {
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(result.err.starts_with("zezivov-cli: ")) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
}

// The file's identity and last write: a store rewritten with the same bytes changes them.
std::string Stamp(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "absent";
  return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

TEST_F(PreviewTest, WrongUsageAndUnknownProfiles) {
  Profile();
  ExpectRefused(Cli({"preview"}), "usage: zezivov-cli preview NAME");
  ExpectRefused(Cli({"preview", "p", "q"}), "usage: zezivov-cli preview NAME");
  ExpectRefused(Cli({"preview", "nobody-knows"}), "preview: There is no profile named \"nobody-knows\".");
}

struct RefusedProfile {
  const char* what;
  std::function<void(tSettingsProfile&)> change;
  const char* message;
};

TEST_F(PreviewTest, RefusesProfilesARunRefuses) {
  BuildTree(left, {File("a.txt")});
  BuildTree(right, {File("b.txt")});
  const RefusedProfile cases[] = {
      {"exact mirror both ways", [](tSettingsProfile& p) { p.ExactMirror = true; },
       "preview: ExactMirror needs exactly one direction"},
      {"move mode both ways", [](tSettingsProfile& p) { p.MoveFiles = true; },
       "preview: MoveFiles needs exactly one direction"},
      {"move mode without direction",
       [](tSettingsProfile& p) { p.MoveFiles = true, p.LeftToRight = p.RightToLeft = false; },
       "preview: MoveFiles needs exactly one direction"},
      {"exact mirror with move mode",
       [](tSettingsProfile& p) { p.ExactMirror = p.MoveFiles = true, p.RightToLeft = false; },
       "preview: ExactMirror and MoveFiles cannot both be J"},
      {"several left folders", [](tSettingsProfile& p) { p.LeftPath = "*"; },
       "preview: Profiles with several left folders (\"*\") are not supported yet."},
      {"an invalid mask", [](tSettingsProfile& p) { p.FileMasks = "*.txt;[abc"; }, "[abc"},
  };
  for (const RefusedProfile& c : cases) {
    SCOPED_TRACE(c.what);
    Profile();
    HandEdit(c.change);
    const std::string store = ReadFile(IniPath());
    ExpectRefused(Preview(), c.message);
    EXPECT_EQ(ReadFile(IniPath()), store);
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

TEST_F(PreviewTest, AMissingBaseFolderStaysMissing) {
  for (const bool leftMissing : {true, false}) {
    SCOPED_TRACE(leftMissing ? "left missing" : "right missing");
    TempFolder folders;
    left = folders / "l";
    right = folders / "r";
    BuildTree(leftMissing ? right : left, {File("a.txt")});
    Profile();
    const std::string store = ReadFile(IniPath());
    const std::string stamp = Stamp(IniPath());
    const std::string missing = leftMissing ? left : right;
    ExpectRefused(Preview(), std::string("preview: can't access ") +
                                 (leftMissing ? "left" : "right") + " path: " + missing + "\n");
    EXPECT_FALSE(FileExists(missing));
    EXPECT_EQ(ReadFile(IniPath()), store);
    EXPECT_EQ(Stamp(IniPath()), stamp);
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

// Neither the trees nor the store change: not the INI file, not the registry file, whether the
// lists could be built or not.
TEST_F(PreviewTest, ChangesNothing) {
  BuildTree(left, {File("a.txt", "new", kLaterTime), File("docs/moved.txt", "m"), Folder("e")});
  BuildTree(right, {File("a.txt", "old"), File("old/moved.txt", "m"), File("gone.txt")});
  for (const bool ini : {true, false}) {
    SCOPED_TRACE(ini ? "INI file" : "registry file");
    useIni = ini;
    Profile({"RightToLeft=N", "ExactMirror=J", "CreateEmptyFolders=J"});
    const std::string storePath = ini ? IniPath() : configHome() + "/zezivov/registry.ini";
    const std::string store = ReadFile(storePath);
    const std::string trees = Snapshot(left) + Snapshot(right);
    const std::string out = PreviewOk();
    EXPECT_NE(out.find("DELETE"), std::string::npos);
    EXPECT_EQ(Snapshot(left) + Snapshot(right), trees);
    EXPECT_EQ(ReadFile(storePath), store);
    // A failed list building stores its result in a run; a preview does not even write the
    // store back unchanged.
    const std::string stamp = Stamp(storePath);
    const std::string movedAway = temp() / "away";
    std::filesystem::rename(right, movedAway);
    ExpectRefused(Preview(), "can't access right path");
    std::filesystem::rename(movedAway, right);
    EXPECT_EQ(ReadFile(storePath), store);
    EXPECT_EQ(Stamp(storePath), stamp);
    EXPECT_EQ(Snapshot(left) + Snapshot(right), trees);
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

// A folder that cannot be read (the preview runs as "nobody", since root reads everything) is
// named on stderr and nothing below it gets an action, not even in an exact mirror. Unread on the
// side the mirror copies from, it may hold a moved file's new place: nothing is deleted at all.
TEST_F(PreviewTest, AnUnreadableFolderIsReportedAndNothingBelowItActs) {
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  UseProgramCopyForNobody();
  for (const bool lockRight : {true, false}) {
    SCOPED_TRACE(lockRight ? "right locked" : "left locked");
    TempFolder folders;
    ASSERT_EQ(::chmod(folders.path().c_str(), 0755), 0);
    left = folders / "l";
    right = folders / "r";
    Tree leftTree = {File("keep.txt", "k"), File("locked/a.txt", "a"), File("locked/d/b.txt")};
    Tree rightTree = {File("keep.txt", "k"), File("extra.txt", "e"), File("locked/z.txt", "z")};
    (lockRight ? rightTree : leftTree).push_back(Folder("locked", 0000));
    BuildTree(left, leftTree);
    BuildTree(right, rightTree);
    Profile({"RightToLeft=N", "ExactMirror=J"});
    ASSERT_EQ(::chmod(IniPath().c_str(), 0644), 0);
    const std::string store = ReadFile(IniPath());
    const std::string locked = (lockRight ? right : left) + "/locked";
    const std::optional<std::string> report = RunInChild([&]() -> std::string {
      if (!BecomeNobody()) return "could not become nobody";
      const ProcessResult result = Preview();
      return std::to_string(result.exitCode) + "\n" + result.err + result.out;
    });
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(*report, "0\n"
                       "zezivov-cli: can't read " + std::string(lockRight ? "right" : "left") +
                           " folder " + locked +
                           ": Access is denied. (nothing inside it will be changed)\n" +
                           (lockRight ? "1\t    extra.txt\t\t\tDELETE\t01/01/20 12:00:00\t0.001 kB\n" +
                                            Counters({1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                      0, 1, 1, 0, 1})
                                      : Counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0})));
    EXPECT_EQ(ReadFile(IniPath()), store);
    ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

// The mirror's data-loss path: a folder only on the side the mirror deletes from cannot be read.
// It must not be deleted (its contents are unknown), and its warning stays one line, with
// nothing a terminal would obey, even when its name holds a line break and an escape sequence.
TEST_F(PreviewTest, AnUnreadableOneSidedFolderOfAMirrorIsNotDeleted) {
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  UseProgramCopyForNobody();
  for (const bool leftToRight : {true, false}) {
    SCOPED_TRACE(leftToRight ? "left to right" : "right to left");
    TempFolder folders;
    ASSERT_EQ(::chmod(folders.path().c_str(), 0755), 0);
    left = folders / "l";
    right = folders / "r";
    const std::string lockedName = "only\nhere\x1B[2J";
    Tree target = {File("keep.txt", "k"), File(lockedName + "/inside.txt", "i"),
                   Folder(lockedName, 0000)};
    BuildTree(leftToRight ? right : left, target);
    BuildTree(leftToRight ? left : right, {File("keep.txt", "k")});
    Profile({leftToRight ? "RightToLeft=N" : "LeftToRight=N", "ExactMirror=J"});
    ASSERT_EQ(::chmod(IniPath().c_str(), 0644), 0);
    const std::string locked = (leftToRight ? right : left) + "/" + lockedName;
    const std::optional<std::string> report = RunInChild([&]() -> std::string {
      if (!BecomeNobody()) return "could not become nobody";
      const ProcessResult result = Preview();
      return std::to_string(result.exitCode) + "\n" + result.err + "---\n" + result.out;
    });
    ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
    ASSERT_TRUE(report.has_value());
    const std::string side = leftToRight ? "right" : "left";
    const std::string escaped = (leftToRight ? right : left) + "/only\\nhere\\x1B[2J";
    EXPECT_TRUE(report->starts_with("0\nzezivov-cli: can't read " + side + " folder " + escaped +
                                    ": Access is denied. (nothing inside it will be changed)\n---\n"))
        << *report;
    EXPECT_EQ(report->find("DELETE"), std::string::npos) << *report;
    EXPECT_NE(report->find("DeleteLeftCount: 0\nDeleteRightCount: 0\n"), std::string::npos);
    ASSERT_EQ(Cli({"delete", "p"}).exitCode, 0);
  }
}

// Exit code 0 means the rows were printed: output that cannot be written is an error.
TEST_F(PreviewTest, RowsThatCannotBeWrittenAreNoSuccess) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "this machine has no /dev/full";
  BuildTree(left, {File("a.txt", "a")});
  BuildTree(right, {});
  Profile();
  const std::string err = temp() / "err.txt";
  const std::string command = "'" + BuiltProgram("zezivov-cli") + "' --ini '" + IniPath() +
                              "' preview p >/dev/full 2>'" + err + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(ReadFile(err), "zezivov-cli: preview: the output could not be written\n");
}

// A base folder that cannot be read fails the lists like a missing one.
TEST_F(PreviewTest, AnUnreadableBaseFolderCannotBeAccessed) {
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  UseProgramCopyForNobody();
  BuildTree(left, {File("a.txt")});
  BuildTree(right, {File("b.txt")});
  Profile();
  ASSERT_EQ(::chmod(IniPath().c_str(), 0644), 0);
  ASSERT_EQ(::chmod(left.c_str(), 0000), 0);
  const std::optional<std::string> report = RunInChild([&]() -> std::string {
    if (!BecomeNobody()) return "could not become nobody";
    const ProcessResult result = Preview();
    return std::to_string(result.exitCode) + "\n" + result.err + result.out;
  });
  ASSERT_EQ(::chmod(left.c_str(), 0755), 0);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(*report, "2\nzezivov-cli: preview: can't access left path: " + left + "\n");
}

}  // namespace
}  // namespace zezivov::test
