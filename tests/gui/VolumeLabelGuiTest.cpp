// The editor's volume label box on a prepared machine: a FAT image with a label, mounted on a
// folder of the test by a prepared mount table, and a tmpfs without one.
#include <QCheckBox>
#include <QLineEdit>
#include <filesystem>

#include "gui/EditorTestSupport.h"
#include "platform/SystemRoots.h"

namespace zezivov {
namespace {

// Builds a small system tree under the temp folder: a FAT image and an empty tmpfs folder, plus
// mountinfo and fstab files that describe them. It then points the platform's system lookups at
// that tree and creates the profile "Stick" on the two folders.
class VolumeLabelTest : public test::EditorTest {
 protected:
  void SetUp() override {
    test::EditorTest::SetUp();
    // Resolves the temp path so that base_ contains no symbolic links, which is the form in which
    // the mount points are written into mountinfo below.
    base_ = std::filesystem::canonical(temp().path()).string();
    for (const char* folder : {"fat", "ram", "etc", "sys", "dev"}) {
      std::filesystem::create_directories(base_ + "/" + folder);
    }
    // Makes a 1440 KiB FAT image whose volume label contains an ampersand; if mformat fails, its
    // error output is shown with the failed assertion.
    const test::ProcessResult made = test::RunProcess(
        "/usr/bin/mformat",
        {"-C", "-f", "1440", "-v", "A&B", "-N", "12345678", "-i", base_ + "/fat.img", "::"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // The fat folder is listed as a vfat mount of fat.img, and the ram folder as a tmpfs, which
    // has no label.
    test::WriteFile(base_ + "/etc/mountinfo",
                    "1 0 254:0 / / rw - ext4 /dev/zzroot rw\n"
                    "5 1 7:0 / " + base_ + "/fat rw - vfat " + base_ + "/fat.img rw\n"
                    "6 1 0:50 / " + base_ + "/ram rw - tmpfs tmpfs rw\n");
    test::WriteFile(base_ + "/etc/fstab", "");
    // Redirects the mount table, fstab, sys and dev lookups to the prepared files; TearDown resets
    // them so that later tests see the machine's own.
    platform::SetSystemRoots(
        {base_ + "/etc/mountinfo", base_ + "/etc/fstab", base_ + "/sys", base_ + "/dev"});
    cli({"new", "Stick", base_ + "/ram", base_ + "/fat"});
  }
  void TearDown() override {
    platform::ResetSystemRoots();
    test::EditorTest::TearDown();
  }

  std::string base_;
};

TEST_F(VolumeLabelTest, ALabelWithAnAmpersandShowsAndIsSavedAsItself) {
  open("Stick");
  auto* box = control<QCheckBox>("cbVolumeLabel");
  box->click();
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->text(), "Vol. must be: A&&B");
  page().save();
  close();
  EXPECT_NE(cli({"fields", "Stick"}).find("\nVolumeLabel=A&B\n"), std::string::npos);
}

TEST_F(VolumeLabelTest, AVolumeWithoutALabelIsToldAndLeavesTheBoxUnchecked) {
  open("Stick");
  // Points the right path at the tmpfs folder, whose volume has no label.
  control<QLineEdit>("edRightPath")->setText(QString::fromStdString(base_ + "/ram"));
  auto* box = control<QCheckBox>("cbVolumeLabel");
  box->click();
  // The click is undone when no label can be read, so the box stays unchecked and keeps its plain
  // text.
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(warnings(), std::vector<std::string>{"Could not get the volume label for drive " +
                                                 base_ + "/ram\", or the drive has no label."});
  EXPECT_EQ(box->text(), "Must have this &volume label");
}

}  // namespace
}  // namespace zezivov
