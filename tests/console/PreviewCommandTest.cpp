// zezivov-cli preview on real trees: the rows and counters exactly as the program prints them.
#include "PreviewTestSupport.h"

namespace zezivov::test {
namespace {

// Rows of files built with kLaterTime show kT2; all others show kT1.
const std::string kT1 = "01/01/20 12:00:00";
const std::string kT2 = "06/01/21 08:30:00";

// A row holds number, name indented four spaces, left time and size, action, right time and size.
// Folder rows carry no number. Tab, newline and backslash in names are escaped. Sizes are in kB of
// 1024 bytes with three decimals: "hello" (5 bytes) is 0.005 kB. With DetectMoved=J,
// docs/moved.txt, equal to old/moved.txt, becomes a MOVE to /old instead of a copy.
TEST_F(PreviewTest, BothDirectionsWithAMoveEscapedNamesAndConflicts) {
  BuildTree(left, {File("a.txt", "hello"), File("same.txt", "same"),
                   File("newer.txt", "new content", kLaterTime), File("tab\tname", "x"),
                   File("back\\slash", "y"), File("line\nbreak", "z"),
                   File("docs/moved.txt", "moved!"), File("x/inner.txt", "i"), File("y", "yy")});
  BuildTree(right, {File("same.txt", "same"), File("newer.txt", "old"), File("b.txt", "world!"),
                    File("old/moved.txt", "moved!"), File("x", "xx", kLaterTime),
                    File("y/q.txt", "q")});
  Profile({"DetectMoved=J"});
  EXPECT_EQ(PreviewOk(),
            "1\t    a.txt\t" + kT1 + "\t0.005 kB\t->\t\t\n"
            "2\t    b.txt\t\t\t<-\t" + kT1 + "\t0.006 kB\n"
            "3\t    back\\\\slash\t" + kT1 + "\t0.001 kB\t->\t\t\n"
            "4\t    line\\nbreak\t" + kT1 + "\t0.001 kB\t->\t\t\n"
            "5\t    newer.txt\t" + kT2 + "\t0.011 kB\t->\t" + kT1 + "\t0.003 kB\n"
            "6\t    tab\\tname\t" + kT1 + "\t0.001 kB\t->\t\t\n"
            "7\t    y\t" + kT1 + "\t0.002 kB\tCONFLICT\t\t<DIR>\n"
            "\tdocs\t\t<DIR>\t\t\t\n"
            "8\t    moved.txt\t" + kT1 + "\t0.006 kB\tMOVE\t->/old\t\n" +
                Counters({9, 8, 1, 8, 29, 5, 19, 1, 6, 16, 6, 1, 6, 0, 0, 0, 0, 0, 0, 0, 11}));
}

// In an exact mirror left to right, files only on the right are deleted. rnewer.txt is overwritten
// by the older left file, and ver/f.$1$.txt gets no row, so ver itself gets no action.
TEST_F(PreviewTest, ExactMirrorLeftToRight) {
  BuildTree(left, {File("keep.txt", "k"), File("both.txt", "new!", kLaterTime),
                   File("rnewer.txt", "l")});
  BuildTree(right, {File("keep.txt", "k"), File("both.txt", "old"),
                    File("rnewer.txt", "rr", kLaterTime), File("extra.txt", "e"),
                    File("gone/f.txt", "f"), File("ver/f.txt", "f"), File("ver/f.$1$.txt", "v")});
  Profile({"RightToLeft=N", "ExactMirror=J"});
  EXPECT_EQ(PreviewOk(),
            "1\t    both.txt\t" + kT2 + "\t0.004 kB\t->\t" + kT1 + "\t0.003 kB\n"
            "2\t    extra.txt\t\t\tDELETE\t" + kT1 + "\t0.001 kB\n"
            "3\t    rnewer.txt\t" + kT1 + "\t0.001 kB\t->\t" + kT2 + "\t0.002 kB\n"
            "\tgone\t\t\tDELETE\t\t<DIR>\n"
            "4\t    f.txt\t\t\tDELETE\t" + kT1 + "\t0.001 kB\n"
            "\tver\t\t\t\t\t<DIR>\n"
            "5\t    f.txt\t\t\tDELETE\t" + kT1 + "\t0.001 kB\n" +
                Counters({7, 5, 2, 5, 7, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0, 3, 4}));
}

// In move mode, b.txt, already on the right, gets no row. Source folders, emptydir included, are
// still listed without an action.
TEST_F(PreviewTest, MoveModeKeepsFoldersToRemoveFromTheSource) {
  BuildTree(left, {Folder("emptydir"), File("out/a.txt", "a"), File("out/b.txt", "b"),
                   File("keep/same.txt", "s")});
  BuildTree(right, {File("out/b.txt", "b"), File("keep/same.txt", "s")});
  Profile({"RightToLeft=N", "MoveFiles=J"});
  EXPECT_EQ(PreviewOk(), "\temptydir\t\t<DIR>\t\t\t\n"
                         "\tkeep\t\t<DIR>\t\t\t<DIR>\n"
                         "\tout\t\t<DIR>\t\t\t<DIR>\n"
                         "1\t    a.txt\t" + kT1 + "\t0.001 kB\t->\t\t\n" +
                             Counters({4, 1, 3, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

// Empty folders get no row until CreateEmptyFolders=J; after that, each is created on the other
// side.
TEST_F(PreviewTest, EmptyFoldersOnlyWithCreateEmptyFolders) {
  BuildTree(left, {Folder("emptyL")});
  BuildTree(right, {Folder("emptyR")});
  Profile();
  EXPECT_EQ(PreviewOk(), Counters({}));
  ASSERT_EQ(Cli({"set", "p", "CreateEmptyFolders=J"}).exitCode, 0);
  EXPECT_EQ(PreviewOk(), "\temptyL\t\t<DIR>\t->\t\t\n"
                         "\temptyR\t\t\t<-\t\t<DIR>\n" +
                             Counters({2, 0, 2}));
}

// Both sides share one second and differ only in nanoseconds. f.txt (.3 against .8, sizes differ)
// goes right to left, and g.txt (same size and content) gets no row. h.txt, with equal times and
// different sizes, is a CONFLICT. Sizes: 100 bytes is 100/1024 = 0.098 kB, and 400 is 0.391 kB.
TEST_F(PreviewTest, WithinOneSecondDifferentSizesAreDecidedOnExactTimes) {
  BuildTree(left, {File("f.txt", std::string(100, 'l')), File("g.txt", "same"),
                   File("h.txt", std::string(300, 'h'))});
  BuildTree(right, {File("f.txt", std::string(200, 'r')), File("g.txt", "same"),
                    File("h.txt", std::string(400, 'H'))});
  SetTime(left + "/f.txt", kTreeTime, 300000000);
  SetTime(right + "/f.txt", kTreeTime, 800000000);
  SetTime(left + "/g.txt", kTreeTime, 300000000);
  SetTime(right + "/g.txt", kTreeTime, 800000000);
  SetTime(left + "/h.txt", kTreeTime, 500000000);
  SetTime(right + "/h.txt", kTreeTime, 500000000);
  Profile();
  EXPECT_EQ(PreviewOk(), "1\t    f.txt\t" + kT1 + "\t0.098 kB\t<-\t" + kT1 + "\t0.195 kB\n"
                         "2\t    h.txt\t" + kT1 + "\t0.293 kB\tCONFLICT\t" + kT1 + "\t0.391 kB\n" +
                             Counters({2, 2, 0, 2, 500, 0, 0, 1, 200, 0, 100, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 200}));
}

}  // namespace
}  // namespace zezivov::test
