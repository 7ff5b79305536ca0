/*
 * Keeps the emulated registry as an IniDocument in one file. Readers parse the whole file on each
 * call, and writers rewrite it through UpdateFileLocked in a parse, change and serialize step.
 * UpdateRegistryLocked makes a longer transaction. While its callback runs, the thread-local
 * tLockedRegistry points at the parsed document, so every Registry call on that thread reads and
 * edits that in-memory copy, and the file is written only when the update ends.
 */
#include "platform/Registry.h"

#include "base/IniDocument.h"
#include "base/Path.h"
#include "platform/FileUpdate.h"
#include "platform/UserFolders.h"

namespace zezivov::platform {

namespace {

// The registry file's content while UpdateRegistryLocked holds its lock: every operation of this
// thread works on it, and it reaches the file when the update ends.
thread_local IniDocument* tLockedRegistry = nullptr;

IniDocument ReadRegistry() {
  // Inside a locked update this returns a copy of the pending document, so a value written earlier
  // in the same update is already seen.
  if (tLockedRegistry != nullptr) return *tLockedRegistry;
  std::string content;
  // A missing or unreadable file reads as an empty document, so lookups answer none or empty.
  if (ReadWholeFile(RegistryFilePath(), content) != kOk) return IniDocument();
  return IniDocument::Parse(content);
}

ErrorCode ChangeRegistry(const std::function<void(IniDocument&)>& change) {
  if (tLockedRegistry != nullptr) {
    // Inside a locked update the change only edits the pending document, so kOk here means nothing
    // has reached the file yet; the outer update writes it.
    change(*tLockedRegistry);
    return kOk;
  }
  const std::string path = RegistryFilePath();
  // The config folder is made with mode 0700 before the file, created with 0600, is locked and
  // rewritten.
  if (ErrorCode code = CreateFolderTree(ParentPath(path), 0700); code != kOk) return code;
  return UpdateFileLocked(
      path,
      [&](const std::string& current) {
        IniDocument doc = IniDocument::Parse(current);
        change(doc);
        return doc.Serialize();
      },
      0600);
}

void EnsureKey(IniDocument& doc, const std::string& keyPath) { doc.EnsureSection(keyPath); }

}  // namespace

ErrorCode UpdateRegistryLocked(const std::function<bool()>& change, bool& written) {
  written = false;
  const std::string path = RegistryFilePath();
  if (ErrorCode code = CreateFolderTree(ParentPath(path), 0700); code != kOk) return code;
  return UpdateFileLockedUnlessLeft(
      path,
      [&](const std::string& current) -> std::optional<std::string> {
        IniDocument doc = IniDocument::Parse(current);
        tLockedRegistry = &doc;
        // The guard's destructor clears the pointer however change leaves, including by an
        // exception, so no later call on this thread reaches the document once it is out of scope.
        struct Release {
          ~Release() { tLockedRegistry = nullptr; }
        } release;
        written = change();
        // Answering none leaves the file as it was, since change reported nothing to keep.
        if (!written) return std::nullopt;
        return doc.Serialize();
      },
      0600);
}

std::string RegistryFilePath() { return JoinPath(AppConfigFolder(), "registry.ini"); }

bool RegistryKeyExists(const std::string& keyPath) {
  return ReadRegistry().FindSection(keyPath) != nullptr;
}

ErrorCode RegistryCreateKey(const std::string& keyPath) {
  return ChangeRegistry([&](IniDocument& doc) { EnsureKey(doc, keyPath); });
}

std::optional<std::string> RegistryReadValue(const std::string& keyPath, const std::string& name) {
  return ReadRegistry().Read(keyPath, name);
}

ErrorCode RegistryWriteValue(const std::string& keyPath, const std::string& name,
                             const std::string& value) {
  return ChangeRegistry([&](IniDocument& doc) { doc.Write(keyPath, name, value); });
}

ErrorCode RegistryDeleteValue(const std::string& keyPath, const std::string& name) {
  return ChangeRegistry([&](IniDocument& doc) {
    // The key is ensured before the delete, so deleting a value from an absent key creates that
    // key empty.
    EnsureKey(doc, keyPath);
    doc.Delete(keyPath, name);
  });
}

std::vector<std::string> RegistryValueNames(const std::string& keyPath) {
  return ReadRegistry().Keys(keyPath);
}

ErrorCode RegistryDeleteKey(const std::string& keyPath) {
  return ChangeRegistry([&](IniDocument& doc) { doc.DeleteSection(keyPath); });
}

}  // namespace zezivov::platform
