#pragma once
// The base folder items text: "*", or comma-text lists of left and right items separated by
// "/". Items keep "\" as their path separator in the stored text; parsed items use "/".
#include <string>
#include <string_view>
#include <vector>

#include "settings/SyncProfileBase.h"

namespace zezivov {

inline constexpr const char* kMyDocsToken = "??MYDOCS??";

// One item of a comma text: its bytes [begin, end) in the text and its unquoted content.
struct CommaTextItem {
  size_t begin = 0;
  size_t end = 0;
  std::string content;
};

// Splits comma text: items separated by "," (blanks around it are skipped, and an unquoted
// blank also ends an item); double-quoted items may hold blanks and commas, "" being a quote.
std::vector<CommaTextItem> SplitCommaText(std::string_view text);
// The reverse: items holding blanks, control characters, commas or quotes are quoted.
std::string ComposeCommaText(const std::vector<std::string>& items);

// The items text of two item lists (stored form, "\" separators).
std::string ComposeBaseFolderItems(const std::vector<std::string>& left,
                                   const std::vector<std::string>& right);

// One item as the items text holds it: the folder (a full path; a server part is dropped) in the
// stored form, "*" for all its subfolders, "?" for the obsolete mark, and "<a|b>" naming single
// files of the folder (then the folder's other files do not take part).
std::string ComposeItem(const std::string& folderPath, bool allSubfolders, bool obsolete,
                        const std::vector<std::string>& files = {});

// Why a folder (its full path) or a file in it cannot be an item, or "": the text would select
// another folder or file. A folder name must not hold "\" (the stored separator) or end in "*"
// or "?" (the marks); no name may hold "<", ">" or "|" (the file list).
std::string UnstorableItemReason(std::string_view folderPath, std::string_view fileName = {});

// An item path in the stored form ("\" separators) and back.
std::string ItemPathToStored(std::string_view path);
std::string ItemPathFromStored(std::string_view stored);

// A path without its network server and share ("//server/share/x" -> "/x"); other paths are
// returned as they are (Linux paths have no drive part).
std::string StripServerPart(std::string_view path);

// Saving: every item at or below the documents folder starts with the token instead. An empty
// documents folder replaces nothing.
std::string DocumentsFolderToToken(const std::string& items, const std::string& documents);
// Loading: the token (any letter case) at the start of an item becomes the documents folder.
std::string TokenToDocumentsFolder(const std::string& items, const std::string& documents);

// Parses items text into the two lists; relativeTo* are the base folders items are made
// relative to (empty: none). allSelected is set for the text "*".
void ParseItemsText(const std::string& items, bool upperCase, const std::string& relativeToLeft,
                    const std::string& relativeToRight, std::vector<tBaseFolderItem>& left,
                    std::vector<tBaseFolderItem>& right, bool& allSelected);

// The older ":"-form items converted to item lists, using the profile's base folders and
// IncludeSubfolders and what exists on disk.
struct ConvertedItems {
  std::vector<std::string> left;
  std::vector<std::string> right;
};
ConvertedItems ConvertOlderBaseFolderItems(const tSyncProfileBase& profile);
// The same as an items text.
std::string ConvertOlderBaseFolderItemsText(const tSyncProfileBase& profile);

}  // namespace zezivov
