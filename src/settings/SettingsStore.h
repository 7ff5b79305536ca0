#pragma once
// The process-wide settings store: text values addressed by section and key, kept either in an
// INI file held in memory or in the per-user registry emulation. Exactly one back end is active
// for the life of the process.
#include <functional>
#include <string>
#include <vector>

namespace zezivov {

// Values in this section always live in the registry, whatever back end is active.
inline constexpr const char* kRegistrySection = "**REGISTRY**";
inline constexpr const char* kMainSection = "Main";
inline constexpr const char* kDefaultSettingsKeyPath = "Software\\Zezivov";

// The store's key path for registry mode and for kRegistrySection.
void SetSettingsKeyPath(const std::string& keyPath);
const std::string& SettingsKeyPath();

// The value, or "" when absent. Never reports a failure.
std::string ReadSetting(const std::string& ident, const std::string& section);
void WriteSetting(const std::string& ident, const std::string& value, const std::string& section);
void DeleteSetting(const std::string& ident, const std::string& section);

// The key names of section in stored order: the section's keys in INI mode, every value name of
// the store's key in registry mode (sections share one namespace there).
std::vector<std::string> SettingKeys(const std::string& section);

// INI mode: merges this process's changes into the file on disk (under its lock) and replaces
// the file atomically. Reports "Could not write to INI file." on failure, keeping the in-memory
// content; a read-only INI file with changes pending is such a failure (it is never rewritten).
// Registry mode: every write reached the file already; reports and answers false when one of
// them failed since the last flush. True on success or when there was nothing to do.
bool FlushSettings();

// What UpdateSettingsLocked did.
enum class LockedUpdate {
  kWritten,  // change ran and its changes are in the file
  kLeft,     // change answered false: the file is as it was
  kFailed,   // the store could not be written (reported like a failed flush)
};

// Runs change while no other process can write the store: ReadSetting, WriteSetting and
// DeleteSetting inside it see and change the file's current content (this process's unflushed
// changes on it), and what change did reaches the file before the lock is released. change
// answers false to give up, having changed nothing. This is how two processes that change one
// stored value (a profile's option string) each keep their part, and how a value deleted
// meanwhile stays deleted. Never call FlushSettings inside change.
LockedUpdate UpdateSettingsLocked(const std::function<bool()>& change);

// How the store finds out at start whether its INI file can be written.
enum class IniStartCheck {
  kWriteBack,  // write the file back at once (the desktop program's start)
  kTestOnly,   // only test it, so that a command that changes nothing leaves the file untouched
};

// Switches the store to INI mode on path: reads the file (absent = empty) and checks that it
// can be written; returns false when not, and the store is then read-only (IniReadOnly).
bool OpenSettingsFile(const std::string& path, IniStartCheck check = IniStartCheck::kWriteBack);
// Switches the store to registry mode (the default at process start).
void UseRegistrySettings();

// The file that holds the store: the INI file, or the registry emulation's file.
std::string ActiveStorePath();
// INI mode: takes in what other processes wrote to the file since it was read, keeping this
// process's unflushed changes on it (a long-running process that reads the store again). A file
// that cannot be read now leaves the content as it was. Registry mode reads the file anyway.
void RereadSettings();

bool SettingsInIniMode();
const std::string& SettingsFilePath();
bool IniReadOnly();
// Why the INI file could not be read at start ("Access is denied."), or "" when it was read or
// is absent. Such a store is read-only, and shows nothing of the file.
const std::string& SettingsReadProblem();

// The per-user INI path for baseName: the program's settings folder + baseName + ".ini".
std::string UserIniPath(const std::string& baseName);
// The INI file beside the program: "Zezivov.ini" in the program folder.
std::string ProgramIniPath();

// The user's documents folder and favorites folder, each computed once per process.
const std::string& MyDocumentsFolder();
const std::string& FavoritesFolder();
// Forgets the cached folders (tests that change the environment).
void ForgetCachedFolders();

// How failures of the store reach the user. The desktop shows message boxes; the terminal
// program and unattended runs print or log the text.
enum class SettingsFailure {
  kWriteFailed,  // "Error writing to INI file." (caption "Warning", error icon)
  kFlushFailed,  // "Could not write to INI file." (caption: program title, warning icon)
  kRegistryFailed,  // "Could not write to the registry file." (as kFlushFailed)
};
using SettingsFailureReporter = std::function<void(SettingsFailure, const std::string& text)>;
void SetSettingsFailureReporter(SettingsFailureReporter reporter);
std::string SettingsFailureText(SettingsFailure failure);

}  // namespace zezivov
