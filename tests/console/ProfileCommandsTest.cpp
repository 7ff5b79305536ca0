// The profile commands of zezivov-cli, run as the real program on a store in the test's folder:
// an INI file given with --ini, or the registry file.
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "settings/ProfileFields.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"
#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {
namespace {

// Runs the real zezivov-cli as a separate process against one of two stores, picked by the test
// parameter: an INI file in the test's folder passed with --ini, or the registry file under
// configHome(). Each test drives commands through Cli, Ok and Fails, and reads the stored state
// back through the program's own "fields" output. OpenSameStore points this process at that same
// store, so a test can write settings directly and check that the program reads them.
// StoredOptionsTest goes further and reads and patches the raw option string in the store file to
// check column positions.
enum class Store { kIni, kRegistry };

// Being value-parameterised, every TEST_P here runs once per back end.
class ProfileCommandsTest : public IsolatedTest, public ::testing::WithParamInterface<Store> {
 protected:
  std::string IniPath() const { return temp() / "store.ini"; }

  ProcessResult Cli(std::vector<std::string> args) {
    // For the INI store the option goes before the command; for the registry nothing is added, so
    // the program falls back to its registry file.
    if (GetParam() == Store::kIni) args.insert(args.begin(), {"--ini", IniPath()});
    return RunProcess(BuiltProgram("zezivov-cli"), args);
  }
  // Expects success and returns the output.
  std::string Ok(const std::vector<std::string>& args) {
    ProcessResult result = Cli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return result.out;
  }
  // Expects exit code 2 with one error line that contains part.
  void Fails(const std::vector<std::string>& args, const std::string& part) {
    ProcessResult result = Cli(args);
    // A refusal means exit code 2 and exactly one newline in stderr, so a single line with the
    // "zezivov-cli: " prefix.
    EXPECT_EQ(result.exitCode, 2) << args[0];
    EXPECT_TRUE(result.err.starts_with("zezivov-cli: ")) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
  }
  // Runs "fields" on each call, so it always sees the store as it is now; for "RepeatDays=1" and
  // field "RepeatDays" it returns "1". If no line matches it records a failure and returns "".
  std::string Field(const std::string& name, const std::string& field) {
    std::istringstream lines(Ok({"fields", name}));
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(field + "=")) return line.substr(field.size() + 1);
    }
    ADD_FAILURE() << "no field " << field;
    return "";
  }
  // Opens the same store in this process.
  void OpenSameStore() {
    // The key path is set before opening so that settings written from this process land under the
    // same key the program reads.
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
    if (GetParam() == Store::kIni) {
      ASSERT_TRUE(OpenSettingsFile(IniPath()));
    } else {
      UseRegistrySettings();
    }
  }
  // Going back to the registry stops a later test from writing into this test's INI file after its
  // folder is gone.
  void TearDown() override { UseRegistrySettings(); }
};

INSTANTIATE_TEST_SUITE_P(BothBackEnds, ProfileCommandsTest,
                         ::testing::Values(Store::kIni, Store::kRegistry),
                         [](const auto& info) { return info.param == Store::kIni ? "Ini" : "Registry"; });

TEST_P(ProfileCommandsTest, NewMakesTheEditorsEmptyProfileWithAbsolutePaths) {
  Ok({"new", "Work", "relative/left", "/data/right"});
  EXPECT_EQ(Ok({"list"}), "Work\n");
  std::istringstream lines(Ok({"fields", "Work"}));
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // "fields" prints one line per ProfileFields() entry, in that same order.
  ASSERT_EQ(all.size(), ProfileFields().size());
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(all[i].starts_with(std::string(ProfileFields()[i].name) + "=")) << all[i];
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ProfileName", "Work"},      {"RightPath", "/data/right"}, {"FileMasks", "(all)"},
      {"ExcludeMasks", "(none)"},   {"IncludeSubfolders", "J"},   {"LeftToRight", "J"},
      {"RightToLeft", "J"},         {"DetectMoved", "J"},         {"WaitMinutes", "10"},
      {"VersionsFolder", "Older"},  {"RepeatDays", "1"},          {"SpeedLimitMBps", "1"},
      {"MaxSize", "68719476736"},   {"MinDate", "1900-01-01 00:00:00"},
      {"Weekdays", "MTWTFSS"},      {"MaxAgeDays", "365000"},     {"SimplifiedPage", "J"},
      {"FilesPerPackage", "250"},   {"ExactMirror", "N"},
  };
  for (const auto& [field, value] : expected) EXPECT_EQ(Field("Work", field), value) << field;
  const std::string left = Field("Work", "LeftPath");
  // A relative left path is stored made absolute, so only its leading "/" and its tail are
  // checked.
  EXPECT_TRUE(left.starts_with("/") && left.ends_with("/relative/left")) << left;
}

TEST_P(ProfileCommandsTest, SetChangesFieldsAndShowDescribesThem) {
  Ok({"new", "Backup", "/src", "/dst"});
  // Booleans accept "false" and "Y", and a comma decimal "2,5" is stored and read back as "2.5".
  Ok({"set", "Backup", "RightToLeft=false", "ExactMirror=Y", "Scheduled=1", "RepeatDays=0",
      "RepeatMinutes=15", "Weekdays=MT-T--S", "SpeedLimitMBps=2,5",
      "NextRun=2030-01-02 03:04:05"});
  EXPECT_EQ(Field("Backup", "ExactMirror"), "J");
  EXPECT_EQ(Field("Backup", "Weekdays"), "MT-T--S");
  EXPECT_EQ(Field("Backup", "SpeedLimitMBps"), "2.5");
  EXPECT_EQ(Field("Backup", "NextRun"), "2030-01-02 03:04:05");
  EXPECT_EQ(Ok({"show", "Backup"}),
            "Name: Backup\nL -> R\nRun Every 15 Minutes\n\nLEFT SIDE: /src\nRIGHT SIDE: /dst\n");
}

TEST_P(ProfileCommandsTest, SetRefusesAndSavesNothing) {
  Ok({"new", "P", "/a", "/b"});
  // RepeatDays=5 is valid, but the unknown field in the same call refuses it all; the check
  // further down shows RepeatDays still at "1".
  Fails({"set", "P", "RepeatDays=5", "Nonsense=1"}, "unknown field \"Nonsense\"");
  Fails({"set", "P", "RepeatDays=10000"}, "RepeatDays");
  Fails({"set", "P", "FilesPerPackage=5"}, "FilesPerPackage");
  Fails({"set", "P", "Ignore2Secs=maybe"}, "Ignore2Secs");
  Fails({"set", "P", "NextRun=tomorrow"}, "NextRun");
  Fails({"set", "P", "Weekdays=MTWTFS"}, "Weekdays");
  Fails({"set", "P", "VolumeLabel=" + std::string(51, 'v')}, "VolumeLabel");
  Fails({"set", "P", "ExactMirror=J"}, "ExactMirror");
  // With RightToLeft off, ExactMirror alone is allowed, but adding MoveFiles to it is refused.
  Fails({"set", "P", "RightToLeft=N", "ExactMirror=J", "MoveFiles=J"}, "MoveFiles");
  Fails({"set", "P", "LeftToRight=N", "RightToLeft=N"}, "direction");
  Fails({"set", "P", "MultipleVersions=J", "MaxVersions=0"}, "MaxVersions");
  // MaxAgeDays=14 is refused on its own, yet accepted further down when FilterTimestamps=J comes
  // in the same call, so the checks look at the combined result.
  Fails({"set", "P", "MaxAgeDays=14"}, "FilterTimestamps");
  Fails({"set", "P", "ProfileName=Q"}, "rename");
  Fails({"set", "P", "RepeatDays"}, "Field=Value");
  Fails({"set", "Missing", "RepeatDays=2"}, "There is no profile named \"Missing\".");
  EXPECT_EQ(Field("P", "RepeatDays"), "1");
  EXPECT_EQ(Field("P", "ExactMirror"), "N");

  Ok({"set", "P", "MaxAgeDays=14", "FilterTimestamps=J"});
  EXPECT_EQ(Field("P", "MaxAgeDays"), "14");
}

TEST_P(ProfileCommandsTest, NamesAreCheckedWhereTheyComeIn) {
  // Surrounding spaces are trimmed from the name; duplicates are found regardless of letter case.
  Ok({"new", "  Spaced  ", "/a", "/b"});
  EXPECT_EQ(Ok({"list"}), "Spaced\n");
  Fails({"new", "Spaced", "/c", "/d"}, "exists already");
  Fails({"new", "SPACED", "/c", "/d"}, "exists already");
  Fails({"new", "a=b", "/c", "/d"}, "The profile name must not contain any equal signs.");
  // 61 characters is refused here, while exactly 60 is accepted at the end of the test.
  Fails({"new", std::string(61, 'x'), "/c", "/d"}, "60 characters");
  Fails({"new", "line\nbreak", "/c", "/d"}, "control characters");
  Fails({"new", "", "/c", "/d"}, "empty");
  Fails({"new", "Empty", "", "/d"}, "LeftPath");
  Fails({"new", "Long", "/" + std::string(300, 'p'), "/d"}, "LeftPath");
  Fails({"new", "TooFew", "/c"}, "NAME LEFT RIGHT");
  Ok({"new", std::string(60, 'x'), "/c", "/d"});
  EXPECT_EQ(Ok({"list"}), "Spaced\n" + std::string(60, 'x') + "\n");
}

TEST_P(ProfileCommandsTest, RenameAndDelete) {
  Ok({"new", "One", "/a", "/b"});
  Ok({"new", "Two", "/a", "/b"});
  Ok({"set", "One", "LastResult=done"});
  Ok({"rename", "One", "Three"});
  // After the rename, Two is still listed first.
  EXPECT_EQ(Ok({"list"}), "Two\nThree\n");
  EXPECT_EQ(Field("Three", "LastResult"), "done");
  Fails({"rename", "Three", "Two"}, "exists already");
  Fails({"rename", "Three", "x=y"}, "equal signs");
  Fails({"rename", "Nobody", "Four"}, "There is no profile named \"Nobody\".");
  // A change of letter case alone is a rename too: the new spelling is stored, nothing is lost.
  Ok({"rename", "Three", "THREE"});
  EXPECT_EQ(Ok({"list"}), "Two\nTHREE\n");
  // Lookup ignores case: "three" finds the profile stored as "THREE".
  EXPECT_EQ(Field("three", "LastResult"), "done");
  Ok({"delete", "Two"});
  EXPECT_EQ(Ok({"list"}), "THREE\n");
  Fails({"delete", "Two"}, "There is no profile named \"Two\".");
  Fails({"show", "Two"}, "There is no profile named \"Two\".");
  Fails({"fields"}, "NAME");
  Fails({"list", "extra"}, "no arguments");
}

TEST_P(ProfileCommandsTest, ProfileSavedInProcessReadsIdenticallyInTheTerminalProgram) {
  OpenSameStore();
  // A name containing "=" cannot be made through "new", so it is written here directly, with the
  // byte 0xFF in the key where the name has "=".
  tSettingsProfile saved("Shared=Name?");
  saved.LeftPath = "/l";
  saved.RightPath = "/r";
  saved.LeftToRight = true;
  saved.Weekdays = 0x09;  // the byte LF in the string
  saved.ReservedOptions.Text1378 = "kept";
  saved.ComputerName = "HOST";
  saved.SystemVolumeSerial = 42;
  saved.LastRun = 45000.5;
  saved.LastResult = "fine";
  // Names with "=" come only from elsewhere: store it as such a program would.
  WriteSetting(std::string("opt_Shared\xFF") + "Name?", saved.EncodeOptions(), kProfilesSection);
  WriteSetting("rep_Shared\xFFName?", saved.LastResult, kReportsSection);
  ASSERT_TRUE(FlushSettings());

  std::string expected;
  // The expected text is built with FieldValueText, so every field, including reserved text and
  // serials, must read back exactly as it was saved in this process.
  for (const ProfileField& field : ProfileFields()) {
    expected += std::string(field.name) + "=" + FieldValueText(field, saved) + "\n";
  }
  EXPECT_EQ(Ok({"fields", "Shared=Name?"}), expected);
  EXPECT_EQ(Ok({"list"}), "Shared=Name?\n");
  Ok({"delete", "Shared=Name?"});
  EXPECT_EQ(Ok({"list"}), "");
}

// A store that cannot be written refuses changes with an error; nothing reports success.
TEST_P(ProfileCommandsTest, ReadOnlyStoreRefusesChanges) {
  Ok({"new", "Kept", "/a", "/b"});
  const bool ini = GetParam() == Store::kIni;
  // The registry back end keeps its file at zezivov/registry.ini under the config home.
  const std::string file = ini ? IniPath() : configHome() + "/zezivov/registry.ini";
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  const std::string message = ini ? "read-only" : "Could not write to the registry file.";
  Fails({"set", "Kept", "RepeatDays=3"}, message);
  Fails({"delete", "Kept"}, message);
  Fails({"new", "More", "/a", "/b"}, message);
  // After each refusal, the store still holds the profile with its original RepeatDays.
  EXPECT_EQ(Ok({"list"}), "Kept\n");
  EXPECT_EQ(Field("Kept", "RepeatDays"), "1");
}

// A network share given on the command line keeps its leading "//".
TEST_P(ProfileCommandsTest, NetworkSharePathsStayShares) {
  // The relative right path loses its "./" segment and becomes absolute.
  Ok({"new", "Net", "//server/share/data", "relative/./folder"});
  EXPECT_EQ(Field("Net", "LeftPath"), "//server/share/data");
  EXPECT_TRUE(Field("Net", "RightPath").starts_with("/"));
  EXPECT_TRUE(Field("Net", "RightPath").ends_with("/relative/folder"));
  Ok({"set", "Net", "RightPath=//nas/backup/"});
  // The trailing slash is dropped, but the leading "//" stays.
  EXPECT_EQ(Field("Net", "RightPath"), "//nas/backup");
}

// ---- what set stores is what it reports ------------------------------------------------------

class StoredOptionsTest : public ProfileCommandsTest {
 protected:
  std::string StoreFile() const {
    return GetParam() == Store::kIni ? IniPath() : configHome() + "/zezivov/registry.ini";
  }
  // Where the option string of profile name starts in the store file, and the file.
  size_t OptionsStart(const std::string& file, const std::string& name) {
    // The leading "\n" anchors the match to a line start, and the "=" stops "P" from matching
    // "PQ". A missing key yields file.size(), so callers get an empty substring rather than an
    // exception.
    const std::string key = "\nopt_" + name + "=";
    const size_t at = file.find(key);
    EXPECT_NE(at, std::string::npos) << key;
    return at == std::string::npos ? file.size() : at + key.size();
  }
  // The option string as its line in the store file holds it.
  std::string StoredOptions(const std::string& name) {
    const std::string file = ReadFile(StoreFile());
    const size_t first = OptionsStart(file, name);
    // When the options line is the last one and has no newline, npos - first runs substr to the
    // end of the file.
    return file.substr(first, file.find('\n', first) - first);
  }
  // Puts text into the stored option string at a position counted from 1, as a hand edit would.
  void EditStoredOptions(const std::string& name, size_t position, const std::string& text) {
    std::string file = ReadFile(StoreFile());
    // Replacing exactly text.size() characters keeps the option string at its fixed length;
    // position 1088 means index 1087.
    file.replace(OptionsStart(file, name) + position - 1, text.size(), text);
    WriteFile(StoreFile(), file);
  }
};

INSTANTIATE_TEST_SUITE_P(BothBackEnds, StoredOptionsTest,
                         ::testing::Values(Store::kIni, Store::kRegistry),
                         [](const auto& info) { return info.param == Store::kIni ? "Ini" : "Registry"; });

// The option string with the columns a "set RepeatDays=3" may change blotted out: RepeatDays,
// LastRun, the scramble's random letter and LastModified.
std::string WithoutChangingColumns(std::string options) {
  // Columns are given 1-based as start and width; {1088, 20} fills indices 1087 to 1106 with '#'.
  // A string too short for a column leaves that column as it is.
  for (auto [first, width] : {std::pair<size_t, size_t>{1046, 4}, {1088, 20}, {1634, 1}, {1737, 20}}) {
    if (options.size() >= first + width - 1) options.replace(first - 1, width, width, '#');
  }
  return options;
}

// A hand-edited LastRun beyond the calendar reads as never, and the next save keeps every
// column in its place.
TEST_P(StoredOptionsTest, LastRunBeyondTheCalendarMovesNoColumn) {
  Ok({"new", "P", "/a", "/b"});
  Ok({"set", "P", "Weekdays=M-W-F--", "MediumSerial=3735928559", "FilesPerPackage=999",
      "MaxPackageFileSize=1234567", "ComputerName=HOST"});
  for (const std::string damage :
       {"-9999999999999999999", "99999999999999999999", "              1e300", "nan"}) {
    SCOPED_TRACE(damage);
    // Each damage is right-aligned in the 20-character LastRun column, so "nan" gets 17 leading
    // spaces.
    EditStoredOptions("P", 1088, std::string(20 - damage.size(), ' ') + damage);
    const std::string damaged = StoredOptions("P");
    // The patch must not have changed the option string's length before the save is tested.
    ASSERT_EQ(damaged.size(), kOptionStringLength);
    ProcessResult result = Cli({"set", "P", "RepeatDays=3"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string saved = StoredOptions("P");
    ASSERT_EQ(saved.size(), kOptionStringLength);
    EXPECT_EQ(WithoutChangingColumns(saved), WithoutChangingColumns(damaged));
    // The save rewrites LastRun as a right-aligned zero, which "fields" reports as day zero,
    // 1899-12-30.
    EXPECT_EQ(saved.substr(1087, 20), "        0.0000000000");
    EXPECT_EQ(Field("P", "LastRun"), "1899-12-30 00:00:00");
    EXPECT_EQ(Field("P", "RepeatDays"), "3");
    EXPECT_EQ(Field("P", "Weekdays"), "M-W-F--");
    EXPECT_EQ(Field("P", "MaxPackageFileSize"), "1234567");
  }
}

// Every value set accepts reads back as given; what it would store as something else is refused
// with its reason and changes nothing.
TEST_P(StoredOptionsTest, SetStoresWhatItReportsOrRefuses) {
  Ok({"new", "P", "/a", "/b"});
  // Dates before day zero, down to year 1, and a single weekday are all stored as given.
  const std::pair<std::string, std::string> accepted[] = {
      {"NextRun", "1899-12-29 23:59:59"}, {"NextRun", "0001-01-01 00:00:00"},
      {"NextRun", "0099-12-31 23:59:59"}, {"LastRun", "0050-06-15 12:00:00"},
      {"MinDate", "2024-01-01 23:59:59"}, {"MaxDate", "9999-12-31 23:59:59"},
      {"Weekdays", "------S"},
  };
  for (const auto& [field, value] : accepted) {
    Ok({"set", "P", field + "=" + value});
    EXPECT_EQ(Field("P", field), value) << field;
  }
  const std::string weekdays = Field("P", "Weekdays");
  // A Weekdays string with no day set is refused, and the check below confirms Weekdays is
  // unchanged.
  Fails({"set", "P", "Weekdays=-------"}, "Weekdays: set at least one day");
  Fails({"set", "P", "NextRun=0000-12-31 00:00:00"}, "NextRun");
  Fails({"set", "P", "LeftPath="}, "LeftPath: must not be empty");
  Fails({"set", "P", "RightPath=   "}, "RightPath: must not be empty");
  EXPECT_EQ(Field("P", "Weekdays"), weekdays);
  EXPECT_EQ(Field("P", "NextRun"), "0099-12-31 23:59:59");
  EXPECT_EQ(Field("P", "LeftPath"), "/a");
  EXPECT_EQ(Field("P", "RightPath"), "/b");
  // "new" applies the same empty-path rule: a right path of spaces only is refused.
  Fails({"new", "Q", "/a", " "}, "RightPath: must not be empty");
}

}  // namespace
}  // namespace zezivov::test
