#pragma once
// What the preview tests share: two trees in the test's folder, a profile on them kept through
// the real zezivov-cli, and the real program's preview of it. Local time is UTC and the locale
// C.UTF-8, so dates read "01/01/20 12:00:00".
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"
#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"
#include "support/TreeFixture.h"

namespace zezivov::test {

// 1 June 2021, 08:30 UTC: a second time for trees.
inline constexpr std::int64_t kLaterTime = 1622536200;

class PreviewTest : public IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Keep("TZ", "UTC");
    Keep("LC_ALL", "C.UTF-8");
    left = temp() / "left";
    right = temp() / "right";
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value.has_value()) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    ::tzset();
    UseRegistrySettings();
  }

  std::string IniPath() const { return temp() / "store.ini"; }
  ProcessResult Cli(std::vector<std::string> args) {
    if (useIni) args.insert(args.begin(), {"--ini", IniPath()});
    return RunProcess(program, args);
  }
  // Runs the program from a copy that the user "nobody" can reach from now on.
  void UseProgramCopyForNobody() {
    program = BuiltProgramCopy("zezivov-cli", temp() / "bin");
  }
  // A profile "p" on left and right, with settings changed through the program's "set".
  void Profile(const std::vector<std::string>& settings = {}) {
    ProcessResult made = Cli({"new", "p", left, right});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    if (settings.empty()) return;
    std::vector<std::string> args = {"set", "p"};
    args.insert(args.end(), settings.begin(), settings.end());
    ProcessResult set = Cli(args);
    ASSERT_EQ(set.exitCode, 0) << set.err;
  }
  // Changes the stored profile the way a hand-edited INI file could, past the checks of "set".
  void HandEdit(const std::function<void(tSettingsProfile&)>& change) {
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
    ASSERT_TRUE(OpenSettingsFile(IniPath()));
    tSettingsProfile profile("p");
    ASSERT_TRUE(LoadProfile(profile));
    change(profile);
    const std::string key = ProfileKey("p");
    WriteSetting("opt_" + key, profile.EncodeOptions(), kProfilesSection);
    WriteSetting("msk_" + key, profile.FileMasks, kFileMasksSection);
    ASSERT_TRUE(FlushSettings());
    UseRegistrySettings();
  }
  ProcessResult Preview() { return Cli({"preview", "p"}); }
  // Expects rows and counters on stdout, nothing on stderr.
  std::string PreviewOk() {
    ProcessResult result = Preview();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return result.out;
  }

  std::string left;
  std::string right;
  bool useIni = true;
  std::string program = BuiltProgram("zezivov-cli");

  // Sets an environment variable until the test ends.
  void Keep(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
    ::tzset();
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The counters block of a preview, from its values in the printed order.
inline std::string Counters(const std::vector<std::int64_t>& values) {
  static const char* kNames[] = {
      "RowCount",        "FileRows",         "FolderRows",      "ActionCount",
      "ListedBytes",     "ToRightCount",     "ToRightBytes",    "ToLeftCount",
      "ToLeftBytes",     "RightSpaceDelta",  "LeftSpaceDelta",  "MoveLeftCount",
      "MoveLeftBytes",   "MoveRightCount",   "MoveRightBytes",  "DeleteLeftCount",
      "DeleteRightCount", "DeleteBytes",     "DeleteLeftBytes", "DeleteRightBytes",
      "LargestCopySize"};
  std::string text;
  for (size_t i = 0; i < std::size(kNames); ++i) {
    text += std::string(kNames[i]) + ": " + std::to_string(i < values.size() ? values[i] : 0) + "\n";
  }
  return text;
}

// Everything about a tree that a preview must leave as it is: every item's path, kind, mode,
// size, content and modification time to the nanosecond.
inline std::string Snapshot(const std::string& root) {
  std::vector<std::string> lines;
  std::error_code ignored;
  if (!std::filesystem::exists(root, ignored)) return "(missing)";
  for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    std::string line = it->path().string() + " " + std::to_string(st.st_mode) + " " +
                       std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                       std::to_string(st.st_mtim.tv_nsec);
    if (S_ISREG(st.st_mode)) line += " " + ReadFile(it->path().string());
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Sets a file's modification time to the nanosecond.
inline void SetTime(const std::string& path, std::int64_t seconds, long nanoseconds) {
  const timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                             {static_cast<time_t>(seconds), nanoseconds}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    throw std::runtime_error("utimensat failed for " + path);
  }
}

}  // namespace zezivov::test
