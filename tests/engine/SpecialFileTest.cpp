// FIFOs, sockets and device nodes are never copied, deleted or replaced: a name such an item
// holds on either side is a conflict, whatever the other side has under it, and a special item
// on one side only is left out of the list (its folder is then not completely known).
#include "ScanTestSupport.h"
#include "settings/BaseFolderItems.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::Fifo;
using test::File;
using test::Socket;

struct SyncMode {
  const char* name;
  bool exactMirror;
  bool moveFiles;
  bool leftToRight;
  bool rightToLeft;
};

constexpr SyncMode kModes[] = {
    {"mirror to the right", true, false, true, false},
    {"mirror to the left", true, false, false, true},
    {"both ways", false, false, true, true},
    {"move to the right", false, true, true, false},
    {"move to the left", false, true, false, true},
};

struct SpecialCase {
  const char* name;
  test::Tree left;
  test::Tree right;
  std::vector<std::string> rows;  // the same plan in every mode
  const char* fileMasks = "";
  const char* item = nullptr;  // the one selected base folder item, below the left base
};

class SpecialFileTest : public test::ScanTest {};

TEST_F(SpecialFileTest, ANameHeldByASpecialItemIsAConflictInEveryMode) {
  const std::vector<SpecialCase> cases = {
      {"fifo left, file right", {Fifo("sub/p"), File("sub/keep")},
       {File("sub/p", "data"), File("sub/keep")},
       {"/sub/ LR not incomplete", "/sub/keep LR not", "/sub/p LR conflict"}},
      {"file left, fifo right", {File("sub/p", "data")}, {Fifo("sub/p")},
       {"/sub/ LR not incomplete", "/sub/p LR conflict"}},
      {"socket left, file right", {Socket("s")}, {File("s", "data")}, {"/s LR conflict"}},
      {"file left, socket right", {File("s", "data")}, {Socket("s")}, {"/s LR conflict"}},
      // Nothing below a folder that meets a special item is read, copied or deleted.
      {"fifo left, folder right", {Fifo("d")}, {File("d/x.txt")},
       {"/d LR conflict incomplete"}},
      {"folder left, fifo right", {File("d/x.txt")}, {Fifo("d")}, {"/d/ LR not incomplete"}},
      // Alone, a special item is never copied, and never deleted by a mirror.
      {"fifo on the left only", {Fifo("sub/q"), File("sub/keep")}, {File("sub/keep")},
       {"/sub/ LR not incomplete", "/sub/keep LR not"}},
      // Masks and the item selection let a special item meet the folder of its name.
      {"fifo left, folder right, files masked", {Fifo("d")}, {File("d/x.txt")},
       {"/d LR conflict incomplete"}, "*.txt"},
      {"fifo left, selected folder right", {Fifo("d")}, {File("d/x.txt")},
       {"/d LR conflict incomplete"}, "", "d*"},
      {"socket on the right only", {File("sub/keep")}, {Socket("sub/q"), File("sub/keep")},
       {"/sub/ LR not incomplete", "/sub/keep LR not"}},
  };
  for (const SpecialCase& c : cases) {
    for (const SyncMode& mode : kModes) {
      SCOPED_TRACE(std::string(c.name) + ", " + mode.name);
      test::TempFolder folders;
      profile.LeftPath = folders / "l";
      profile.RightPath = folders / "r";
      BuildTree(profile.LeftPath, c.left);
      BuildTree(profile.RightPath, c.right);
      profile.ExactMirror = mode.exactMirror;
      profile.MoveFiles = mode.moveFiles;
      profile.LeftToRight = mode.leftToRight;
      profile.RightToLeft = mode.rightToLeft;
      profile.FileMasks = c.fileMasks;
      profile.SelectBaseFolderItems = c.item != nullptr;
      profile.BaseFolderItems =
          c.item != nullptr ? ItemPathToStored(profile.LeftPath + "/" + c.item) : "";
      EXPECT_EQ(PlannedRows(c.item != nullptr), c.rows);
    }
  }
}

}  // namespace
}  // namespace zezivov
