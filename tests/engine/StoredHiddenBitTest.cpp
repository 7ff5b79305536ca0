// A file hidden by the hidden bit of its stored DOS attribute (not by a dot name) is left out
// of a run as any hidden file is, although an unattended scan leaves most files' stored values
// unread and reads, once the list is built, only those that can change it. Real files with real
// extended attributes.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostedRunTest.h"
#include "RunHost.h"
#include "platform/FileSystem.h"
#include "platform/ItemInfo.h"
#include "support/TestEnvironment.h"
#include "support/TreeFixture.h"

namespace zezivov {
namespace {

using test::File;
using test::Folder;

class StoredHiddenBitTest : public test::HostedRunTest {
 protected:
  // Gives path the stored hidden bit; false where the file system keeps no user attributes.
  static bool HideByStoredBit(const std::string& path) {
    if (platform::SetFileAttributes(path, platform::kAttributeHidden) != platform::kOk) {
      return false;
    }
    char value[64];
    return ::lgetxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value) > 0;
  }
};

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

struct HiddenCase {
  const char* name;
  std::function<void(tSyncProfileRun&)> settings;
  test::Tree leftTree;
  test::Tree rightTree;
  std::vector<std::string> hidden;  // "L/..." or "R/...": given the stored hidden bit
  std::vector<std::string> present;  // after the run
  std::vector<std::string> absent;
  std::string holder = "";  // a folder holding a hidden file
};

constexpr std::int64_t kLater = test::kTreeTime + 3600;

TEST_F(StoredHiddenBitTest, AHiddenFileTakesNoPartUnlessHiddenFilesDo) {
  const auto twoWay = [](tSyncProfileRun&) {};
  const auto mirror = [](tSyncProfileRun& p) {
    p.LeftToRight = true;
    p.RightToLeft = false;
    p.ExactMirror = true;
    p.UADeleteFiles = true;
    p.UAOverwriteLarger = true;
  };
  const std::vector<HiddenCase> cases = {
      {"a left-only hidden file is not copied", twoWay,
       {File("h.txt", "h"), File("n.txt", "n")}, {}, {"L/h.txt"},
       {"R/n.txt"}, {"R/h.txt"}},
      {"nor one in a folder only the left has", twoWay,
       {File("new/h.txt", "h"), File("new/n.txt", "n")}, {}, {"L/new/h.txt"},
       {"R/new/n.txt"}, {"R/new/h.txt"}},
      {"with hidden files processed it is", [](tSyncProfileRun& p) { p.ProcessHiddenFiles = true; },
       {File("h.txt", "h")}, {}, {"L/h.txt"}, {"R/h.txt"}, {}},
      {"a mirror deletes neither a right-only hidden file nor its folder", mirror,
       {}, {File("sub/h.txt", "h"), File("gone/x.txt", "x")}, {"R/sub/h.txt"},
       {"R/sub/h.txt"}, {"R/gone/x.txt"}, "sub"},
      {"a mirror keeps a right-only hidden file in a folder both sides have", mirror,
       {File("both/x.txt", "x")}, {File("both/x.txt", "x"), File("both/h.txt", "h")},
       {"R/both/h.txt"}, {"R/both/h.txt"}, {}, "both"},
      // Names with no letter a case probe can try: the sides pair them whatever their case.
      {"a pair told apart by case, hidden on both sides, is left alone", twoWay,
       {File("\u00c4", "newer", kLater)}, {File("\u00e4", "old")},
       {"L/\u00c4", "R/\u00e4"}, {}, {"R/\u00c4"}},
      {"the attribute filter reads every value itself",
       [](tSyncProfileRun& p) {
         p.FilterAttributes = true;
         p.AttrNormal = p.AttrArchive = true;
       },
       {File("sub/h.txt", "h"), File("sub/n.txt", "n")}, {File("sub/x.txt", "x")},
       {"L/sub/h.txt"}, {"R/sub/n.txt"}, {"R/sub/h.txt"}},
      {"moving files leaves a folder whose hidden pair is unchanged",
       [](tSyncProfileRun& p) {
         p.LeftToRight = true;
         p.RightToLeft = false;
         p.MoveFiles = true;
       },
       {File("two/same.txt", "s")}, {File("two/same.txt", "s")},
       {"L/two/same.txt", "R/two/same.txt"}, {"L/two/same.txt"}, {}, "two"},
      {"moving files moves no hidden file and leaves unchanged pairs",
       [](tSyncProfileRun& p) {
         p.LeftToRight = true;
         p.RightToLeft = false;
         p.MoveFiles = true;
       },
       {File("sub/h.txt", "h"), File("sub/same.txt", "s"), File("plain.txt", "p")},
       {File("sub/same.txt", "s")}, {"L/sub/h.txt", "L/sub/same.txt", "R/sub/same.txt"},
       {"L/sub/h.txt", "L/sub/same.txt", "R/plain.txt"}, {"R/sub/h.txt", "L/plain.txt"}, "sub"},
  };
  // "L/a/b" or "R/a/b": a path in the left or right folder.
  const auto at = [this](const std::string& item) {
    return (item[0] == 'L' ? left : right) + item.substr(1);
  };
  for (const HiddenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(left);
    std::filesystem::remove_all(right);
    test::BuildTree(left, c.leftTree);
    test::BuildTree(right, c.rightTree);
    for (const std::string& item : c.hidden) {
      if (!HideByStoredBit(at(item))) GTEST_SKIP() << "this file system keeps no user attributes";
    }
    test::HostedProfile run{&owner, "Hidden"};
    run.LeftPath = left;
    run.RightPath = right;
    run.IncludeSubfolders = true;
    c.settings(run);
    EXPECT_EQ(test::RunCopyPhase(run, true).decision, DecisionOutcome::kDecided);
    // A folder holding a hidden file was not taken over whole: nothing removes it.
    if (!c.holder.empty()) {
      const auto holder = std::find_if(run.FileList.begin(), run.FileList.end(),
                                       [&c](const TFileListEntry* e) { return e->Name == c.holder; });
      ASSERT_NE(holder, run.FileList.end()) << c.holder;
      EXPECT_EQ((*holder)->DefaultMode, cmNot) << c.holder;
    }
    for (const std::string& item : c.present) EXPECT_TRUE(Exists(at(item))) << item;
    for (const std::string& item : c.absent) EXPECT_FALSE(Exists(at(item))) << item;
  }
}

// Whether a changed pair was copied shows in the right file's content.
TEST_F(StoredHiddenBitTest, OneSideLettingAPairThroughIsEnough) {
  test::BuildTree(left, {File("a.txt", "newer", kLater), File("b.txt", "newer", kLater)});
  test::BuildTree(right, {File("a.txt", "old"), File("b.txt", "old")});
  if (!HideByStoredBit(left + "/a.txt") || !HideByStoredBit(left + "/b.txt") ||
      !HideByStoredBit(right + "/b.txt")) {
    GTEST_SKIP() << "this file system keeps no user attributes";
  }
  test::RunCopyPhase(profile, true);
  EXPECT_EQ(test::ReadFile(right + "/a.txt"), "newer");
  EXPECT_EQ(test::ReadFile(right + "/b.txt"), "old");
}

// A review window, or a filter showing unaffected entries, can show unchanged pairs and let a
// user act on them: there, no hidden pair is in the list at all.
TEST_F(StoredHiddenBitTest, AListThatCanShowUnchangedPairsHoldsNoHiddenOne) {
  test::BuildTree(left, {File("sub/same.txt", "s"), File("sub/shown.txt", "s")});
  test::BuildTree(right, {File("sub/same.txt", "s"), File("sub/shown.txt", "s")});
  if (!HideByStoredBit(left + "/sub/same.txt") || !HideByStoredBit(right + "/sub/same.txt")) {
    GTEST_SKIP() << "this file system keeps no user attributes";
  }
  const std::vector<std::pair<const char*, std::function<bool(test::HostedProfile&)>>> ways = {
      {"attended", [](test::HostedProfile& p) {
         return test::DecideForRun(p, false) == DecisionOutcome::kDecided;
       }},
      {"unattended with a review window", [](test::HostedProfile& p) {
         p.HasWindow = true;
         return p.BuildFileList(true, false, true, true, false);
       }},
      {"unattended, every entry shown", [](test::HostedProfile& p) {
         p.LeftToRight = p.RightToLeft = false;
         p.Filters = ReviewFilters::ForProfile(p);
         return p.BuildFileList(true, false, true, true, false);
       }},
  };
  for (const auto& [name, build] : ways) {
    SCOPED_TRACE(name);
    test::HostedProfile run{&owner, "Hidden"};
    run.LeftPath = left;
    run.RightPath = right;
    run.IncludeSubfolders = true;
    ASSERT_TRUE(build(run));
    std::vector<std::string> names;
    for (const TFileListEntry* entry : run.FileList) names.push_back(entry->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"sub", "shown.txt"}));
  }
}

// The scan no longer reads a file's value, yet a copy takes it over.
TEST_F(StoredHiddenBitTest, ACopyTakesOverAValueTheScanDidNotRead) {
  profile.ProcessHiddenFiles = true;
  test::BuildTree(left, {File("h.txt", "h"), File("plain.txt", "p")});
  if (!HideByStoredBit(left + "/h.txt")) GTEST_SKIP() << "this file system keeps no user attributes";
  test::RunCopyPhase(profile, true);
  std::uint32_t attributes = 0;
  ASSERT_EQ(platform::GetFileAttributes(right + "/h.txt", attributes), platform::kOk);
  EXPECT_NE(attributes & platform::kAttributeHidden, 0u);
  char value[64];
  EXPECT_LT(::lgetxattr((right + "/plain.txt").c_str(), "user.DOSATTRIB", value, sizeof value), 0);
}

}  // namespace
}  // namespace zezivov
