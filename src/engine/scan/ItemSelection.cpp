/*
 * Decides whether a listed file or folder belongs to the selected base folder items of either
 * side. PrepareFolder or PrepareRelativeFolder must set the current folder first. Select then
 * matches a folder's full path, or a file's name within the current folder, against each item's
 * path.
 */
#include "engine/scan/ItemSelection.h"

#include <utility>

#include "base/Path.h"
#include "base/Text.h"
#include "settings/BaseFolderItems.h"

namespace zezivov {

namespace {

// The items' paths as the tests compare them: "" for the base folder itself.
std::vector<std::string> ItemPaths(const std::vector<tBaseFolderItem>& items) {
  std::vector<std::string> paths;
  paths.reserve(items.size());
  for (const tBaseFolderItem& item : items) paths.push_back(StripTrailingDelims(item.Path));
  return paths;
}

// True only when longer lies strictly below shorter at a delimiter, so "/a/b" continues below "/a"
// but "/ab" does not. An empty shorter matches any path starting with the delimiter.
bool ContinuesBelow(const std::string& longer, const std::string& shorter) {
  return longer.size() > shorter.size() && longer.compare(0, shorter.size(), shorter) == 0 &&
         longer[shorter.size()] == kPathDelim;
}

}  // namespace

ItemSelector::ItemSelector(const std::vector<tBaseFolderItem>& leftItems,
                           const std::vector<tBaseFolderItem>& rightItems,
                           const std::string& leftBase, const std::string& rightBase,
                           bool relative, bool allSelected)
    : leftItems_(leftItems),
      rightItems_(rightItems),
      leftPaths_(ItemPaths(leftItems)),
      rightPaths_(ItemPaths(rightItems)),
      leftBase_(StripTrailingDelims(FoldCase(CleanPath(leftBase)))),
      rightBase_(StripTrailingDelims(FoldCase(CleanPath(rightBase)))),
      relative_(relative),
      allSelected_(allSelected) {}

std::string ItemSelector::RelativePath(const std::string& folderPath) const {
  std::string path = StripTrailingDelims(FoldCase(CleanPath(folderPath)));
  if (relative_) {
    // Whole segments only: "/data" is no prefix of "/database".
    for (const std::string* base : {&leftBase_, &rightBase_}) {
      // A path equal to the base gives "", and "/mnt/x/docs" under base "/mnt/x" gives "/docs".
      // The left base is tried first, and an empty base is skipped.
      if (!base->empty() && IsPathAtOrBelow(path, *base)) return path.substr(base->size());
    }
  }
  return StripTrailingDelims(StripServerPart(path));
}

void ItemSelector::PrepareFolder(const std::string& folderPath) {
  folder_ = RelativePath(folderPath);
}

void ItemSelector::PrepareRelativeFolder(const std::string& subPath) {
  folder_ = StripTrailingDelims(FoldCase(subPath));
}

ItemSelection ItemSelector::Select(const std::string& name, bool isFolder) const {
  if (allSelected_) return kSelected;
  if (isFolder) return Test(folder_ + kPathDelim + FoldCase(name), "", true);
  // Files are looked up as "|name|" within an item's FileList, so only whole names between bars
  // match.
  return Test(folder_, "|" + FoldCase(name) + "|", false);
}

ItemSelection ItemSelector::SelectAnyKind(const std::string& name) const {
  const ItemSelection asFile = Select(name, false);
  // The file reading wins whenever it selects anything, so the folder test is only the fallback.
  return asFile != kNotSelected ? asFile : Select(name, true);
}

ItemSelection ItemSelector::Test(const std::string& path, const std::string& token,
                                 bool isFolder) const {
  int result = kNotSelected;
  const std::pair<const std::vector<tBaseFolderItem>*, const std::vector<std::string>*> sides[] =
      {{&leftItems_, &leftPaths_}, {&rightItems_, &rightPaths_}};
  for (const auto& [items, paths] : sides) {
    if (result == kSelected) break;
    for (size_t i = 0; i < items->size(); ++i) {
      const tBaseFolderItem& item = (*items)[i];
      const std::string& itemPath = (*paths)[i];
      // A match stores 1, or 2 for an obsolete item. Later matching items overwrite it until it
      // equals kSelected.
      const int marked = 1 + (item.Obsolete ? 1 : 0);
      bool matchedKind = false;
      if (path == itemPath) {
        matchedKind = true;
        if (isFolder || item.FileList.empty() || item.FileList.find(token) != std::string::npos) {
          result = marked;
        }
      } else if (ContinuesBelow(path, itemPath)) {
        matchedKind = true;
        // A path below an item counts only when that item covers all its subfolders.
        if (item.AllSubfolders) result = marked;
      } else if (isFolder && ContinuesBelow(itemPath, path)) {
        // An ancestor of a selected item must be selected so the scan descends to reach it.
        return kSelected;  // the folder leads to a selected item
      }
      if (matchedKind && result == kSelected) break;
    }
  }
  return static_cast<ItemSelection>(result);
}

}  // namespace zezivov
