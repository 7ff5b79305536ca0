// Profiles in the store, through both back ends: load and save, change test, delete, rename,
// enumeration, names, and the documents-folder token.
#include "ProfileTestSupport.h"
#include "platform/Registry.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"

namespace zezivov::test {
namespace {

// Runs every test once per back end. SetUp opens the parameter's store only after the base SetUp
// has switched to the registry, so the INI case really uses the file.
class ProfileStoreTest : public ProfileTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    OpenStore(GetParam());
  }
  // A savable profile with every field set.
  tSettingsProfile Full(const std::string& name) {
    tSettingsProfile p(name);
    FillEveryField(p);
    return p;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // The second argument of the callback is ignored, so only the names are collected, in the
    // order the store gives them.
    EnumerateProfiles([&](const std::string& name, const std::string&) { names.push_back(name); });
    return names;
  }
};

// StoreName turns the parameter into the "Ini" and "Registry" suffixes of the test names.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, ProfileStoreTest,
                         ::testing::Values(StoreKind::kIni, StoreKind::kRegistry), StoreName);

TEST_P(ProfileStoreTest, SavedProfileLoadsWithEveryFieldIncludingCrAndLfWeekdays) {
  // The weekday byte is stored plus one: 0x0C becomes 0x0D, which is CR, and 0x09 becomes 0x0A,
  // which is LF. Both must survive the store's line handling.
  for (std::uint8_t weekdays : {std::uint8_t{0x0C}, std::uint8_t{0x09}}) {  // bytes CR and LF
    tSettingsProfile saved = Full("Every Field");
    saved.Weekdays = weekdays;
    saved.LastResult = "3 files copied";
    ASSERT_TRUE(SaveProfile(saved));
    // The options are kept under "opt_" and the profile name, always at the fixed option length.
    const std::string stored = ReadSetting("opt_Every Field", kProfilesSection);
    ASSERT_EQ(stored.size(), kOptionStringLength);
    EXPECT_EQ(stored[1662], static_cast<char>(weekdays + 1));
    // Reopening the INI file makes the load read what reached the disk rather than what is held in
    // memory.
    if (GetParam() == StoreKind::kIni) {
      ASSERT_TRUE(OpenSettingsFile(temp() / "settings.ini"));  // read back from the disk
    }
    tSettingsProfile loaded("Every Field");
    ASSERT_TRUE(LoadProfile(loaded));
    EXPECT_EQ(loaded.LastModified, 45001.5);  // the new time reaches the store one save later
    // LastModified is aligned first, so the field-by-field comparison checks everything else.
    saved.LastModified = loaded.LastModified;
    ExpectSameFields(loaded, saved);
  }
}

TEST_P(ProfileStoreTest, MissingOrShortOptionStringDoesNotLoad) {
  tSettingsProfile missing("Nobody");
  EXPECT_FALSE(LoadProfile(missing));
  // A string of 1066 characters is shorter than the full option length, so it is refused just like
  // a missing one.
  WriteSetting("opt_Short", std::string(1066, ' '), kProfilesSection);
  tSettingsProfile shortOne("Short");
  EXPECT_FALSE(LoadProfile(shortOne));
}

TEST_P(ProfileStoreTest, ProfileWithoutDirectionIsRefusedAndNothingIsWritten) {
  tSettingsProfile p = Full("Nowhere");
  p.LeftToRight = p.RightToLeft = false;
  // The refusal happens before any write, so neither the option entry nor the mask entry appears.
  EXPECT_NE(ProfileSaveProblem(p), "");
  EXPECT_FALSE(SaveProfile(p));
  EXPECT_FALSE(ProfileExists("Nowhere"));
  EXPECT_EQ(ReadSetting("msk_Nowhere", kFileMasksSection), "");
}

TEST_P(ProfileStoreTest, ChangeTestIgnoresRunBookkeeping) {
  tSettingsProfile p = Full("Book");
  ASSERT_TRUE(SaveProfile(p));
  const std::string key = ProfileKey("Book");
  // SettingsChanged compares the encoded options with what is stored under the key. The
  // bookkeeping fields changed below are left out of that comparison.
  EXPECT_FALSE(SettingsChanged(p, p.EncodeOptions(), key));
  tSettingsProfile afterRun = p;
  afterRun.LastRun += 1;
  afterRun.LastModified += 1;
  afterRun.ComputerName = "OTHER";
  afterRun.SystemVolumeSerial = 7;
  afterRun.MediumState = 1;
  afterRun.ReservedOptions.Flag1735 = false;
  EXPECT_FALSE(SettingsChanged(afterRun, afterRun.EncodeOptions(), key));

  // NextRun, the exclude masks and the base folder items all count as changes, the last two
  // although they live in their own sections.
  tSettingsProfile nextRun = p;
  nextRun.NextRun += 1;
  EXPECT_TRUE(SettingsChanged(nextRun, nextRun.EncodeOptions(), key));
  tSettingsProfile masks = p;
  masks.ExcludeMasks += ";*.bak";
  EXPECT_TRUE(SettingsChanged(masks, masks.EncodeOptions(), key));
  tSettingsProfile items = p;
  items.BaseFolderItems = "*";
  EXPECT_TRUE(SettingsChanged(items, items.EncodeOptions(), key));
}

TEST_P(ProfileStoreTest, LastModifiedMovesOnlyWhenSettingsChanged) {
  tSettingsProfile p = Full("Mod");
  p.LastModified = 100;
  // A new profile counts as changed, so LastModified becomes the clock time after the save, while
  // the stored string still holds 100.
  ASSERT_TRUE(SaveProfile(p));  // new: changed, but the string was encoded before
  EXPECT_EQ(p.LastModified, kTestNow);
  p.LastModified = 200;
  ASSERT_TRUE(SaveProfile(p));  // only LastModified differs: no change
  EXPECT_EQ(p.LastModified, 200);
  p.LastRun = 300;
  ASSERT_TRUE(SaveProfile(p));
  EXPECT_EQ(p.LastModified, 200);
  p.FileMasks = "*.new";
  ASSERT_TRUE(SaveProfile(p));
  EXPECT_EQ(p.LastModified, kTestNow);
}

TEST_P(ProfileStoreTest, DeleteRemovesAllFiveEntries) {
  tSettingsProfile p = Full("Gone");
  p.LastResult = "ok";
  ASSERT_TRUE(SaveProfile(p));
  WriteSetting("rep_Gone", "written by a run", kReportsSection);
  EXPECT_TRUE(DeleteProfile("Gone").Done());
  // The five entries sit in separate sections, one each for options, masks, exclusions, base
  // folder items and the report; the report entry is written by a run, not by saving.
  for (const auto& [key, section] :
       {std::pair{"opt_Gone", kProfilesSection}, {"msk_Gone", kFileMasksSection},
        {"xcl_Gone", kExcludeMasksSection}, {"bfs_Gone", kBaseFolderItemsSection},
        {"rep_Gone", kReportsSection}}) {
    EXPECT_EQ(ReadSetting(key, section), "") << key;
  }
  EXPECT_TRUE(Names().empty());
}

TEST_P(ProfileStoreTest, EnumerationKeepsStoreOrderAndMapsTheKeys) {
  for (const char* name : {"Zeta", "alpha", "Mid"}) {
    tSettingsProfile p = Full(name);
    ASSERT_TRUE(SaveProfile(p));
  }
  const std::string options = Full("x").EncodeOptions();
  // Written straight to the store are a key with byte 0xFF, which is read back as "=", an empty
  // name, a 250-character name, which is cut to 200 characters, and a key in the main section,
  // which is not a profile.
  WriteSetting(std::string("opt_a\xFF") + "b", options, kProfilesSection);
  WriteSetting("opt_", options, kProfilesSection);
  WriteSetting("opt_" + std::string(250, 'n'), options, kProfilesSection);
  WriteSetting("CurrentTabSheet", "1", kMainSection);
  ASSERT_TRUE(FlushSettings());
  // The names come in store order, not sorted, so "Zeta" stays before "alpha".
  const std::vector<std::string> expected = {"Zeta", "alpha", "Mid", "a=b", "",
                                             std::string(200, 'n')};
  EXPECT_EQ(Names(), expected);

  // Loading and deleting by "a=b" reach the key with 0xFF, so the mapping works in both
  // directions.
  tSettingsProfile equals("a=b");
  EXPECT_TRUE(LoadProfile(equals));
  EXPECT_TRUE(DeleteProfile("a=b").Done());
  EXPECT_FALSE(ProfileExists("a=b"));
}

TEST_P(ProfileStoreTest, NewNamesFollowTheEditorRules) {
  tSettingsProfile p = Full("Start");
  ASSERT_TRUE(SaveProfile(p));
  // Every failed save-as or rename leaves ProfileName as it was.
  EXPECT_EQ(SaveProfileAs(p, "a=b"), "The profile name must not contain any equal signs.");
  EXPECT_NE(SaveProfileAs(p, std::string(61, 'x')), "");
  EXPECT_NE(SaveProfileAs(p, "tab\there"), "");
  EXPECT_NE(SaveProfileAs(p, "   "), "");
  EXPECT_NE(RenameProfile(p, std::string(61, 'x')).problem, "");
  EXPECT_EQ(p.ProfileName, "Start");

  tSettingsProfile fresh = Full(std::string(61, 'y'));
  // A plain save refuses a name that is too long as well.
  EXPECT_FALSE(SaveProfile(fresh));
  // The limit is 60 characters, not 60 bytes, and blanks around the name are trimmed before it is
  // checked.
  const std::string sixty = std::string(58, 'z') + "äö";  // 60 characters, 62 bytes
  EXPECT_EQ(SaveProfileAs(p, "  " + sixty + " "), "");
  EXPECT_EQ(p.ProfileName, sixty);
  const std::vector<std::string> expected = {"Start", sixty};
  EXPECT_EQ(Names(), expected);
}

TEST_P(ProfileStoreTest, RenameMovesTheEntriesAndLetterCaseAloneLosesNothing) {
  tSettingsProfile p = Full("Old");
  p.LastResult = "result";
  ASSERT_TRUE(SaveProfile(p));
  ASSERT_TRUE(RenameProfile(p, "New").Done());
  EXPECT_FALSE(ProfileExists("Old"));
  EXPECT_EQ(ReadSetting("rep_Old", kReportsSection), "");
  EXPECT_EQ(ReadSetting("rep_New", kReportsSection), "result");

  // A rename that changes only letter case keeps all the entries under the new spelling. Loading
  // by "new" finds them, so the lookup ignores case.
  ASSERT_TRUE(RenameProfile(p, "NEW").Done());
  EXPECT_EQ(Names(), std::vector<std::string>{"NEW"});  // the new spelling, nothing lost
  tSettingsProfile loaded("new");
  ASSERT_TRUE(LoadProfile(loaded));
  EXPECT_EQ(loaded.RightPath, "/media/stick/right");
  EXPECT_EQ(ReadSetting("msk_NEW", kFileMasksSection), "*.txt;*.doc");
  EXPECT_EQ(ReadSetting("rep_NEW", kReportsSection), "result");
}

TEST_P(ProfileStoreTest, DocumentsFolderFollowsTheUserWhoLoads) {
  SetDocumentsFolder(home() + "/Dokumente");
  tSettingsProfile p = Full("Docs");
  p.LeftPath = "*";
  const std::string docs = ItemPathToStoredForTest(home() + "/Dokumente");
  // Four items: the documents folder itself, a subfolder of it, a quoted item, and a folder whose
  // name only starts the same. The last two must stay untouched.
  p.BaseFolderItems = docs + "*," + docs + "\\Sub*?,\"" + docs + " alt\\x*\"," + docs + "2*/\\r";
  ASSERT_TRUE(SaveProfile(p));
  EXPECT_EQ(ReadSetting("bfs_Docs", kBaseFolderItemsSection),
            "B:??MYDOCS??*,??MYDOCS??\\Sub*?,\"" + docs + " alt\\x*\"," + docs + "2*/\\r");

  SetDocumentsFolder(temp() / "other user/Documents");  // another user's documents folder
  tSettingsProfile loaded("Docs");
  ASSERT_TRUE(LoadProfile(loaded));
  // On loading, the token expands to the current user's documents folder, and those items come
  // back in quotes. The two other items are loaded as stored.
  const std::string other = ItemPathToStoredForTest(temp() / "other user/Documents");
  EXPECT_EQ(loaded.BaseFolderItems, "\"" + other + "*\",\"" + other + "\\Sub*?\",\"" + docs +
                                        " alt\\x*\"," + docs + "2*/\\r");
}

TEST_P(ProfileStoreTest, EmptyDocumentsFolderReplacesNothing) {
  tSettingsProfile p = Full("NoDocs");
  // No documents folder is set up in this test, so nothing is turned into the token on saving.
  p.BaseFolderItems = "\\home\\u\\Documents*";
  ASSERT_TRUE(SaveProfile(p));
  EXPECT_EQ(ReadSetting("bfs_NoDocs", kBaseFolderItemsSection), "B:\\home\\u\\Documents*");
  // The stored token is lower case and no documents folder is known, so the load only strips the
  // "B:" prefix.
  WriteSetting("bfs_NoDocs", "B:??mydocs??\\x*", kBaseFolderItemsSection);
  tSettingsProfile loaded("NoDocs");
  ASSERT_TRUE(LoadProfile(loaded));
  EXPECT_EQ(loaded.BaseFolderItems, "??mydocs??\\x*");  // kept for a user who has one
}

}  // namespace
}  // namespace zezivov::test
