/*
 * Implements the test helpers. TempFolder makes a unique folder with mkdtemp and removes it with
 * all its contents, and IsolatedTest points the environment into its own TempFolder in SetUp.
 * TimeZone swaps TZ for its lifetime, and the file helpers read, write and test single paths.
 */
#include "support/TestEnvironment.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zezivov::test {

TempFolder::TempFolder() {
  // Captured once: tests point TEMP into their own folders, which come and go.
  static const std::string base = std::filesystem::temp_directory_path().string();
  // mkdtemp replaces the six X characters in place, so pattern itself becomes the new folder's
  // path.
  std::string pattern = base + "/zezivov-test-XXXXXX";
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Tests may leave read-only folders behind; make them removable first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Directories that are not links get 0700 so remove_all can list and empty them. Links are not
    // followed, so nothing outside the folder changes, and errors are ignored so the destructor
    // never throws.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      ::chmod(it->path().c_str(), 0700);
    }
  }
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  // symlink_status makes a link count as existing even when its target is missing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

void IsolatedTest::SetUp() {
  // The folders are created before the variables point at them, and TEMP gets its own tmp below
  // the test folder.
  std::filesystem::create_directories(home());
  std::filesystem::create_directories(programFolder());
  ::setenv("HOME", home().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", configHome().c_str(), 1);
  ::setenv("XDG_STATE_HOME", (home() + "/.local/state").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home() + "/.local/share").c_str(), 1);
  ::setenv("ZEZIVOV_PROGRAM_DIR", programFolder().c_str(), 1);
  std::filesystem::create_directories(temp_ / "tmp");
  ::setenv("TEMP", (temp_ / "tmp").c_str(), 1);
}

TimeZone::TimeZone(const char* zone) {
  // The old TZ is kept only when it was set, so the destructor can tell an unset TZ from a set
  // one. tzset makes the C library read the new value.
  if (const char* old = std::getenv("TZ")) old_ = old;
  ::setenv("TZ", zone, 1);
  ::tzset();
}

TimeZone::~TimeZone() {
  if (old_) {
    ::setenv("TZ", old_->c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace zezivov::test
