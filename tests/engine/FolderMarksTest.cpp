// The folder marks: on which sides something at or below a folder changes.
#include "engine/decide/FolderMarks.h"

#include <gtest/gtest.h>

#include "support/EntryListBuilder.h"
#include "support/RecordingProfile.h"

namespace zezivov {
namespace {

// One row of the side table: the mode, which sides hold the item, the move switch, and the own and
// added sides expected.
struct OwnAddCase {
  TCopyMode mode;
  bool left, right, moveFiles;
  std::int32_t own, add;
};

TEST(FolderMarks, OwnAndAddedSidesTable) {
  constexpr std::int32_t L = kSideLeft;
  constexpr std::int32_t R = kSideRight;
  // Only the two copy modes give own sides here. Conflicts and the modes that delete, move or
  // create copies add sides without owning any, and cmNot, cmUndetermined and cmUnsuccessful give
  // none.
  const OwnAddCase cases[] = {
      {cmLeftToRight, true, false, false, R, R},
      {cmLeftToRight, true, false, true, R, L | R},
      {cmRightToLeft, false, true, false, L, L},
      {cmRightToLeft, false, true, true, L | R, L | R},
      {cmConflict, true, true, false, 0, L | R},
      {cmMove, true, false, false, 0, L},
      {cmMove, false, true, true, 0, R},
      {cmDelete, false, true, false, 0, R},
      {cmDeleteFromSource, true, true, true, 0, L | R},
      {cmCreateCopyRight, true, false, false, 0, R},
      {cmCreateCopyLeft, true, false, false, 0, L},
      {cmCreateBothCopies, true, false, false, 0, L | R},
      {cmNot, true, true, true, 0, 0},
      {cmUndetermined, true, true, false, 0, 0},
      {cmUnsuccessful, true, false, false, 0, 0},
  };
  for (const OwnAddCase& c : cases) {
    TFileListEntry e;
    e.CopyMode = c.mode;
    e.LeftExists = c.left;
    e.RightExists = c.right;
    e.Listed = true;
    EXPECT_EQ(OwnSides(e, c.moveFiles), c.own) << int(c.mode);
    EXPECT_EQ(AddedSides(e, c.moveFiles), c.add) << int(c.mode);
    // An entry that is not listed gives no sides, whatever its mode.
    e.Listed = false;
    EXPECT_EQ(OwnSides(e, c.moveFiles), 0);
    EXPECT_EQ(AddedSides(e, c.moveFiles), 0);
  }
}

TEST(FolderMarks, MarksGatherUpwards) {
  const platform::FileTime t = test::Utc(2020, 1, 1, 12);
  test::EntryListBuilder list;
  list.Folder("a", true, true)
      .LeftOnly("a/x", t, 1)
      .Folder("b", true, true)
      .Folder("b/c", true, true)
      .RightOnly("b/c/y", t, 1)
      .Folder("b/d", true, true)
      .Folder("e", true, false).Action(cmLeftToRight)
      .Folder("f", true, true)
      .RightOnly("f/hidden", t, 1)
      .Folder("g", true, true)
      .Both("g/z", t, 1, t, 1).Action(cmDelete);
  test::RecordingProfile profile(nullptr, "p");
  list.Into(profile);
  // Only f/hidden is unlisted, so its right-only file leaves f at 0.
  for (TFileListEntry* e : profile.FileList) e->Listed = e->Name != "hidden";
  MarkFolders(profile);
  std::string marks;
  for (const TFileListEntry* e : profile.FileList) {
    if (e->LeftIsFolder) marks += e->SubPath().str() + "/" + e->Name + "=" + std::to_string(e->SideFlags) + " ";
  }
  // Marks gather from below: b/c/y, right-only and copied left, marks both b/c and b with 1, while
  // b/d holds nothing and stays 0. a and e get 2 from a copy to the right, and g gets 3 from the
  // deletion.
  EXPECT_EQ(marks, "/a=2 /b=1 /b/c=1 /b/d=0 /e=2 /f=0 /g=3 ");
  profile.MoveFiles = true;
  MarkFolders(profile);
  EXPECT_EQ(profile.FileList[0]->SideFlags, 3);  // a: a copy to the right moves the left file
}

}  // namespace
}  // namespace zezivov
