#include "settings/SettingsStore.h"

#include <iostream>
#include <memory>
#include <optional>

#include "base/IniDocument.h"
#include "base/Path.h"
#include "base/Text.h"
#include "platform/Errors.h"
#include "platform/FileUpdate.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/UserFolders.h"

namespace zezivov {

namespace {

// The open INI file: what this process sees, and what it changed since it last read the disk.
struct IniState {
  std::string path;
  IniDocument document;
  IniChangeSet changes;
  bool readOnly = false;
  std::string readProblem;  // why the file could not be read at start, or ""
  // The file's change stamp when the document was last taken from it: an unchanged file is not
  // parsed again.
  std::string readStamp;
};

struct Store {
  std::string keyPath = "Software\\Zezivov\\Startup";
  std::unique_ptr<IniState> ini;  // none: registry mode
  bool registryWriteFailed = false;  // since the last flush
  SettingsFailureReporter reporter;
  std::optional<std::string> documents;
  std::optional<std::string> favorites;
};

Store& TheStore() {
  static Store store;
  return store;
}

// reason: what the system said, when it said anything.
void Report(SettingsFailure failure, const std::string& reason = "") {
  const std::string text =
      SettingsFailureText(failure) + (reason.empty() ? "" : " " + reason);
  if (TheStore().reporter) {
    TheStore().reporter(failure, text);
  } else {
    std::cerr << text << '\n';
  }
}

bool UsesIni(const std::string& section) {
  return TheStore().ini != nullptr && section != kRegistrySection;
}

std::string ReasonOf(platform::ErrorCode code) {
  if (code == platform::kInvalidParameter) return "It is not a regular file.";
  return platform::SystemErrorText(code);
}

// Replaces the file by its current disk content with this process's changes applied.
platform::ErrorCode MergeIntoFile(IniState& ini) {
  IniDocument merged;
  std::string stamp;
  platform::ErrorCode code = platform::UpdateFileLocked(
      ini.path,
      [&](const std::string& current) {
        merged = IniDocument::Parse(current);
        ini.changes.ApplyTo(merged);
        return merged.Serialize();
      },
      0644, &stamp);
  if (code != platform::kOk) return code;
  ini.document = std::move(merged);
  ini.changes.Clear();
  ini.readStamp = stamp;  // the document is what the file holds now
  return platform::kOk;
}

// The INI side of UpdateSettingsLocked: the document becomes the file's content with this
// process's earlier changes on it, change works on it, and the result replaces the file.
LockedUpdate UpdateIniLocked(IniState& ini, const std::function<bool()>& change) {
  bool written = false;
  std::string stamp;
  const platform::ErrorCode code = platform::UpdateFileLockedUnlessLeft(
      ini.path, [&](const std::string& current) -> std::optional<std::string> {
        ini.document = IniDocument::Parse(current);
        ini.changes.ApplyTo(ini.document);
        // Given up, change leaves no trace, whatever it wrote before it gave up.
        const IniDocument document = ini.document;
        const IniChangeSet changes = ini.changes;
        written = change();
        if (written) return ini.document.Serialize();
        ini.document = document;
        ini.changes = changes;
        return std::nullopt;
      },
      0644, &stamp);
  if (code != platform::kOk) {
    // The changes stay recorded, so that a later flush may still bring them to the file.
    Report(SettingsFailure::kFlushFailed, ReasonOf(code));
    return LockedUpdate::kFailed;
  }
  if (!written) return LockedUpdate::kLeft;
  ini.changes.Clear();
  ini.readStamp = stamp;  // the document is what the file holds now
  return LockedUpdate::kWritten;
}

LockedUpdate UpdateRegistryLocked(const std::function<bool()>& change) {
  bool written = false;
  if (const platform::ErrorCode code = platform::UpdateRegistryLocked(change, written);
      code != platform::kOk) {
    Report(SettingsFailure::kRegistryFailed, ReasonOf(code));
    return LockedUpdate::kFailed;
  }
  return written ? LockedUpdate::kWritten : LockedUpdate::kLeft;
}

}  // namespace

void SetSettingsKeyPath(const std::string& keyPath) { TheStore().keyPath = keyPath; }

const std::string& SettingsKeyPath() { return TheStore().keyPath; }

std::string ReadSetting(const std::string& ident, const std::string& section) {
  if (UsesIni(section)) return TheStore().ini->document.Read(section, ident).value_or("");
  return platform::RegistryReadValue(TheStore().keyPath, ident).value_or("");
}

void WriteSetting(const std::string& ident, const std::string& value, const std::string& section) {
  if (UsesIni(section)) {
    IniState& ini = *TheStore().ini;
    // Writing the value a key already has changes nothing: recording it would put an old value
    // back over what another process stored meanwhile.
    if (ini.document.Read(section, ident) == value && !ini.changes.Contains(section, ident)) return;
    try {
      ini.document.Write(section, ident, value);
      ini.changes.RecordWrite(section, ident, value);
    } catch (const std::exception&) {
      Report(SettingsFailure::kWriteFailed);
    }
    return;
  }
  if (platform::RegistryWriteValue(TheStore().keyPath, ident, value) != platform::kOk) {
    TheStore().registryWriteFailed = true;
  }
}

void DeleteSetting(const std::string& ident, const std::string& section) {
  if (UsesIni(section)) {
    IniState& ini = *TheStore().ini;
    if (!ini.document.Delete(section, ident) && !ini.changes.Contains(section, ident)) return;
    ini.changes.RecordDelete(section, ident);
    return;
  }
  if (platform::RegistryDeleteValue(TheStore().keyPath, ident) != platform::kOk) {
    TheStore().registryWriteFailed = true;
  }
}

std::vector<std::string> SettingKeys(const std::string& section) {
  if (!UsesIni(section)) return platform::RegistryValueNames(TheStore().keyPath);
  return TheStore().ini->document.Keys(section);
}

bool FlushSettings() {
  Store& store = TheStore();
  IniState* ini = store.ini.get();
  if (ini == nullptr) {
    if (!store.registryWriteFailed) return true;
    store.registryWriteFailed = false;
    Report(SettingsFailure::kRegistryFailed);
    return false;
  }
  if (ini->changes.Empty()) return true;
  if (ini->readOnly) {
    Report(SettingsFailure::kFlushFailed);
    return false;
  }
  const platform::ErrorCode code = MergeIntoFile(*ini);
  if (code == platform::kOk) return true;
  Report(SettingsFailure::kFlushFailed, ReasonOf(code));
  return false;
}

LockedUpdate UpdateSettingsLocked(const std::function<bool()>& change) {
  Store& store = TheStore();
  if (store.ini == nullptr) return UpdateRegistryLocked(change);
  if (store.ini->readOnly) {
    Report(SettingsFailure::kFlushFailed);
    return LockedUpdate::kFailed;
  }
  return UpdateIniLocked(*store.ini, change);
}

bool OpenSettingsFile(const std::string& path, IniStartCheck check) {
  auto ini = std::make_unique<IniState>();
  ini->path = path;
  std::string content;
  const platform::ErrorCode read = platform::ReadWholeFile(path, content);
  if (read == platform::kOk) {
    ini->document = IniDocument::Parse(content);
  } else if (read != platform::kFileNotFound && read != platform::kPathNotFound) {
    ini->readProblem = ReasonOf(read);
  }
  // A file that could not be read is never written: its content would be lost.
  if (!ini->readProblem.empty()) {
    ini->readOnly = true;
  } else if (check == IniStartCheck::kWriteBack) {
    ini->readOnly = MergeIntoFile(*ini) != platform::kOk;
  } else {
    ini->readOnly = !platform::CanUpdateFile(path);
  }
  TheStore().ini = std::move(ini);
  return !TheStore().ini->readOnly;
}

void UseRegistrySettings() { TheStore().ini.reset(); }

std::string ActiveStorePath() {
  return SettingsInIniMode() ? SettingsFilePath() : platform::RegistryFilePath();
}

void RereadSettings() {
  IniState* ini = TheStore().ini.get();
  if (ini == nullptr || !ini->readProblem.empty()) return;
  // Taken before the read: a change made while reading shows at the next call.
  const std::string stamp = platform::FileChangeStamp(ini->path);
  if (!stamp.empty() && stamp == ini->readStamp) return;
  std::string content;
  const platform::ErrorCode read = platform::ReadWholeFile(ini->path, content);
  if (read != platform::kOk && read != platform::kFileNotFound && read != platform::kPathNotFound) {
    return;
  }
  ini->document = IniDocument::Parse(content);
  ini->changes.ApplyTo(ini->document);
  ini->readStamp = stamp;
}

bool SettingsInIniMode() { return TheStore().ini != nullptr; }

const std::string& SettingsFilePath() {
  static const std::string kNone;
  return TheStore().ini ? TheStore().ini->path : kNone;
}

const std::string& SettingsReadProblem() {
  static const std::string kNone;
  return TheStore().ini ? TheStore().ini->readProblem : kNone;
}

bool IniReadOnly() { return TheStore().ini != nullptr && TheStore().ini->readOnly; }

std::string UserIniPath(const std::string& baseName) {
  std::string folder = platform::AppConfigFolder();
  if (folder.empty()) return ProgramIniPath();
  // The folder is made now so that a new user's first write-back does not fail.
  (void)platform::CreateFolderTree(folder, 0700);
  return CleanPath(JoinPath(folder, baseName + ".ini"));
}

std::string ProgramIniPath() {
  return CleanPath(JoinPath(platform::ProgramFolder(), "Zezivov.ini"));
}

const std::string& MyDocumentsFolder() {
  Store& store = TheStore();
  if (!store.documents) store.documents = platform::DocumentsFolder();
  return *store.documents;
}

const std::string& FavoritesFolder() {
  Store& store = TheStore();
  if (!store.favorites) {
    store.favorites = platform::FavoritesFolder();
  }
  return *store.favorites;
}

void ForgetCachedFolders() {
  TheStore().documents.reset();
  TheStore().favorites.reset();
}

void SetSettingsFailureReporter(SettingsFailureReporter reporter) {
  TheStore().reporter = std::move(reporter);
}

std::string SettingsFailureText(SettingsFailure failure) {
  switch (failure) {
    case SettingsFailure::kWriteFailed: return "Error writing to INI file.";
    case SettingsFailure::kFlushFailed: return "Could not write to INI file.";
    case SettingsFailure::kRegistryFailed: return "Could not write to the registry file.";
  }
  return "";
}

}  // namespace zezivov
