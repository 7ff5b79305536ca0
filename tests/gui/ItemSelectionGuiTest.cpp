// "Select Items To Synchronize" on a real tree: the items text its check marks make, the "*"
// result, the older ":" form converted on opening, names it refuses, and links never followed;
// and the dialog reached from the editor page.
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <filesystem>

#include "gui/EditorTestSupport.h"
#include "host/ItemSelectionDialog.h"
#include "settings/BaseFolderItems.h"

namespace zezivov {
namespace {

using Side = TFSelectItems::Side;
// The dialog's entry lookups take one of these two sides together with a path relative to that
// side's base folder, where "" is the base folder itself.
constexpr Side kLeft = TFSelectItems::kLeft;
constexpr Side kRight = TFSelectItems::kRight;

// The left tree has two files in docs, a nested pics/sub folder, a top-level file, an empty music
// folder, two folders whose names hold "<" and "*", and a relative link "link" to docs. The right
// tree holds only an empty backup folder.
class ItemSelectionTest : public test::EditorTest {
 protected:
  void SetUp() override {
    test::EditorTest::SetUp();
    // canonical resolves any link in the temporary folder's own path, so left_ and right_ are the
    // plain absolute paths that the expected texts and warnings below are built from.
    left_ = std::filesystem::canonical(temp().path()).string() + "/L";
    right_ = std::filesystem::canonical(temp().path()).string() + "/R";
    for (const char* file : {"docs/a.txt", "docs/b.txt", "pics/sub/c.jpg", "top.txt",
                             "we<ird/x.txt", "star*/y.txt"}) {
      test::WriteFile(left_ + "/" + file, "x");
    }
    std::filesystem::create_directories(left_ + "/music");
    std::filesystem::create_directories(right_ + "/backup");
    // The target "docs" is relative, so the link resolves to the left docs folder with files
    // inside it; that is what makes "never followed" testable.
    ASSERT_EQ(::symlink("docs", (left_ + "/link").c_str()), 0);
    profile_.LeftPath = left_;
    profile_.RightPath = right_;
    profile_.IncludeSubfolders = true;
  }

  // A folder or file of a side in the stored items form.
  std::string stored(const std::string& path) const { return ItemPathToStored(path); }
  // ASSERT_NE inside a void helper returns only from the helper. A missing entry therefore fails
  // the test without crashing, but the caller's next lines still run.
  static void check(QTreeWidgetItem* entry, int column = TFSelectItems::kNameColumn) {
    ASSERT_NE(entry, nullptr);
    entry->setCheckState(column, Qt::Checked);
  }

  std::string left_, right_;
  tSettingsProfile profile_;
};

// Traced: two checked files in docs give "\docs<a.txt|b.txt>", music's obsolete mark gives
// "\music?", and pics' all-subfolders mark gives "\pics*". Each side's items are joined by "," and
// the two sides by "/", so right's single checked folder follows the slash.
TEST_F(ItemSelectionTest, CheckMarksMakeFoldersAllSubfoldersObsoleteMarksAndSingleFiles) {
  TFSelectItems dialog(profile_, "", nullptr);
  check(dialog.entry(kLeft, "docs/a.txt"));
  check(dialog.entry(kLeft, "docs/b.txt"));
  check(dialog.entry(kLeft, "music"), TFSelectItems::kObsoleteColumn);
  check(dialog.entry(kLeft, "pics"), TFSelectItems::kAllSubfoldersColumn);
  check(dialog.entry(kRight, "backup"));
  const std::string expected = stored(left_) + "\\docs<a.txt|b.txt>," + stored(left_) +
                               "\\music?," + stored(left_) + "\\pics*/" + stored(right_) +
                               "\\backup";
  EXPECT_EQ(dialog.itemsText(), expected);
  // Opened again with that text, the dialog shows the same marks.
  TFSelectItems reopened(profile_, expected, nullptr);
  EXPECT_EQ(reopened.itemsText(), expected);
  EXPECT_EQ(reopened.entry(kLeft, "pics")->checkState(TFSelectItems::kAllSubfoldersColumn),
            Qt::Checked);
}

// Left's base folder with all subfolders and nothing on the right collapses to "*". One right item
// makes the text spell out both sides. Then marking the right base folder with all subfolders
// collapses it to "*" again.
TEST_F(ItemSelectionTest, ACompleteSideWithNothingOrEverythingOnTheOtherIsEverything) {
  TFSelectItems dialog(profile_, "", nullptr);
  check(dialog.entry(kLeft, ""), TFSelectItems::kAllSubfoldersColumn);
  EXPECT_EQ(dialog.itemsText(), "*");
  check(dialog.entry(kRight, "backup"));
  EXPECT_EQ(dialog.itemsText(), stored(left_) + "*/" + stored(right_) + "\\backup");
  check(dialog.entry(kRight, ""), TFSelectItems::kAllSubfoldersColumn);
  EXPECT_EQ(dialog.itemsText(), "*");
  // A dialog opened on "*" writes "*" back rather than expanding it.
  TFSelectItems everything(profile_, "*", nullptr);
  EXPECT_EQ(everything.itemsText(), "*");
}

// The older colon-separated text is read when the dialog opens, and itemsText() returns it in the
// current form: docs with "*", music with "*?", and an empty right side after the "/".
TEST_F(ItemSelectionTest, TheOlderFormIsConvertedOnOpening) {
  TFSelectItems dialog(profile_, ":A:docs:\x02:music:", nullptr);
  EXPECT_EQ(dialog.itemsText(), stored(left_) + "\\docs*," + stored(left_) + "\\music*?/");
}

// "<" and "*" are the text's own marks, as the first test shows, so a folder named with them
// cannot be written. The check is undone at once and a warning names the full path.
TEST_F(ItemSelectionTest, NamesTheTextCannotHoldAreRefusedByName) {
  TFSelectItems dialog(profile_, "", nullptr);
  for (const char* name : {"we<ird", "star*"}) {
    SCOPED_TRACE(name);
    QTreeWidgetItem* entry = dialog.entry(kLeft, name);
    check(entry);
    EXPECT_EQ(entry->checkState(TFSelectItems::kNameColumn), Qt::Unchecked);
    ASSERT_FALSE(warnings().empty());
    EXPECT_TRUE(warnings().back().starts_with("\"" + left_ + "/" + name + "\" cannot be selected"))
        << warnings().back();
  }
  // With both refused, nothing is selected on either side and the text is only the side separator.
  EXPECT_EQ(dialog.itemsText(), "/");
}

// The link appears as its own entry but gets no children, so none of the files it leads to can be
// chosen. Checked, it is stored in the file-list form under the left base folder.
TEST_F(ItemSelectionTest, ALinkIsAnItemOfItsOwnAndNeverFollowed) {
  TFSelectItems dialog(profile_, "", nullptr);
  QTreeWidgetItem* link = dialog.entry(kLeft, "link");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(dialog.entry(kLeft, "link/a.txt"), nullptr);
  check(link);
  EXPECT_EQ(dialog.itemsText(), stored(left_) + "<link>/");
}

// Ticking cbSelectBaseFolderItems and activating the "edit" link opens the dialog, which WhenShown
// scripts to check docs and accept. The subfolder box then turns partly checked and its caption
// gains "...".
TEST_F(ItemSelectionTest, TheEditorTakesTheItemsAndGraysItsSubfolderBox) {
  cli({"new", "Items", left_, right_});
  open("Items");
  control<QCheckBox>("cbSelectBaseFolderItems")->setChecked(true);
  test::WhenShown<TFSelectItems>([this](TFSelectItems& d) {
    d.entry(kLeft, "docs")->setCheckState(TFSelectItems::kNameColumn, Qt::Checked);
    d.accept();
  });
  emit control<QLabel>("lbEditList")->linkActivated("edit");
  EXPECT_TRUE(page().itemsEdited());
  auto* subfolders = control<QCheckBox>("cbIncludeSubfolders");
  EXPECT_EQ(subfolders->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(subfolders->text(), "&Include Subfolders...");
  // The page is saved before the window closes, so the command line reads the stored profile.
  page().save();
  close();
  // The terminal shows each "\\" of a value doubled.
  std::string shown;
  // Doubles each backslash the way the terminal shows it. For example, a stored "x\docs/" is
  // expected as "x\\docs/".
  for (char ch : stored(left_) + "\\docs/") {
    shown += ch == '\\' ? std::string(2, ch) : std::string(1, ch);
  }
  const std::string fields = cli({"fields", "Items"});
  EXPECT_NE(fields.find("\nBaseFolderItems=" + shown + "\n"), std::string::npos) << fields;
}

// Clearing the right path is enough to refuse the dialog. The page warns and records no edited
// items.
TEST_F(ItemSelectionTest, WithoutBothPathsTheDialogIsNotOpened) {
  cli({"new", "Items", left_, right_});
  open("Items");
  control<QLineEdit>("edRightPath")->setText("");
  emit control<QLabel>("lbEditList")->linkActivated("edit");
  EXPECT_EQ(warnings(), std::vector<std::string>{"Please select left and right base paths first."});
  EXPECT_FALSE(page().itemsEdited());
}

}  // namespace
}  // namespace zezivov
