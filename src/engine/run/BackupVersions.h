#pragma once
// The names and places of a file's backup versions: version N of "report.doc" is
// "report.$N$.doc", beside the file or in a versions folder, as the profile's layout says.
#include <string>

#include "settings/ProfileSettings.h"

namespace zezivov {

// A file name split where the scan's version-name test splits it: the stem before the last dot
// and the extension from it ("a.tar.gz" -> "a.tar", ".gz"; ".bashrc" -> "", ".bashrc";
// "noext" -> "noext", "").
struct VersionNameParts {
  std::string stem;
  std::string extension;
};
VersionNameParts SplitVersionName(const std::string& fileName);

// "report.$3$.doc" for "report.doc" and 3.
std::string VersionFileName(const std::string& fileName, int number);

// The folder that holds the versions of the file at path below base (the side's base folder):
// the file's own folder; with a versions folder, that folder inside the file's folder
// (OlderSubfolder), below base with the file's folders recreated (OlderTree), or below base.
std::string BackupVersionFolder(const tProfileSettings& settings, const std::string& path,
                                const std::string& base);
std::string BackupVersionPath(const tProfileSettings& settings, const std::string& path,
                              const std::string& base, int number);

}  // namespace zezivov
