// Base folder items: comma text, parsing relative to the base folders, the older ":" form.
#include "ProfileTestSupport.h"
#include "settings/BaseFolderItems.h"

namespace zezivov::test {
namespace {

// Adds nothing to ProfileTest; the tests below run with that fixture under their own suite name.
class BaseFolderItemsTest : public ProfileTest {};

// Keeps only the content of each item SplitCommaText returns, so expectations can compare plain
// string vectors.
std::vector<std::string> Contents(std::string_view text) {
  std::vector<std::string> out;
  for (const CommaTextItem& item : SplitCommaText(text)) out.push_back(item.content);
  return out;
}

TEST_F(BaseFolderItemsTest, CommaTextSplitsAndComposesLikeThePlatformForm) {
  EXPECT_EQ(Contents("a,b"), (std::vector<std::string>{"a", "b"}));
  // Blanks around an item are dropped, and a doubled quote inside quotes reads as one quote. ",,"
  // gives an empty item, and a trailing comma gives a final empty one.
  EXPECT_EQ(Contents(" \"x y\" , \"q\"\"t\",,last,"),
            (std::vector<std::string>{"x y", "q\"t", "", "last", ""}));
  // An unquoted blank separates items just as a comma does.
  EXPECT_EQ(Contents("one two"), (std::vector<std::string>{"one", "two"}));
  const std::vector<std::string> items = {"\\plain*", "\\with blank", "a,b", "q\"t"};
  // Only items holding a blank, comma or quote are quoted, with inner quotes doubled; "\plain*"
  // stays bare.
  EXPECT_EQ(ComposeCommaText(items), "\\plain*,\"\\with blank\",\"a,b\",\"q\"\"t\"");
  EXPECT_EQ(Contents(ComposeCommaText(items)), items);
}

TEST_F(BaseFolderItemsTest, ItemsAreRelativeOnlyAtAPathBoundaryAndCompareExactly) {
  tSettingsProfile p;
  p.LeftPath = "/data";
  // On a share, items are matched against the part of RightPath below the share, here "/Backup/",
  // trailing slash included.
  p.RightPath = "//server/share/Backup/";
  // Before the "/" are the left items, after it the right ones; "*" and "?" after a folder set the
  // item's two flags, and "<...>" holds its file list.
  p.BaseFolderItems =
      "\"\\data\\docs*?<a.txt|b b.txt>\",\\database\\x*,\\Data\\y,\"\\docs\\with blank\"/\\Backup\\z*";
  p.ParseBaseFolderItems(false);
  ASSERT_EQ(p.LeftItems.size(), 4u);
  // Traced: backslashes become slashes, the leading "/data" matches LeftPath and is cut for Path,
  // and each file name is framed by "|".
  EXPECT_EQ(p.LeftItems[0], (tBaseFolderItem{"/data/docs", "/docs", "|a.txt|b b.txt|", true, true}));
  EXPECT_EQ(p.LeftItems[1].Path, "/database/x");  // "/data" is no prefix of "/database"
  EXPECT_EQ(p.LeftItems[2].Path, "/Data/y");      // letter case matters
  EXPECT_EQ(p.LeftItems[3].Path, "/docs/with blank");
  ASSERT_EQ(p.RightItems.size(), 1u);
  EXPECT_EQ(p.RightItems[0].Path, "/z");  // below the share's folder
  EXPECT_TRUE(p.RightItems[0].AllSubfolders);

  // Parsing again with true upper-cases paths and file lists in the items it writes, overwriting
  // the earlier results.
  p.ParseBaseFolderItems(true);
  EXPECT_EQ(p.LeftItems[0].Path, "/DOCS");
  EXPECT_EQ(p.LeftItems[0].FileList, "|A.TXT|B B.TXT|");
  EXPECT_EQ(p.LeftItems[2].Path, "/DATA/Y");  // matched before upper-casing: not relative
}

TEST_F(BaseFolderItemsTest, EverythingSelectedAndItemsWithoutRightSide) {
  tSettingsProfile p;
  // "*" alone selects everything and yields no item on either side.
  p.BaseFolderItems = "*";
  p.ParseBaseFolderItems(false);
  EXPECT_TRUE(p.AllItemsSelected);
  EXPECT_TRUE(p.LeftItems.empty() && p.RightItems.empty());
  // A second parse clears AllItemsSelected again; text with no "/" gives left items only.
  p.BaseFolderItems = "\\a,\\b";
  p.ParseBaseFolderItems(false);
  EXPECT_FALSE(p.AllItemsSelected);
  EXPECT_EQ(p.LeftItems.size(), 2u);
  EXPECT_TRUE(p.RightItems.empty());
}

TEST_F(BaseFolderItemsTest, DocumentsTokenMatchesWholeFoldersOnly) {
  const std::string items = "\\h\\Docs*,\\h\\Docs\\x?,\\h\\DocsOld*,\\h\\docs*,\\mnt\\h\\Docs/\\h\\Docs<f>";
  EXPECT_EQ(DocumentsFolderToToken(items, "/h/Docs/"),
            "??MYDOCS??*,??MYDOCS??\\x?,\\h\\DocsOld*,\\h\\docs*,\\mnt\\h\\Docs/??MYDOCS??" "<f>");
  // An empty documents folder leaves the text as it is.
  EXPECT_EQ(DocumentsFolderToToken(items, ""), items);
  EXPECT_EQ(TokenToDocumentsFolder("??MyDocs??\\x*,??MYDOCS??x", "/h/My Docs"),
            "\"\\h\\My Docs\\x*\",??MYDOCS??x");
  EXPECT_EQ(TokenToDocumentsFolder("??MYDOCS??*", ""), "??MYDOCS??*");
}

TEST_F(BaseFolderItemsTest, OlderFormBecomesItemsOfExistingFoldersAndFiles) {
  const std::string left = temp() / "left";
  const std::string right = temp() / "right";
  WriteFile(left + "/docs/a.txt", "a");
  WriteFile(left + "/old/b.txt", "b");
  WriteFile(left + "/top.txt", "t");
  WriteFile(right + "/docs/c.txt", "c");
  tSettingsProfile p;
  p.LeftPath = left;
  p.RightPath = right;
  p.IncludeSubfolders = true;
  // Converted, folders existing on a side become items of that side, "old" also gets the "?" mark,
  // and the file becomes "<top.txt>". "missing", found on neither side, yields nothing.
  p.BaseFolderItems = ":1:docs:\x02:old:1:top.txt:1:missing:";
  const ConvertedItems converted = ConvertOlderBaseFolderItems(p);
  const std::string l = ItemPathToStoredForTest(left);
  const std::string r = ItemPathToStoredForTest(right);
  EXPECT_EQ(converted.left,
            (std::vector<std::string>{l + "\\docs*", l + "\\old*?", l + "<top.txt>"}));
  EXPECT_EQ(converted.right, (std::vector<std::string>{r + "\\docs*"}));

  // With SelectBaseFolderItems set, parsing the still older text yields the converted items, made
  // relative to LeftPath.
  p.SelectBaseFolderItems = true;
  p.ParseBaseFolderItems(false);
  ASSERT_EQ(p.LeftItems.size(), 3u);
  EXPECT_EQ(p.LeftItems[1].Path, "/old");
  EXPECT_TRUE(p.LeftItems[1].Obsolete);
  EXPECT_EQ(p.LeftItems[2].FileList, "|top.txt|");

  // Without IncludeSubfolders the folder items are dropped and only the file item remains.
  p.IncludeSubfolders = false;
  EXPECT_EQ(ConvertOlderBaseFolderItems(p).left, (std::vector<std::string>{l + "<top.txt>"}));
}

// What the item dialog composes reads back as the same folder, marks and files.
TEST_F(BaseFolderItemsTest, ComposedItemsParseBackToTheirParts) {
  // Items under a share keep only the part below the share, as in "\pics"; left and right lists
  // are joined by "/".
  const std::string text = ComposeBaseFolderItems(
      {ComposeItem("/data/my docs", false, false), ComposeItem("//nas/share/pics", true, true)},
      {ComposeItem("/backup", false, false, {"a b.txt", "c.txt"})});
  EXPECT_EQ(text, "\"\\data\\my docs\",\\pics*?/\"\\backup<a b.txt|c.txt>\"");
  std::vector<tBaseFolderItem> left, right;
  bool all = false;
  // Parses the composed text directly, outside any profile, into the two lists and the everything
  // flag.
  ParseItemsText(text, false, "", "", left, right, all);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].Text, "/data/my docs");
  EXPECT_TRUE(left[1].AllSubfolders && left[1].Obsolete);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].FileList, "|a b.txt|c.txt|");
}

// Names that the text would read as something else cannot become items.
TEST_F(BaseFolderItemsTest, NamesTheItemsTextCannotHoldAreRefused) {
  // Marks such as "\", "*", "?", "<" or "|" in the last folder name, or ">" in a file name, are
  // refused. The same marks earlier in the path, or in the folder when a file is named, pass, and
  // quoting lets commas and quotes through.
  const struct {
    const char* folder;
    const char* file;
    bool refused;
  } cases[] = {
      {"/data/plain", "", false},        {"/data/back\\slash", "", true},
      {"/data/star*", "", true},         {"/data/what?", "", true},
      {"/data/star*/below", "", false},  {"/data/a<b", "", true},
      {"/data/pipe|d", "", true},        {"/data", "x>y.txt", true},
      {"/data/star*", "file.txt", false}, {"/data", "with, comma \"quoted\"", false},
  };
  for (const auto& c : cases) {
    // UnstorableItemReason gives an empty text for storable names and a reason otherwise.
    EXPECT_EQ(!UnstorableItemReason(c.folder, c.file).empty(), c.refused)
        << c.folder << " " << c.file;
  }
}

}  // namespace
}  // namespace zezivov::test
