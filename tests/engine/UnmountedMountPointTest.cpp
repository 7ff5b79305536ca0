// A known mount point below a base folder with nothing mounted on it is a folder that could not
// be read, at any depth and on either side: its empty folder of the root file system never
// stands for the volume's contents, so nothing on the other side is deleted or copied over
// because of it, and the run says why.
#include <filesystem>

#include "ScanTestSupport.h"
#include "platform/Errors.h"
#include "platform/SystemRoots.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;
using test::Folder;

struct MountCase {
  const char* name;
  const char* point;     // the mount point below its base folder
  bool rightSide;        // the mount point lies below the right base
  bool autofs;           // an automount point rather than an fstab entry
  test::Tree left;
  test::Tree right;
  std::vector<std::string> rows;
};

class UnmountedMountPointTest : public test::ScanTest {
 protected:
  void TearDown() override {
    platform::ResetSystemRoots();
    test::ScanTest::TearDown();
  }

  // The mount tables of a machine whose root file system holds everything, plus the point.
  void DescribeMounts(const std::string& point, bool autofs) {
    const std::string canonical = std::filesystem::weakly_canonical(point).string();
    std::string mountinfo = "1 0 254:0 / / rw - ext4 /dev/zzroot rw\n";
    std::string fstab = "/dev/zzroot / ext4 defaults 0 1\n";
    if (autofs) {
      mountinfo += "2 1 0:53 / " + canonical + " rw - autofs systemd-1 rw\n";
    } else {
      fstab += "/dev/zzsdc1 " + canonical + " vfat noauto 0 0\n";
    }
    test::WriteFile(temp() / "etc/mountinfo", mountinfo);
    test::WriteFile(temp() / "etc/fstab", fstab);
    platform::SetSystemRoots({temp() / "etc/mountinfo", temp() / "etc/fstab", "", ""});
  }
};

TEST_F(UnmountedMountPointTest, IsReadAsAFolderThatCouldNotBeRead) {
  const std::vector<MountCase> cases = {
      {"left, below the base", "usb", false, false, {Folder("usb"), File("top.txt")},
       {File("usb/a.txt"), File("usb/d/b.txt"), File("top.txt")},
       {"/top.txt LR not", "/usb/ LR not incomplete"}},
      {"left, three folders down", "a/b/usb", false, false,
       {Folder("a/b/usb"), File("a/keep.txt")}, {File("a/b/usb/a.txt"), File("a/keep.txt")},
       {"/a/ LR not incomplete", "/a/keep.txt LR not", "/a/b/ LR not incomplete",
        "/a/b/usb/ LR not incomplete"}},
      {"left, an automount point", "a/auto", false, true, {Folder("a/auto")},
       {File("a/auto/a.txt")}, {"/a/ LR not incomplete", "/a/auto/ LR not incomplete"}},
      // Without its folder the point is still known: the right folder is not deleted.
      {"left, its folder missing", "gone", false, false, {File("top.txt")},
       {File("gone/a.txt"), File("top.txt")}, {"/top.txt LR not", "/gone/ -R not incomplete"}},
      // Nothing is written into the empty folder on the right either.
      {"right, two folders down", "a/usb", true, false, {File("a/usb/new.txt")},
       {Folder("a/usb")}, {"/a/ LR not incomplete", "/a/usb/ LR not incomplete"}},
  };
  for (const MountCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folders;
    profile.LeftPath = folders / "l";
    profile.RightPath = folders / "r";
    profile.ExactMirror = true;
    profile.LeftToRight = true;
    profile.RightToLeft = false;
    BuildTree(profile.LeftPath, c.left);
    BuildTree(profile.RightPath, c.right);
    const std::string point =
        (c.rightSide ? profile.RightPath : profile.LeftPath) + "/" + c.point;
    DescribeMounts(point, c.autofs);
    questions->asked.clear();
    EXPECT_EQ(PlannedRows(), c.rows);
    ASSERT_EQ(profile.ScanFailures.size(), 1u);
    const ScanFailure& failure = profile.ScanFailures[0];
    EXPECT_EQ(failure.right, c.rightSide);
    EXPECT_EQ(failure.path, point);
    EXPECT_EQ(failure.code, platform::kNotReady);
    EXPECT_EQ(failure.text, platform::kNotMountedText);
    EXPECT_EQ(questions->asked,
              (std::vector<std::string>{
                  "WARNING: These folders could not be read, so nothing inside them will be "
                  "changed:\r\n" +
                  std::string(c.rightSide ? "right: " : "left: ") + point + " (" +
                  platform::kNotMountedText + ")"}));
  }
}

// Mounted, the same folder is read as any other.
TEST_F(UnmountedMountPointTest, AMountedPointIsReadAsUsual) {
  BuildTree(left, {File("usb/a.txt")});
  BuildTree(right, {File("usb/a.txt"), File("usb/old.txt")});
  const std::string point = std::filesystem::weakly_canonical(left + "/usb").string();
  test::WriteFile(temp() / "etc/mountinfo", "1 0 254:0 / / rw - ext4 /dev/zzroot rw\n"
                                            "2 1 8:33 / " + point + " rw - vfat /dev/zzsdc1 rw\n");
  test::WriteFile(temp() / "etc/fstab", "/dev/zzsdc1 " + point + " vfat noauto 0 0\n");
  platform::SetSystemRoots({temp() / "etc/mountinfo", temp() / "etc/fstab", "", ""});
  profile.ExactMirror = true;
  profile.RightToLeft = false;
  EXPECT_EQ(PlannedRows(), (std::vector<std::string>{"/usb/ LR not", "/usb/a.txt LR not",
                                                     "/usb/old.txt -R delete"}));
  EXPECT_TRUE(profile.ScanFailures.empty());
}

}  // namespace
}  // namespace zezivov
