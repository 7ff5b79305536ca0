#pragma once
// The selection of base folder items: which found items take part when a profile synchronizes
// chosen folders (and files) of its base folders only. Paths are upper-cased (folded) and made
// relative to the base folder they lie in; a folder's path is prepared once and each of its
// items is then tested by name.
#include <string>
#include <vector>

#include "settings/SyncProfileBase.h"

namespace zezivov {

// 0 not selected, 1 selected, 2 selected through an item marked "?" (listed, no action).
enum ItemSelection { kNotSelected = 0, kSelected = 1, kSelectedNoAction = 2 };

class ItemSelector {
 public:
  // items: the parsed, upper-cased item lists, unchanged while the selector lives; leftBase and
  // rightBase: the profile's base folders (paths below them are made relative); relative:
  // UseRelativeItemPaths; allSelected: the items text selects every item (AllItemsSelected).
  ItemSelector(const std::vector<tBaseFolderItem>& leftItems,
               const std::vector<tBaseFolderItem>& rightItems, const std::string& leftBase,
               const std::string& rightBase, bool relative, bool allSelected);

  // Prepares folderPath (absolute, or already relative such as "/docs") for the next tests.
  void PrepareFolder(const std::string& folderPath);
  // Prepares a folder given relative to the base folders ("" or "/docs").
  void PrepareRelativeFolder(const std::string& subPath);
  // The selection of the item name in the prepared folder.
  ItemSelection Select(const std::string& name, bool isFolder) const;
  // The same for a name whatever its kind (a special item holds its name against a file or a
  // folder on the other side): selected when it would be as either.
  ItemSelection SelectAnyKind(const std::string& name) const;

  // The prepared form of a folder path: folded, relative, "" for the base folder itself.
  std::string RelativePath(const std::string& folderPath) const;

 private:
  ItemSelection Test(const std::string& path, const std::string& token, bool isFolder) const;

  const std::vector<tBaseFolderItem>& leftItems_;
  const std::vector<tBaseFolderItem>& rightItems_;
  // Their paths without trailing delimiters, made once: every found item is tested.
  std::vector<std::string> leftPaths_;
  std::vector<std::string> rightPaths_;
  std::string leftBase_;
  std::string rightBase_;
  bool relative_;
  bool allSelected_;
  std::string folder_;
};

}  // namespace zezivov
