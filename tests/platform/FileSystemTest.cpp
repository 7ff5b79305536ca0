/*
 * Checks the platform file-system layer against real files in a per-test temporary folder. It
 * covers how attribute words come from item kind, name, mode bits and the user.DOSATTRIB extended
 * attribute, and how moves, deletes, folder creation, times and links behave without following
 * links. Each test builds its items with raw POSIX calls and drives one layer function. It then
 * checks the result code and, mostly, the on-disk state through lstat, lgetxattr or the test
 * helpers. Failing calls must return specific ErrorCode values, and some must also leave that
 * value in LastError.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>

#include "platform/FileSystem.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using test::FileExists;
using test::ReadFile;
using test::WriteFile;

class FileSystemTest : public test::IsolatedTest {
 protected:
  // Reads the word through GetFileAttributes; a failed read is reported by EXPECT with the item
  // name, but the test goes on with the word left at 0.
  std::uint32_t Attributes(const std::string& name) {
    std::uint32_t attributes = 0;
    EXPECT_EQ(GetFileAttributes(temp() / name, attributes), kOk) << name;
    return attributes;
  }
  // Uses lstat so a link gives its own mode, never its target's; the 07777 mask keeps the
  // permission, setuid, setgid and sticky bits and drops the type bits, so results compare
  // directly with values like 0444.
  unsigned Mode(const std::string& name) {
    struct stat st {};
    EXPECT_EQ(::lstat((temp() / name).c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  // Returns the raw user.DOSATTRIB value of the item itself, since lgetxattr does not follow a
  // link; a missing attribute, any other read error or a value over 64 bytes all give an empty
  // string, so "" means no usable value.
  std::string DosAttribute(const std::string& name) {
    char buffer[64];
    const ssize_t n = ::lgetxattr((temp() / name).c_str(), "user.DOSATTRIB", buffer, sizeof buffer);
    return n < 0 ? "" : std::string(buffer, static_cast<size_t>(n));
  }
};

// One row of the attribute table: the item name under temp() and the whole attribute word it must
// read as.
struct AttributeCase {
  const char* name;
  std::uint32_t expected;
};

// Builds one item of each kind the mapping tells apart, then reads each word back through the
// layer. A leading dot adds hidden, mode 0444 adds read-only, a stored value replaces the archive
// default, and a link or FIFO gets only its own kind bit whatever it points at.
TEST_F(FileSystemTest, TheAttributeWordComesFromKindNamePermissionsAndDosAttribute) {
  WriteFile(temp() / "plain.txt", "x");
  WriteFile(temp() / ".profile", "x");
  WriteFile(temp() / "locked.txt", "x");
  ASSERT_EQ(::chmod((temp() / "locked.txt").c_str(), 0444), 0);
  WriteFile(temp() / "samba.txt", "x");
  // Samba's own form: the hex text, a NUL and binary data after it.
  const char sambaValue[] = "0x6\0\x03\x00\x11\x22";
  // sizeof counts the NUL the literal appends, so minus one stores exactly the bytes written,
  // including the embedded NUL and the bytes after it.
  ASSERT_EQ(::setxattr((temp() / "samba.txt").c_str(), "user.DOSATTRIB", sambaValue,
                       sizeof sambaValue - 1, 0),
            0);
  ASSERT_EQ(::mkdir((temp() / "folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((temp() / ".config").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("plain.txt", (temp() / "link").c_str()), 0);
  ASSERT_EQ(::mkfifo((temp() / "fifo").c_str(), 0644), 0);
  const AttributeCase cases[] = {
      {"plain.txt", kAttributeArchive},
      {".profile", kAttributeHidden | kAttributeArchive},
      {"locked.txt", kAttributeReadOnly | kAttributeArchive},
      {"samba.txt", kAttributeHidden | kAttributeSystem},  // archive cleared by the attribute
      {"folder", kAttributeFolder},
      {".config", kAttributeFolder | kAttributeHidden},
      {"link", kAttributeReparsePoint},
      {"fifo", kAttributeDevice},
  };
  for (const AttributeCase& c : cases) EXPECT_EQ(Attributes(c.name), c.expected) << c.name;
}

// Archive alone stores nothing, and hidden plus system stores the text "0x6", the same text
// samba.txt begins with. Going back to archive then reads as archive only, so the earlier value no
// longer adds bits.
TEST_F(FileSystemTest, HiddenSystemAndArchiveRoundTripThroughTheDosAttribute) {
  WriteFile(temp() / "file", "x");
  ASSERT_EQ(SetFileAttributes(temp() / "file", kAttributeArchive), kOk);
  EXPECT_EQ(DosAttribute("file"), "");  // nothing to keep: a file is archive anyway
  ASSERT_EQ(SetFileAttributes(temp() / "file", kAttributeHidden | kAttributeSystem), kOk);
  EXPECT_EQ(Attributes("file"), kAttributeHidden | kAttributeSystem);
  EXPECT_EQ(DosAttribute("file"), "0x6");
  ASSERT_EQ(SetFileAttributes(temp() / "file", kAttributeArchive), kOk);
  EXPECT_EQ(Attributes("file"), kAttributeArchive);
}

// From 0664, setting read-only drops every write bit to give 0444. Clearing it restores only the
// owner's write bit, giving 0644 rather than the starting 0664.
TEST_F(FileSystemTest, ReadOnlyIsTheOwnerWritePermission) {
  WriteFile(temp() / "file", "x");
  ASSERT_EQ(::chmod((temp() / "file").c_str(), 0664), 0);
  ASSERT_EQ(SetFileAttributes(temp() / "file", kAttributeReadOnly | kAttributeHidden), kOk);
  EXPECT_EQ(Mode("file"), 0444u);
  EXPECT_EQ(Attributes("file"), kAttributeReadOnly | kAttributeHidden);
  ASSERT_EQ(SetFileAttributes(temp() / "file", kAttributeArchive), kOk);
  EXPECT_EQ(Mode("file"), 0644u);
  EXPECT_EQ(Attributes("file"), kAttributeArchive);
}

// Setting attributes on a link succeeds, yet the target keeps mode 0644, gains no stored value and
// still reads as plain archive.
TEST_F(FileSystemTest, AttributesOfALinkNeverReachItsTarget) {
  WriteFile(temp() / "target", "x");
  ASSERT_EQ(::chmod((temp() / "target").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("target", (temp() / "link").c_str()), 0);
  ASSERT_EQ(SetFileAttributes(temp() / "link", kAttributeReadOnly | kAttributeHidden), kOk);
  EXPECT_EQ(Mode("target"), 0644u);
  EXPECT_EQ(DosAttribute("target"), "");
  EXPECT_EQ(Attributes("target"), kAttributeArchive);
}

// kNoReplace refuses an existing destination with kAlreadyExists, also left in LastError, and
// leaves both contents untouched. A missing source gives kFileNotFound; a destination whose parent
// folder is missing gives kPathNotFound.
TEST_F(FileSystemTest, MovingWithoutReplacingKeepsAnExistingTarget) {
  WriteFile(temp() / "a", "new");
  WriteFile(temp() / "b", "old");
  EXPECT_EQ(MoveItem(temp() / "a", temp() / "b", MoveMode::kNoReplace), kAlreadyExists);
  EXPECT_EQ(LastError(), kAlreadyExists);
  EXPECT_EQ(ReadFile(temp() / "a"), "new");
  EXPECT_EQ(ReadFile(temp() / "b"), "old");
  ASSERT_EQ(MoveItem(temp() / "a", temp() / "c", MoveMode::kNoReplace), kOk);
  EXPECT_FALSE(FileExists(temp() / "a"));
  EXPECT_EQ(ReadFile(temp() / "c"), "new");
  // kReplace overwrites the plain file b with the contents moved from c.
  ASSERT_EQ(MoveItem(temp() / "c", temp() / "b", MoveMode::kReplace), kOk);
  EXPECT_EQ(ReadFile(temp() / "b"), "new");
  EXPECT_EQ(MoveItem(temp() / "absent", temp() / "d", MoveMode::kNoReplace), kFileNotFound);
  EXPECT_EQ(MoveItem(temp() / "b", temp() / "no/such", MoveMode::kNoReplace), kPathNotFound);
}

// Even with kReplace, a read-only file or a folder at the destination yields kAccessDenied, and
// neither source nor destination content changes.
TEST_F(FileSystemTest, ReplacingNeverReplacesAFolderOrAReadOnlyFile) {
  WriteFile(temp() / "source", "s");
  WriteFile(temp() / "readonly", "r");
  ASSERT_EQ(::chmod((temp() / "readonly").c_str(), 0444), 0);
  ASSERT_EQ(::mkdir((temp() / "folder").c_str(), 0755), 0);
  EXPECT_EQ(MoveItem(temp() / "source", temp() / "readonly", MoveMode::kReplace), kAccessDenied);
  EXPECT_EQ(MoveItem(temp() / "source", temp() / "folder", MoveMode::kReplace), kAccessDenied);
  EXPECT_EQ(ReadFile(temp() / "readonly"), "r");
  EXPECT_EQ(ReadFile(temp() / "source"), "s");
}

// The link is renamed as itself: its stored text stays "target", which still resolves because both
// names sit in one folder, and the target file is untouched.
TEST_F(FileSystemTest, MovingALinkMovesTheLinkItself) {
  WriteFile(temp() / "target", "t");
  ASSERT_EQ(::symlink("target", (temp() / "link").c_str()), 0);
  ASSERT_EQ(MoveItem(temp() / "link", temp() / "moved", MoveMode::kNoReplace), kOk);
  std::string target;
  ASSERT_EQ(ReadLinkTarget(temp() / "moved", target), kOk);
  EXPECT_EQ(target, "target");
  EXPECT_EQ(ReadFile(temp() / "target"), "t");
}

TEST_F(FileSystemTest, DeletingRemovesFilesAndLinksButNeverFoldersOrReadOnlyFiles) {
  WriteFile(temp() / "file", "x");
  WriteFile(temp() / "readonly", "x");
  ASSERT_EQ(::chmod((temp() / "readonly").c_str(), 0444), 0);
  ASSERT_EQ(::mkdir((temp() / "folder").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("folder", (temp() / "link").c_str()), 0);
  EXPECT_EQ(DeleteFile(temp() / "file"), kOk);
  EXPECT_FALSE(FileExists(temp() / "file"));
  // A read-only file and a folder are both refused with kAccessDenied rather than removed.
  EXPECT_EQ(DeleteFile(temp() / "readonly"), kAccessDenied);
  EXPECT_EQ(DeleteFile(temp() / "folder"), kAccessDenied);
  // The link points at folder, yet deleting it removes only the link, as the next check shows.
  EXPECT_EQ(DeleteFile(temp() / "link"), kOk);
  EXPECT_TRUE(FileExists(temp() / "folder"));
  // Deleting again gives kFileNotFound; a missing parent folder gives kPathNotFound instead, and
  // that code also stays in LastError.
  EXPECT_EQ(DeleteFile(temp() / "file"), kFileNotFound);
  EXPECT_EQ(DeleteFile(temp() / "gone/file"), kPathNotFound);
  EXPECT_EQ(LastError(), kPathNotFound);
}

// CreateFolder makes no parents, so a/b fails with kPathNotFound before a exists. A second create
// gives kAlreadyExists; RemoveFolder refuses a non-empty folder with kDirNotEmpty and an already
// removed one with kFileNotFound.
TEST_F(FileSystemTest, FoldersAreCreatedOneAtATimeAndRemovedOnlyWhenEmpty) {
  EXPECT_EQ(CreateFolder(temp() / "a/b"), kPathNotFound);
  ASSERT_EQ(CreateFolder(temp() / "a"), kOk);
  EXPECT_EQ(CreateFolder(temp() / "a"), kAlreadyExists);
  WriteFile(temp() / "a/inside", "x");
  EXPECT_EQ(RemoveFolder(temp() / "a"), kDirNotEmpty);
  ASSERT_EQ(::symlink("a", (temp() / "link").c_str()), 0);
  EXPECT_EQ(RemoveFolder(temp() / "link"), kPathNotFound);  // a link is no folder
  ASSERT_EQ(DeleteFile(temp() / "a/inside"), kOk);
  EXPECT_EQ(RemoveFolder(temp() / "a"), kOk);
  EXPECT_EQ(RemoveFolder(temp() / "a"), kFileNotFound);
}

// Times set through a link land on the link: its last-write time becomes the set value while the
// target's stays what it was. The 500 ns passed to FileTimeFromUnix are 5 units of 100 ns.
TEST_F(FileSystemTest, ItemTimesOfALinkAreTheLinksOwn) {
  WriteFile(temp() / "target", "t");
  ASSERT_EQ(::symlink("target", (temp() / "link").c_str()), 0);
  ItemInfo targetBefore;
  ASSERT_EQ(GetItemInfo(temp() / "target", targetBefore), kOk);
  FileTimes times;
  times.lastWrite = FileTimeFromUnix(1234567890, 500);
  ASSERT_EQ(SetItemTimes(temp() / "link", times), kOk);
  ItemInfo link, targetAfter;
  ASSERT_EQ(GetItemInfo(temp() / "link", link), kOk);
  ASSERT_EQ(GetItemInfo(temp() / "target", targetAfter), kOk);
  EXPECT_TRUE(link.IsLink());
  EXPECT_EQ(link.size, 6u);  // the length of "target"
  EXPECT_EQ(link.times.lastWrite, times.lastWrite);
  EXPECT_EQ(targetAfter.times.lastWrite, targetBefore.times.lastWrite);
}

// The target text is stored as given and unresolved, though nothing exists there. Creating over an
// existing name gives kAlreadyExists; reading a regular file as a link gives kInvalidParameter.
TEST_F(FileSystemTest, LinksAreCreatedAndReadAsText) {
  ASSERT_EQ(CreateLink("../somewhere/else", temp() / "link"), kOk);
  std::string target;
  ASSERT_EQ(ReadLinkTarget(temp() / "link", target), kOk);
  EXPECT_EQ(target, "../somewhere/else");
  EXPECT_EQ(CreateLink("x", temp() / "link"), kAlreadyExists);
  WriteFile(temp() / "file", "x");
  EXPECT_EQ(ReadLinkTarget(temp() / "file", target), kInvalidParameter);
}

}  // namespace
}  // namespace zezivov::platform
