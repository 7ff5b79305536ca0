#pragma once
// What the desktop shell provides: the user's documents and favorites folders, and opening a
// web address. The desktop program installs its own opener; without one the address is printed
// on standard output, which is what a terminal user can act on.
#include <functional>
#include <string>

namespace zezivov::platform {

// The emulated registry key holding the "Favorites" folder (Registry.h).
inline constexpr const char* kShellFoldersKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The XDG documents folder; "" when none is set or it is the home folder itself.
std::string DocumentsFolder();

// The "Favorites" value of kShellFoldersKey; "" when none is set.
std::string FavoritesFolder();

// Opens address for the user; false when the opener could not.
using WebAddressOpener = std::function<bool(const std::string& address)>;
void SetWebAddressOpener(WebAddressOpener opener);  // an empty opener restores the default
bool OpenWebAddress(const std::string& address);

}  // namespace zezivov::platform
