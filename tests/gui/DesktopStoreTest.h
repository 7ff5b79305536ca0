#pragma once
// A desktop test with a store of its own: the INI file in the test's folder (opened by the
// test), run and scheduler locks beside it, out of any other test's way, day-first formats and a
// clock the test moves (now, a Monday morning).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/DateTime.h"
#include "base/FormatSettings.h"
#include "settings/ProfileClock.h"
#include "settings/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {

class DesktopStoreTest : public IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    std::filesystem::create_directories(temp() / "store");
    ::setenv("ZEZIVOV_RUN_USER_ROOT", (temp() / "no-run-user").c_str(), 1);
    SetCurrentFormats(FormatSettings{"dd/MM/yyyy", "hh:nn:ss", '.', ','});
    now = EncodeDate(2025, 6, 2) + EncodeTime(10, 0, 20, 0);
    SetProfileClock([this] { return now; });
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
  }
  void TearDown() override {
    SetProfileClock(nullptr);
    SetCurrentFormats(FormatSettings{});
    UseRegistrySettings();
    ::unsetenv("ZEZIVOV_RUN_USER_ROOT");
  }

  std::string iniPath() const { return temp() / "store/Zezivov.ini"; }

  TDateTime now = 0;
};

}  // namespace zezivov::test
