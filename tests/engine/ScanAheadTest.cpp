// The scan reads subfolders ahead of its merge: folders that change between being found and
// being read, a cancel with many folders queued, name orders switched by a case probe after
// the folders were queued, and trees deep or wide enough to keep the readers busy. The list and
// what is recorded are those of a scan that reads folder after folder.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "ScanTestSupport.h"
#include "engine/EntryTexts.h"
#include "engine/ProgressDialog.h"
#include "engine/scan/SortList.h"
#include "platform/MessagePump.h"
#include "support/QuietProgressWindow.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;

// Remembers the last text shown: the folder the scan reads.
class FolderWatchingWindow : public test::QuietProgressWindow {
 public:
  void ShowMessage(const std::string& text, bool, const std::string&, bool) override {
    *shown = text;
  }
  std::shared_ptr<std::string> shown = std::make_shared<std::string>();
};

class ScanAheadTest : public test::ScanTest {
 protected:
  // The list is in list order: sorting it again changes nothing.
  void ExpectSorted() {
    std::vector<TFileListEntry*> again(profile.FileList.begin(), profile.FileList.end());
    ASSERT_TRUE(SortList(again, EntryOrder{profile.CaseSensitiveNames}, nullptr));
    EXPECT_TRUE(std::equal(again.begin(), again.end(), profile.FileList.begin()));
  }

  std::vector<std::string> Failures() const {
    std::vector<std::string> out;
    for (const ScanFailure& failure : profile.ScanFailures) {
      out.push_back(std::string(failure.right ? "right " : "left ") + failure.path + " " +
                    std::to_string(failure.code) + " " + failure.text);
    }
    return out;
  }
};

// What the scan makes of a folder removed after its parent was listed.
struct Outcome {
  std::vector<std::string> rows;
  std::vector<std::string> failures;
  size_t unpaired = 0;  // files of the other side kept aside
};

struct VanishCase {
  const char* name;
  bool right;     // the side whose folder goes
  Outcome unread;  // it was gone when its turn came
  Outcome read;    // a worker had read it before it went
};

// The folder is found in its parent's listing and removed after that (messages run after each
// listing: base 1-3, then the left and right listings of "a", where it goes). Readers may have
// read it before: the list then holds it as it was. Either way the list, the failures and the
// files kept aside are those of one moment of the folder.
TEST_F(ScanAheadTest, AFolderThatGoesAfterItWasFoundIsUnreadOrAsItWas) {
  const std::string stay[] = {"/a/stay/ LR both", "/a/stay/y.txt LR both"};
  for (const VanishCase& c : std::vector<VanishCase>{
           {"left", false,
            {{"/a/ LR both incomplete", "/a/gone/ L- L>R incomplete", stay[0], stay[1]},
             {"left"},
             0},
            {{"/a/ LR both", "/a/gone/ L- L>R", "/a/gone/x.txt L- L>R", stay[0], stay[1]}, {}, 0}},
           {"right", true,
            {{"/a/ LR both incomplete", "/a/gone/ LR both incomplete", stay[0], stay[1]},
             {"right"},
             2},
            {{"/a/ LR both", "/a/gone/ LR both", "/a/gone/w.txt -R R>L", "/a/gone/x.txt L- L>R",
              "/a/gone/d/ L- L>R", "/a/gone/d/z.txt L- L>R", stay[0], stay[1]},
             {},
             0}}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(left);
    std::filesystem::remove_all(right);
    BuildTree(left, {File("a/gone/x.txt"), File("a/stay/y.txt")});
    BuildTree(right, {File("a/stay/y.txt")});
    if (c.right) {
      BuildTree(left, {File("a/gone/d/z.txt")});
      BuildTree(right, {File("a/gone/w.txt")});
    }
    const std::string gone = (c.right ? right : left) + "/a/gone";
    int pumps = 0;
    platform::SetMessagePumpHook([&] {
      if (++pumps == 5) std::filesystem::remove_all(gone);
    });
    const bool built = Build(true);
    platform::SetMessagePumpHook(nullptr);
    EXPECT_TRUE(built);
    Outcome expected = profile.ScanFailures.empty() ? c.read : c.unread;
    for (std::string& failure : expected.failures) {
      failure += " " + gone + " 2 " + SystemErrorText(2);
    }
    EXPECT_EQ(Rows(), expected.rows);
    EXPECT_EQ(Failures(), expected.failures);
    EXPECT_EQ(profile.UnpairedFiles.size(), expected.unpaired);
  }
}

// A cancel in the third of forty folders: the folders read before it are complete, the rest
// stay incomplete and empty, whatever the readers had read ahead.
TEST_F(ScanAheadTest, ACancelWithFoldersReadAheadLeavesTheRestUnread) {
  test::Tree tree;
  for (int i = 0; i < 40; ++i) {
    const std::string folder = (i < 10 ? "d0" : "d") + std::to_string(i);
    tree.push_back(File(folder + "/f.txt"));
    tree.push_back(File(folder + "/sub/g.txt"));
  }
  BuildTree(left, tree);
  BuildTree(right, tree);
  // The Cancel button is pressed at the first message round once d02 is being read.
  auto window = std::make_unique<FolderWatchingWindow>();
  const std::shared_ptr<std::string> shown = window->shown;
  InstallProgressDialog(std::make_unique<ProgressDialog>(std::move(window)));
  bool pressed = false;
  platform::SetMessagePumpHook([&] {
    if (*shown == "/d02" && !pressed) {
      pressed = true;
      Progress()->PressCancel();
    }
  });
  const bool built = Build();
  platform::SetMessagePumpHook(nullptr);
  InstallProgressDialog(nullptr);
  EXPECT_TRUE(built);
  std::vector<std::string> expected;
  for (const char* done : {"d00", "d01"}) {
    const std::string d = std::string("/") + done;
    expected.insert(expected.end(), {d + "/ LR both", d + "/f.txt LR both", d + "/sub/ LR both",
                                     d + "/sub/g.txt LR both"});
  }
  for (int i = 2; i < 40; ++i) {
    expected.push_back(std::string(i < 10 ? "/d0" : "/d") + std::to_string(i) +
                       "/ LR both incomplete");
  }
  EXPECT_EQ(Rows(), expected);
  EXPECT_TRUE(profile.ScanFailures.empty());
}

// The base folders hold no name with a letter, so the case of either side is known only inside
// a subfolder, after every subfolder was queued for reading in the other order. "B" sorts
// before "a" by bytes and after it folded.
TEST_F(ScanAheadTest, ANameOrderSwitchedAfterFoldersWereQueuedStillMergesNameByName) {
  const test::Tree tree = {File("1/B"), File("1/a"), File("2/C"), File("2/b"), File("3/_"),
                           File("3/D"), File("3/c")};
  BuildTree(left, tree);
  BuildTree(right, tree);
  ASSERT_TRUE(Build(true));
  ASSERT_TRUE(profile.CaseSensitiveNames);  // the test folders are case-sensitive
  EXPECT_EQ(Rows(), (std::vector<std::string>{"/1/ LR both", "/1/B LR both", "/1/a LR both",
                                              "/2/ LR both", "/2/C LR both", "/2/b LR both",
                                              "/3/ LR both", "/3/D LR both", "/3/_ LR both",
                                              "/3/c LR both"}));
}

struct ShapeCase {
  const char* name;
  int depth;  // folders in a chain
  int width;  // folders side by side at each level of the chain
};

// Trees deeper and wider than the look-ahead, one side holding more than the other: every item
// is listed once, in list order.
TEST_F(ScanAheadTest, DeepAndWideTreesAreListedWhole) {
  for (const ShapeCase& c : {ShapeCase{"deep", 120, 1}, ShapeCase{"wide", 2, 150},
                             ShapeCase{"both", 12, 12}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(left);
    std::filesystem::remove_all(right);
    test::Tree leftTree;
    test::Tree rightTree;
    size_t expected = 0;
    std::string chain;
    for (int level = 0; level < c.depth; ++level) {
      for (int i = 0; i < c.width; ++i) {
        const std::string folder = chain + "w" + std::to_string(i) + "/";
        leftTree.push_back(File(folder + "both.txt"));
        rightTree.push_back(File(folder + "both.txt"));
        (i % 2 == 0 ? leftTree : rightTree).push_back(File(folder + "one.txt"));
        expected += 3;  // the folder, both.txt, one.txt
      }
      chain += "w0/";
    }
    BuildTree(left, leftTree);
    BuildTree(right, rightTree);
    ASSERT_TRUE(Build(true));
    EXPECT_EQ(profile.FileList.size(), expected);
    const std::vector<std::string> rows = Rows();
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), rows.size());
    ExpectSorted();
    EXPECT_TRUE(profile.ScanFailures.empty());
  }
}

}  // namespace
}  // namespace zezivov
