/*
 * Checks how the settings location is chosen, activated and remembered. A digit stored under the
 * preferences value in the registry section picks the registry or one of two INI paths, and a path
 * from the command line overrides it. Activating a location switches the store and returns the
 * label the program shows. Storing a choice writes that digit back. Each test starts and ends on
 * the registry back end.
 */
#include <gtest/gtest.h>

#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

// Resets the key path and returns to registry settings before each test, so a stored preference or
// an INI mode left by one test cannot leak into the next.
class SettingsLocationTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
    UseRegistrySettings();
  }
  void TearDown() override { UseRegistrySettings(); }
};

TEST_F(SettingsLocationTest, PreferencesValueChoosesTheBackEnd) {
  // Absent, empty and "0" all mean the registry, and only "2" means the user folder. Any other
  // value, including "3", "x" and "10", falls back to the program folder.
  const struct {
    const char* stored;  // nullptr: absent
    SettingsChoice choice;
  } cases[] = {
      {nullptr, SettingsChoice::kRegistry}, {"", SettingsChoice::kRegistry},
      {"0", SettingsChoice::kRegistry},     {"1", SettingsChoice::kProgramFolder},
      {"2", SettingsChoice::kUserFolder},   {"3", SettingsChoice::kProgramFolder},
      {"x", SettingsChoice::kProgramFolder}, {"10", SettingsChoice::kProgramFolder},
  };
  for (const auto& c : cases) {
    if (c.stored == nullptr) {
      DeleteSetting(kPreferencesValue, kRegistrySection);
    } else {
      WriteSetting(kPreferencesValue, c.stored, kRegistrySection);
    }
    // An empty argument means no path was given on the command line, so the stored digit decides
    // and fromCommandLine stays false.
    const SettingsLocation location = ChooseSettingsLocation("");
    EXPECT_EQ(location.choice, c.choice) << (c.stored ? c.stored : "(absent)");
    EXPECT_FALSE(location.fromCommandLine);
    switch (c.choice) {
      case SettingsChoice::kRegistry: EXPECT_EQ(location.iniPath, ""); break;
      case SettingsChoice::kProgramFolder:
        EXPECT_EQ(location.iniPath, programFolder() + "/Zezivov.ini");
        break;
      case SettingsChoice::kUserFolder:
        EXPECT_EQ(location.iniPath, configHome() + "/zezivov/Zezivov.ini");
        break;
    }
  }
}

TEST_F(SettingsLocationTest, CommandLineOverrideWinsAndHidesTheChoice) {
  WriteSetting(kPreferencesValue, "2", kRegistrySection);
  // The stored "2" would pick the user folder, but the given path is used as it stands and marked
  // as coming from the command line.
  const SettingsLocation location = ChooseSettingsLocation(temp() / "given.ini");
  EXPECT_TRUE(location.fromCommandLine);
  EXPECT_EQ(location.iniPath, temp() / "given.ini");
}

TEST_F(SettingsLocationTest, ActivationGivesTheLocationLabel) {
  SettingsLocation registry;
  // A default-constructed location is the registry choice: activating it gives an empty label and
  // leaves INI mode off.
  EXPECT_EQ(ActivateSettingsLocation(registry), "");
  EXPECT_FALSE(SettingsInIniMode());

  SettingsLocation ini{SettingsChoice::kProgramFolder, false, programFolder() + "/Zezivov.ini"};
  EXPECT_EQ(ActivateSettingsLocation(ini), "Current INI file:\n" + ini.iniPath);
  // Activation writes the settings back at once, so the INI file exists afterwards even though
  // nothing else was saved.
  EXPECT_TRUE(test::FileExists(ini.iniPath));  // created by the write-back at start

  // The folder does not exist, so the file cannot be written. The label then gains the read-only
  // note and IniReadOnly reports it.
  SettingsLocation missing{SettingsChoice::kProgramFolder, true, temp() / "no/such/Zezivov.ini"};
  EXPECT_EQ(ActivateSettingsLocation(missing),
            "Current INI file:\n" + missing.iniPath +
                "     (INI file is read-only - profiles cannot be edited)");
  EXPECT_TRUE(IniReadOnly());
}

TEST_F(SettingsLocationTest, StoredChoiceIsTheSingleDigit) {
  // The choice is stored as a single digit, and reading it back through ChooseSettingsLocation
  // gives the same choice.
  StoreSettingsChoice(SettingsChoice::kUserFolder);
  EXPECT_EQ(ReadSetting(kPreferencesValue, kRegistrySection), "2");
  StoreSettingsChoice(SettingsChoice::kRegistry);
  EXPECT_EQ(ReadSetting(kPreferencesValue, kRegistrySection), "0");
  EXPECT_EQ(ChooseSettingsLocation("").choice, SettingsChoice::kRegistry);
}

}  // namespace
}  // namespace zezivov
