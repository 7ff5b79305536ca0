/*
 * Asks whether to remove the stored settings. On Yes, it deletes every value of the default
 * settings key and then the key itself, and a failure is reported on standard error.
 */
#include "app/Uninstall.h"

#include <iostream>
#include <string>

#include "host/MessageBoxes.h"
#include "platform/Registry.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

constexpr int kUninstallExitCode = 1;

// Returns false when the registry file could not be changed.
bool RemoveStoredSettings() {
  const std::string key = kDefaultSettingsKeyPath;
  if (!platform::RegistryKeyExists(key)) return true;
  bool removed = true;
  for (const std::string& name : platform::RegistryValueNames(key)) {
    // The delete sits before the &&, so it runs even after an earlier failure and the other values
    // are still tried; one failure makes the result false.
    removed = platform::RegistryDeleteValue(key, name) == platform::kOk && removed;
  }
  return platform::RegistryDeleteKey(key) == platform::kOk && removed;
}

}  // namespace

int RunUninstallDialog() {
  if (AskYesNoBox(kUninstallQuestion, kUninstallCaption) && !RemoveStoredSettings()) {
    std::cerr << "zezivov: the stored settings could not be removed from "
              << platform::RegistryFilePath() << std::endl;
  }
  return kUninstallExitCode;
}

}  // namespace zezivov
