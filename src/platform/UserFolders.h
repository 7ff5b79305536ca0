#pragma once
// Where this user's and this program's files live. Every location comes from the environment
// (HOME, XDG_*) so that tests can point it into a temporary folder.
#include <string>

namespace zezivov::platform {

std::string HomeFolder();
// $XDG_CONFIG_HOME, else $HOME/.config.
std::string ConfigHome();
// $XDG_STATE_HOME, else $HOME/.local/state.
std::string StateHome();
// The program's own settings folder: ConfigHome()/zezivov.
std::string AppConfigFolder();
// The folder holding the running executable; ZEZIVOV_PROGRAM_DIR overrides it (tests, packaging
// where both programs are installed apart).
std::string ProgramFolder();
// The XDG documents folder (user-dirs.dirs); empty when it is not set or equals the home folder.
std::string DocumentsFolderXdg();
// $TEMP, else $TMPDIR, else /tmp.
std::string TempFolder();

}  // namespace zezivov::platform

namespace zezivov::platform {
// A path given on a command line made absolute against the process's working folder, cleaned
// of "." segments and doubled delimiters (".." stays: a link in the path may make it matter).
std::string AbsoluteFromWorkingFolder(const std::string& path);
}  // namespace zezivov::platform
