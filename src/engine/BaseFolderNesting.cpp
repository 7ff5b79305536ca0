/*
 * Decides whether a profile's base folders nest. FolderWithin gives the inner folder's path below
 * the outer one; unless that path is empty, ScanReaches replays the outer scan's filters on each
 * path component. Both directions are checked.
 */
#include "engine/BaseFolderNesting.h"

#include <optional>

#include "engine/decide/Preparation.h"
#include "platform/ItemInfo.h"
#include "platform/RealPaths.h"

namespace zezivov {

namespace {

// Whether the scan of a base folder would descend along below ("/a/b") to its end.
bool ScanReaches(tSyncProfilePrep& profile, const std::string& below) {
  // Without subfolders the scan never leaves the base folder, so no folder below it is reached.
  if (!profile.IncludeSubfolders) return false;
  const bool itemsApply = ItemsApply(profile);
  if (itemsApply) profile.ParseBaseFolderItems(true);
  std::string subPath;
  bool reached = true;
  // Starts at 1 to skip the leading slash; "/a/b" tests "a" with subPath "" and then "b" with
  // subPath "/a".
  size_t start = 1;
  while (start <= below.size() && reached) {
    size_t end = below.find('/', start);
    if (end == std::string::npos) end = below.size();
    const std::string name = below.substr(start, end - start);
    // Only the name is known here, so a name starting with a dot is judged as hidden.
    const std::uint32_t attributes = name.starts_with('.')
                                         ? static_cast<std::uint32_t>(platform::kAttributeHidden)
                                         : 0U;
    reached = profile.IsIncluded(name, true) && profile.PassesAttributes(attributes, true) &&
              !(itemsApply && profile.IsItemSelected(subPath, name, true) == 0);
    subPath += "/" + name;
    start = end + 1;
  }
  // Clears both item lists, also when they were not parsed in this call.
  profile.LeftItems.clear();
  profile.RightItems.clear();
  return reached;
}

bool Nested(tSyncProfilePrep& profile, const std::string& inner, const std::string& outer) {
  const std::optional<std::string> below = platform::FolderWithin(inner, outer);
  if (!below) return false;
  return below->empty() || ScanReaches(profile, *below);
}

}  // namespace

bool BaseFoldersNested(tSyncProfilePrep& profile) {
  if (profile.LeftPath == "*") return false;  // several left folders are refused by the scan
  return Nested(profile, profile.RightPath, profile.LeftPath) ||
         Nested(profile, profile.LeftPath, profile.RightPath);
}

}  // namespace zezivov
