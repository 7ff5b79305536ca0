/*
 * Checks ListFolder, which lists a folder's direct items with kind, size, times and attribute
 * word. It also checks StoredAttributeReader, which reads the DOS attribute values a listing was
 * told to leave. Each test builds a tree with POSIX calls and lists it. It compares each item with
 * fixed expectations or with GetItemInfo on the same path, so both routes must agree. A listing
 * never follows links inside the folder, and the folder given may itself be a link only under
 * FinalLink::kFollow.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "platform/StoredAttributes.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using test::WriteFile;

class FolderListingTest : public test::IsolatedTest {
 protected:
  // Collects the listing into a map by name for lookup with at(). The default kRefuse makes a link
  // given as the folder fail; a failed listing is reported by EXPECT while the map keeps whatever
  // items came back.
  std::map<std::string, ItemInfo> List(const std::string& folder,
                                       FinalLink finalLink = FinalLink::kRefuse) {
    std::vector<FolderItem> items;
    EXPECT_EQ(ListFolder(folder, items, finalLink), kOk);
    std::map<std::string, ItemInfo> byName;
    for (const FolderItem& item : items) byName[item.name] = item.info;
    return byName;
  }

  // Binding an AF_UNIX stream socket to a path creates a socket item there. strncpy stops one byte
  // short so the zeroed address keeps a terminating NUL, and the descriptor stays in socket_ for
  // TearDown to close.
  void MakeSocket(const std::string& path) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  void TearDown() override {
    if (socket_ >= 0) ::close(socket_);
  }

 private:
  // -1 means no socket was made, so TearDown closes nothing.
  int socket_ = -1;
};

TEST_F(FolderListingTest, EveryKindOfItemIsReportedAsWhatItIs) {
  const std::string folder = temp() / "tree";
  WriteFile(folder + "/file.txt", "12345");
  ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0755), 0);
  WriteFile(folder + "/sub/deeper.txt", "x");
  ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0644), 0);
  MakeSocket(folder + "/socket");
  ASSERT_EQ(::symlink("sub", (folder + "/link-to-sub").c_str()), 0);

  const auto items = List(folder);
  ASSERT_EQ(items.size(), 5u);  // nothing from inside sub or through the link
  EXPECT_EQ(items.at("file.txt").kind, ItemKind::kFile);
  EXPECT_EQ(items.at("file.txt").size, 5u);
  // A plain file reads as archive only, while the folder below reads as folder without archive.
  EXPECT_EQ(items.at("file.txt").attributes, kAttributeArchive);
  EXPECT_EQ(items.at("sub").kind, ItemKind::kFolder);
  EXPECT_EQ(items.at("sub").attributes, kAttributeFolder);
  EXPECT_EQ(items.at("fifo").kind, ItemKind::kFifo);
  EXPECT_EQ(items.at("socket").kind, ItemKind::kSocket);
  EXPECT_TRUE(items.at("fifo").IsSpecial());
  EXPECT_TRUE(items.at("link-to-sub").IsLink());
  // The link's size is the length of its text "sub", 3.
  EXPECT_EQ(items.at("link-to-sub").size, 3u);
}

// The listing reads each item's DOS attribute relative to the open folder; by path, the same
// item gives the same word. A link to an item with such a value shows none: never followed.
TEST_F(FolderListingTest, TheDosAttributeIsTheItemsOwnAsItsPathGivesIt) {
  const std::string folder = temp() / "tree";
  WriteFile(folder + "/marked.txt", "x");
  WriteFile(folder + "/plain.txt", "x");
  WriteFile(folder + "/.hidden", "x");
  ASSERT_EQ(::mkdir((folder + "/marked-folder").c_str(), 0755), 0);
  const char value[] = "0x6\0\x03\x00";  // Samba's form: hex text, a NUL and binary data
  for (const char* name : {"/marked.txt", "/marked-folder"}) {
    ASSERT_EQ(::setxattr((folder + name).c_str(), "user.DOSATTRIB", value, sizeof value - 1, 0), 0);
  }
  ASSERT_EQ(::symlink("marked.txt", (folder + "/link-to-marked").c_str()), 0);
  ASSERT_EQ(::symlink("marked-folder", (folder + "/link-to-folder").c_str()), 0);

  const auto items = List(folder);
  // Six items: the two marked ones, plain.txt, .hidden and the two links.
  ASSERT_EQ(items.size(), 6u);
  for (const auto& [name, info] : items) {
    ItemInfo byPath;
    ASSERT_EQ(GetItemInfo(folder + "/" + name, byPath), kOk) << name;
    EXPECT_EQ(info.attributes, byPath.attributes) << name;
    EXPECT_EQ(info.dosAttributeStored, byPath.dosAttributeStored) << name;
  }
  // The stored value replaces the archive default, leaving hidden and system only.
  EXPECT_EQ(items.at("marked.txt").attributes, kAttributeHidden | kAttributeSystem);
  EXPECT_TRUE(items.at("marked.txt").dosAttributeStored);
  EXPECT_EQ(items.at("marked-folder").attributes,
            kAttributeFolder | kAttributeHidden | kAttributeSystem);
  EXPECT_EQ(items.at("plain.txt").attributes, kAttributeArchive);
  EXPECT_FALSE(items.at("plain.txt").dosAttributeStored);
  // Without a stored value, the leading dot still adds hidden on top of archive.
  EXPECT_EQ(items.at(".hidden").attributes, kAttributeHidden | kAttributeArchive);
  for (const char* link : {"link-to-marked", "link-to-folder"}) {
    // Each link reads as reparse point alone and shows no stored value, though its target has one.
    EXPECT_EQ(items.at(link).attributes, kAttributeReparsePoint) << link;
    EXPECT_FALSE(items.at(link).dosAttributeStored) << link;
  }
}

// Asked to leave files' values, a listing still reads folders' and marks every file unread; the
// reader of the values left gives each file's bits as its path does, folder after folder, and
// nothing through a link.
TEST_F(FolderListingTest, FilesValuesLeftUnreadAreReadLaterAsTheirPathsGiveThem) {
  const std::string folder = temp() / "tree";
  WriteFile(folder + "/marked.txt", "x");
  WriteFile(folder + "/plain.txt", "x");
  WriteFile(folder + "/sub/inner.txt", "x");
  const char value[] = "0x2";
  for (const char* name : {"/marked.txt", "/sub", "/sub/inner.txt"}) {
    ASSERT_EQ(::setxattr((folder + name).c_str(), "user.DOSATTRIB", value, sizeof value - 1, 0), 0);
  }
  ASSERT_EQ(::symlink("marked.txt", (folder + "/link").c_str()), 0);
  std::vector<FolderItem> listed;
  // kFoldersOnly reads folders' stored values while listing but leaves files', marking each file
  // dosAttributeUnread.
  ASSERT_EQ(ListFolder(folder, listed, FinalLink::kRefuse, DosAttributeReads::kFoldersOnly), kOk);
  // Four items: marked.txt, plain.txt, sub and link; inner.txt lies inside sub and is not listed.
  ASSERT_EQ(listed.size(), 4u);
  for (const FolderItem& item : listed) {
    const bool file = item.info.kind == ItemKind::kFile;
    // Only files are marked unread; sub and the link are not. Unread files show the archive
    // default even when, like marked.txt, they hold a value.
    EXPECT_EQ(item.info.dosAttributeUnread, file) << item.name;
    if (file) {
      EXPECT_EQ(item.info.attributes, kAttributeArchive) << item.name;
    } else if (item.name == "sub") {
      // The value read for sub while listing adds hidden beside folder.
      EXPECT_EQ(item.info.attributes, kAttributeFolder | kAttributeHidden);
    }
  }
  StoredAttributeReader reader;
  // The pairs cover a marked file, an unmarked one, a file in a subfolder, a link, a missing name
  // and a missing folder.
  const std::vector<std::pair<std::string, std::string>> reads = {
      {folder, "marked.txt"}, {folder, "plain.txt"}, {folder + "/sub", "inner.txt"},
      {folder, "link"}, {folder, "gone.txt"}, {folder + "/gone", "x"}};
  for (const auto& [where, name] : reads) {
    bool present = false;
    // Read sets present when a value is stored and returns bits only then. Both must agree with
    // what GetItemInfo finds by path, and a missing item counts as having no value.
    const std::optional<std::uint32_t> bits = reader.Read(where, name, present);
    ItemInfo byPath;
    const bool exists = GetItemInfo(where + "/" + name, byPath) == kOk;
    const bool stored = exists && byPath.dosAttributeStored;
    EXPECT_EQ(present, stored) << name;
    EXPECT_EQ(bits.has_value(), stored) << name;
    if (stored) {
      // Only the hidden bit is compared; the other returned bits are masked away.
      EXPECT_EQ(*bits & kAttributeHidden, byPath.attributes & kAttributeHidden) << name;
    }
  }
}

// 222222200 and 444444400 ns are whole multiples of 100 ns, so the listed times must equal the set
// ones exactly. The creation time is checked only for being nonzero.
TEST_F(FolderListingTest, TimesAreThoseOfTheItemToTheHundredNanoseconds) {
  WriteFile(temp() / "tree/file", "x");
  FileTimes times;
  times.lastWrite = FileTimeFromUnix(1111111111, 222222200);
  times.lastAccess = FileTimeFromUnix(1333333333, 444444400);
  ASSERT_EQ(SetItemTimes(temp() / "tree/file", times), kOk);
  const auto items = List(temp() / "tree");
  EXPECT_EQ(items.at("file").times.lastWrite, times.lastWrite);
  EXPECT_EQ(items.at("file").times.lastAccess, times.lastAccess);
  EXPECT_NE(items.at("file").times.creation, 0u);
}

// Given a link as the folder, the default refuses with kCantResolveFilename; kFollow lists the
// target's items, here inside.
TEST_F(FolderListingTest, AFolderGivenAsALinkIsReadOnlyWhenAskedTo) {
  WriteFile(temp() / "real/inside", "x");
  ASSERT_EQ(::symlink("real", (temp() / "alias").c_str()), 0);
  std::vector<FolderItem> items;
  EXPECT_EQ(ListFolder(temp() / "alias", items), kCantResolveFilename);
  EXPECT_EQ(List(temp() / "alias", FinalLink::kFollow).count("inside"), 1u);
}

// A missing folder gives kFileNotFound, and a missing parent gives kPathNotFound. A regular file
// in the folder's place also gives kPathNotFound, which is left in LastError.
TEST_F(FolderListingTest, MissingFoldersAndFilesGiveTheirCodes) {
  WriteFile(temp() / "file", "x");
  std::vector<FolderItem> items;
  EXPECT_EQ(ListFolder(temp() / "absent", items), kFileNotFound);
  EXPECT_EQ(ListFolder(temp() / "absent/deeper", items), kPathNotFound);
  EXPECT_EQ(ListFolder(temp() / "file", items), kPathNotFound);
  EXPECT_EQ(LastError(), kPathNotFound);
  // List expects kOk here, so tmp must be an existing folder under temp(), and it must hold no
  // items.
  EXPECT_TRUE(List(temp() / "tmp").empty());
}

}  // namespace
}  // namespace zezivov::platform
