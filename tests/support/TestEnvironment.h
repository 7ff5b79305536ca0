#pragma once
// A fresh temporary folder per test, with HOME, XDG_* and the program folder pointed into it so
// that no test touches the real home or configuration.
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zezivov::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// Writes content to path (creating parent folders), replacing what was there.
void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// Sets TZ for the object's life and restores what was there.
class TimeZone {
 public:
  explicit TimeZone(const char* zone);
  ~TimeZone();
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

// A test fixture whose environment lives in its own temporary folder: HOME, XDG_CONFIG_HOME,
// XDG_STATE_HOME, XDG_DATA_HOME, ZEZIVOV_PROGRAM_DIR and TEMP all point below temp().
class IsolatedTest : public ::testing::Test {
 protected:
  void SetUp() override;
  const TempFolder& temp() const { return temp_; }
  std::string home() const { return temp_ / "home"; }
  std::string configHome() const { return temp_ / "home/.config"; }
  std::string programFolder() const { return temp_ / "program"; }

 private:
  TempFolder temp_;
};

}  // namespace zezivov::test
