/*
 * Finds the user's folders from the environment, the password database and the XDG user-dirs file,
 * reading them anew on every call. The config and state homes use the XDG variables only when
 * these are absolute, and otherwise fall back to folders under HomeFolder. AppConfigFolder, which
 * holds the registry file, is built on ConfigHome. AbsoluteFromWorkingFolder makes a path absolute
 * against the working folder and rebuilds it from its segments.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "base/Path.h"
#include "base/Text.h"
#include "platform/FileUpdate.h"

namespace zezivov::platform {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Expands "$HOME" at the start of a user-dirs.dirs value and drops its quotes.
std::string UserDirsValue(std::string value) {
  value = TrimBlanks(value);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  // Only a leading "$HOME" is expanded: "\"$HOME/Docs\"" becomes HomeFolder() + "/Docs", and any
  // other variable stays as written.
  if (StartsWith(value, "$HOME")) value = HomeFolder() + value.substr(5);
  return value;
}

}  // namespace

std::string HomeFolder() {
  std::string home = Env("HOME");
  // An empty HOME counts as unset; when there is no password entry either, "/" is the last resort.
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir;
  return "/";
}

std::string ConfigHome() {
  std::string dir = Env("XDG_CONFIG_HOME");
  // An empty or relative XDG_CONFIG_HOME is ignored in favour of HOME/.config.
  return IsAbsolutePath(dir) ? dir : JoinPath(HomeFolder(), ".config");
}

std::string StateHome() {
  std::string dir = Env("XDG_STATE_HOME");
  return IsAbsolutePath(dir) ? dir : JoinPath(HomeFolder(), ".local/state");
}

std::string AppConfigFolder() { return JoinPath(ConfigHome(), "zezivov"); }

std::string ProgramFolder() {
  std::string override = Env("ZEZIVOV_PROGRAM_DIR");
  if (!override.empty()) return override;
  char buffer[4096];
  // readlink does not terminate its result, so the returned length bounds the string; the folder
  // is the parent of the executable's path.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  return ParentPath(std::string(buffer, static_cast<size_t>(n)));
}

std::string DocumentsFolderXdg() {
  std::string content;
  if (ReadWholeFile(JoinPath(ConfigHome(), "user-dirs.dirs"), content) != kOk) return "";
  for (const std::string& line : SplitText(content, '\n')) {
    std::string trimmed = TrimBlanks(line);
    if (!StartsWith(trimmed, "XDG_DOCUMENTS_DIR=")) continue;
    // 18 is the length of "XDG_DOCUMENTS_DIR=", so only the value is passed on.
    std::string folder = UserDirsValue(trimmed.substr(18));
    while (folder.size() > 1 && folder.back() == kPathDelim) folder.pop_back();
    std::string home = HomeFolder();
    while (home.size() > 1 && home.back() == kPathDelim) home.pop_back();
    // Trailing delimiters are stripped from both sides first, so "/home/u/" equals "/home/u". The
    // first XDG_DOCUMENTS_DIR line decides the result, even when it yields "".
    return folder == home || !IsAbsolutePath(folder) ? "" : folder;
  }
  return "";
}

std::string TempFolder() {
  // TEMP is tried before TMPDIR, and a relative value is skipped; /tmp is used when neither is
  // absolute.
  for (const char* name : {"TEMP", "TMPDIR"}) {
    std::string dir = Env(name);
    if (IsAbsolutePath(dir)) return dir;
  }
  return "/tmp";
}

}  // namespace zezivov::platform

namespace zezivov::platform {

std::string AbsoluteFromWorkingFolder(const std::string& path) {
  std::string joined = path;
  if (!IsAbsolutePath(path)) {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return path;
    joined = JoinPath(buffer, path);
  }
  std::string out;
  for (const std::string& segment : SplitText(joined, kPathDelim)) {
    // Each kept segment adds one delimiter, so "a//./b" in working folder /w becomes "/w/a/b";
    // ".." segments stay as written.
    if (segment.empty() || segment == ".") continue;
    out += kPathDelim;
    out += segment;
  }
  // A path made only of delimiters or "." segments, such as "//" or "/./", collapses to the root.
  if (out.empty()) return std::string(1, kPathDelim);
  // "//server/share/..." names a network share: its leading "//" must stay.
  if (StartsWith(joined, "//") && !StartsWith(joined, "///")) out.insert(0, 1, kPathDelim);
  return out;
}

}  // namespace zezivov::platform
