/*
 * Answers the shell's folder questions from the XDG user-dirs file and the emulated registry. It
 * sends web addresses to an opener set at run time, and prints them when none is set.
 */
#include "platform/Shell.h"

#include <cstdio>
#include <mutex>

#include "platform/Registry.h"
#include "platform/UserFolders.h"

namespace zezivov::platform {

namespace {

std::mutex gOpenerMutex;
WebAddressOpener gOpener;

bool PrintAddress(const std::string& address) {
  std::fputs((address + "\n").c_str(), stdout);
  return std::fflush(stdout) == 0;
}

}  // namespace

std::string DocumentsFolder() { return DocumentsFolderXdg(); }

std::string FavoritesFolder() {
  return RegistryReadValue(kShellFoldersKey, "Favorites").value_or("");
}

void SetWebAddressOpener(WebAddressOpener opener) {
  std::lock_guard<std::mutex> lock(gOpenerMutex);
  gOpener = std::move(opener);
}

bool OpenWebAddress(const std::string& address) {
  WebAddressOpener opener;
  {
    std::lock_guard<std::mutex> lock(gOpenerMutex);
    // The opener is copied under the lock and called outside it, so a slow opener never blocks
    // SetWebAddressOpener, and replacing the opener does not affect a call already running.
    opener = gOpener;
  }
  return opener ? opener(address) : PrintAddress(address);
}

}  // namespace zezivov::platform
