/*
 * Reads, writes and rewrites the text in which a sync profile stores its selected base folder
 * items. The text is "*" for all, or two comma-separated sides split at the first '/'. Each item
 * is a folder path stored with '\' as delimiter, optionally followed by '*' for all subfolders,
 * '?' for obsolete and "<a|b>" for a file list. SplitCommaText records each item's byte range so
 * that RewriteItems can replace items in place, as the documents-token swaps do, while
 * ParseItemsText turns the text into tBaseFolderItem lists. An older ":mode:path:" form is
 * converted by checking each listed path on disk under each side's base.
 */
#include "settings/BaseFolderItems.h"

#include "base/Path.h"
#include "base/Text.h"
#include "platform/FileSystem.h"

namespace zezivov {

namespace {

constexpr char kStoredDelim = '\\';
constexpr char kSideSeparator = '/';
// The older form marks an "Obsolete Files" folder with this mode character.
constexpr char kOlderObsoleteMode = '\x02';

// Every byte up to and including space separates items, control bytes too; the unsigned cast keeps
// bytes above 127 as content.
bool IsCommaBlank(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

bool NeedsQuotes(std::string_view item) {
  for (char ch : item) {
    if (IsCommaBlank(ch) || ch == '"' || ch == ',') return true;
  }
  return false;
}

// Quotes inside are doubled, so a"b becomes "a""b".
std::string QuoteIfNeeded(std::string_view item) {
  if (!NeedsQuotes(item)) return std::string(item);
  std::string out = "\"";
  for (char ch : item) {
    if (ch == '"') out.push_back('"');
    out.push_back(ch);
  }
  out.push_back('"');
  return out;
}

// True when an item's content continues after a matched folder at a path boundary.
bool AtItemBoundary(std::string_view content, size_t matched, bool matchedEndsWithDelim) {
  // matched equal to the size means the item is the folder itself, and a matched folder ending in
  // the delimiter, the root, is a boundary already; folder "\d\Docs" matches "\d\Docs\x" and
  // "\d\Docs*" but not "\d\Docs2".
  if (matched == content.size() || matchedEndsWithDelim) return true;
  const char next = content[matched];
  return next == kStoredDelim || next == '*' || next == '?' || next == '<';
}

// Applies replace to every item of each side; items it leaves alone keep their exact bytes.
template <class Replace>
std::string RewriteItems(const std::string& items, Replace replace) {
  // Empty text, "*" and the older ':' form are returned untouched, as none holds items to rewrite.
  if (items.empty() || items == "*" || items[0] == ':') return items;
  const size_t slash = items.find(kSideSeparator);
  auto rewriteSide = [&](std::string side) {
    const std::vector<CommaTextItem> parsed = SplitCommaText(side);
    // Items are replaced from last to first, so each replacement leaves the recorded begin and end
    // of the items before it valid.
    for (auto it = parsed.rbegin(); it != parsed.rend(); ++it) {
      std::string replaced;
      if (replace(it->content, replaced)) {
        // Only the item's own range changes; blanks, commas and untouched items between ranges
        // keep their bytes, and the new text is quoted only when needed.
        side.replace(it->begin, it->end - it->begin, QuoteIfNeeded(replaced));
      }
    }
    return side;
  };
  if (slash == std::string::npos) return rewriteSide(items);
  return rewriteSide(items.substr(0, slash)) + kSideSeparator + rewriteSide(items.substr(slash + 1));
}

// Removes the marks and file list of an item and fills the rest of the parsed item.
tBaseFolderItem ParseItem(std::string content) {
  tBaseFolderItem item;
  // Marks come off in the reverse of the order ComposeItem writes them, file list first, then '?',
  // then '*': "\a\b*?<x|y>" gives FileList "|x|y|", Obsolete, AllSubfolders and Text "\a\b" with
  // path delimiters.
  const size_t open = content.find('<');
  if (open != std::string::npos) {
    std::string names = content.substr(open + 1);
    if (!names.empty() && names.back() == '>') names.pop_back();
    // The names are framed by bars at both ends, so every name in FileList sits between two bars.
    item.FileList = "|" + names + "|";
    content.erase(open);
  }
  if (!content.empty() && content.back() == '?') {
    item.Obsolete = true;
    content.pop_back();
  }
  if (!content.empty() && content.back() == '*') {
    item.AllSubfolders = true;
    content.pop_back();
  }
  item.Text = ItemPathFromStored(content);
  return item;
}

// The item path relative to the first base folder it lies at or below, matched exactly and
// at a path boundary only.
std::string RelativeItemPath(const std::string& text, const std::string& leftBase,
                             const std::string& rightBase) {
  // With base "/data", text "/data/x" gives "/x" and "/data" gives "/"; a root base keeps the
  // whole path, and no match, or an empty base, leaves the path with its server part removed.
  const std::string stripped = StripServerPart(text);
  for (const std::string& base : {leftBase, rightBase}) {
    const std::string b = StripTrailingDelims(StripServerPart(base), true);
    if (!IsAbsolutePath(b) || !IsPathAtOrBelow(stripped, b)) continue;
    std::string rest = b == "/" ? stripped : stripped.substr(b.size());
    if (rest.empty() || rest[0] != kPathDelim) rest.insert(rest.begin(), kPathDelim);
    return rest;
  }
  return stripped;
}

std::vector<tBaseFolderItem> ParseSide(std::string_view side, bool upperCase,
                                       const std::string& leftBase, const std::string& rightBase) {
  std::vector<tBaseFolderItem> items;
  for (const CommaTextItem& raw : SplitCommaText(side)) {
    // Empty items, such as a doubled or trailing comma produces, are skipped.
    if (raw.content.empty()) continue;
    tBaseFolderItem item = ParseItem(raw.content);
    item.Path = RelativeItemPath(item.Text, leftBase, rightBase);
    // Folding comes after the relative path is derived, so matching against the bases uses the
    // original case.
    if (upperCase) {
      item.Text = FoldCase(item.Text);
      item.Path = FoldCase(item.Path);
      item.FileList = FoldCase(item.FileList);
    }
    items.push_back(std::move(item));
  }
  return items;
}

enum class PathKind { kNone, kFile, kFolder };

// Links are not followed: a link is neither a folder to descend into nor a file of the folder.
PathKind KindOf(const std::string& path) {
  platform::ItemInfo info;
  if (platform::GetItemInfo(path, info) != platform::kOk) return PathKind::kNone;
  if (info.kind == platform::ItemKind::kFolder) return PathKind::kFolder;
  if (info.kind == platform::ItemKind::kFile) return PathKind::kFile;
  return PathKind::kNone;
}

struct OlderGroup {
  char mode = 0;
  std::string path;
};

std::vector<OlderGroup> OlderGroups(std::string text) {
  std::vector<OlderGroup> groups;
  // Each group is ':', a mode character, ':' and a path running to the next ':', which is left in
  // place to open the next group; ":m:\a:" gives mode 'm' and path "\a", and a last group with no
  // closing ':' is dropped.
  while (text.size() > 3 && text[0] == ':' && text[2] == ':') {
    const char mode = text[1];
    text.erase(0, 3);
    const size_t end = text.find(':');
    if (end == std::string::npos) break;
    groups.push_back({mode, text.substr(0, end)});
    text.erase(0, end);
  }
  return groups;
}

std::vector<std::string> ConvertSide(const std::vector<OlderGroup>& groups, const std::string& base,
                                     bool includeSubfolders) {
  std::vector<std::string> items;
  std::vector<std::string> fileNames;
  if (!IsAbsolutePath(base)) return items;  // "*" or no base: nothing on disk to look at
  for (const OlderGroup& group : groups) {
    const std::string joined = JoinPath(base, ItemPathFromStored(group.path));
    // KindOf does not follow links, so a link or a missing path adds nothing.
    const PathKind kind = KindOf(CleanPath(joined));
    // Folders become items only when the profile includes subfolders, marked '*', and '?' too for
    // the older obsolete mode.
    if (includeSubfolders && kind == PathKind::kFolder) {
      const char* marks = group.mode == kOlderObsoleteMode ? "*?" : "*";
      items.push_back(ItemPathToStored(CleanPath(StripServerPart(joined))) + marks);
    } else if (kind == PathKind::kFile) {
      fileNames.push_back(FileNamePart(CleanPath(joined)));
    }
  }
  // All files found go into one item on the base folder itself, as "\base<a|b>".
  if (!fileNames.empty()) {
    std::string names;
    for (const std::string& name : fileNames) names += (names.empty() ? "" : "|") + name;
    items.push_back(ItemPathToStored(StripServerPart(base)) + "<" + names + ">");
  }
  return items;
}

}  // namespace

std::vector<CommaTextItem> SplitCommaText(std::string_view text) {
  std::vector<CommaTextItem> items;
  size_t p = 0;
  const size_t n = text.size();
  auto skipBlanks = [&] {
    while (p < n && IsCommaBlank(text[p])) ++p;
  };
  skipBlanks();
  while (p < n) {
    CommaTextItem item;
    item.begin = p;
    // A quoted item runs to the next lone quote, with "" read as one quote, and an unclosed quote
    // runs to the end; begin and end span the quotes too.
    if (text[p] == '"') {
      for (++p; p < n; ++p) {
        if (text[p] == '"') {
          if (p + 1 < n && text[p + 1] == '"') {
            item.content.push_back('"');
            ++p;
            continue;
          }
          ++p;
          break;
        }
        item.content.push_back(text[p]);
      }
    } else {
      while (p < n && !IsCommaBlank(text[p]) && text[p] != ',') item.content.push_back(text[p++]);
    }
    item.end = p;
    items.push_back(std::move(item));
    skipBlanks();
    // A comma that is the last byte adds an empty last item at offset n; between two commas the
    // unquoted branch yields an empty item whose begin equals its end.
    if (p < n && text[p] == ',') {
      if (p + 1 == n) items.push_back({n, n, ""});
      ++p;
      skipBlanks();
    }
  }
  return items;
}

std::string ComposeCommaText(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += QuoteIfNeeded(items[i]);
  }
  return out;
}

std::string ComposeBaseFolderItems(const std::vector<std::string>& left,
                                   const std::vector<std::string>& right) {
  // The '/' is always written, so an empty right side still gives "left/".
  return ComposeCommaText(left) + kSideSeparator + ComposeCommaText(right);
}

std::string ComposeItem(const std::string& folderPath, bool allSubfolders, bool obsolete,
                        const std::vector<std::string>& files) {
  std::string item = ItemPathToStored(StripServerPart(folderPath));
  if (allSubfolders) item += '*';
  if (obsolete) item += '?';
  if (!files.empty()) {
    item += '<';
    for (size_t i = 0; i < files.size(); ++i) item += (i == 0 ? "" : "|") + files[i];
    item += '>';
  }
  return item;
}

std::string UnstorableItemReason(std::string_view folderPath, std::string_view fileName) {
  constexpr std::string_view kFileListMarks = "<>|";
  const std::string folder = StripTrailingDelims(StripServerPart(folderPath), true);
  // '\' is the stored delimiter, so a folder name holding it would read back as two names.
  if (folder.find(kStoredDelim) != std::string::npos) {
    return "a folder name must not hold \"\\\"";
  }
  if (folder.find_first_of(kFileListMarks) != std::string::npos ||
      fileName.find_first_of(kFileListMarks) != std::string_view::npos) {
    return "a name must not hold \"<\", \">\" or \"|\"";
  }
  // In a folder item without a file name, a trailing '*' or '?' would read back as a mark; ""
  // means the item can be stored.
  if (fileName.empty() && !folder.empty() && (folder.back() == '*' || folder.back() == '?')) {
    return "a folder name must not end in \"*\" or \"?\"";
  }
  return "";
}

std::string ItemPathToStored(std::string_view path) {
  std::string out(path);
  for (char& ch : out) {
    if (ch == kPathDelim) ch = kStoredDelim;
  }
  return out;
}

std::string ItemPathFromStored(std::string_view stored) {
  std::string out(stored);
  for (char& ch : out) {
    if (ch == kStoredDelim) ch = kPathDelim;
  }
  return out;
}

std::string StripServerPart(std::string_view path) {
  // "//srv/share/a/b" gives "/a/b", while "//srv/share" and "//srv" give "/"; a path not starting
  // with two delimiters is returned as it is.
  if (path.size() < 2 || path[0] != kPathDelim || path[1] != kPathDelim) return std::string(path);
  const size_t shareStart = path.find(kPathDelim, 2);
  if (shareStart == std::string_view::npos) return "/";
  const size_t rest = path.find(kPathDelim, shareStart + 1);
  return rest == std::string_view::npos ? "/" : std::string(path.substr(rest));
}

std::string DocumentsFolderToToken(const std::string& items, const std::string& documents) {
  if (documents.empty()) return items;
  // The documents folder is compared in stored form; a root documents folder stays "\", which ends
  // in the delimiter and so is always at a boundary.
  const std::string folder = ItemPathToStored(StripTrailingDelims(documents, true));
  const bool isRoot = folder.back() == kStoredDelim;
  return RewriteItems(items, [&](const std::string& content, std::string& replaced) {
    // Matching here is exact in case, while the reverse swap below matches the token in any case.
    if (!StartsWith(content, folder) || !AtItemBoundary(content, folder.size(), isRoot)) {
      return false;
    }
    replaced = kMyDocsToken + content.substr(folder.size());
    return true;
  });
}

std::string TokenToDocumentsFolder(const std::string& items, const std::string& documents) {
  if (documents.empty()) return items;
  const std::string folder = ItemPathToStored(StripTrailingDelims(documents, true));
  const std::string token = kMyDocsToken;
  // The token counts only when a boundary follows it, so a longer name that starts with it is left
  // alone.
  return RewriteItems(items, [&](const std::string& content, std::string& replaced) {
    if (!SameTextFolded(std::string_view(content).substr(0, token.size()), token) ||
        !AtItemBoundary(content, token.size(), false)) {
      return false;
    }
    replaced = folder + content.substr(token.size());
    return true;
  });
}

void ParseItemsText(const std::string& items, bool upperCase, const std::string& relativeToLeft,
                    const std::string& relativeToRight, std::vector<tBaseFolderItem>& left,
                    std::vector<tBaseFolderItem>& right, bool& allSelected) {
  left.clear();
  right.clear();
  // "*" selects everything and leaves both lists empty; without a '/' the whole text is the left
  // side and the right list stays empty.
  allSelected = items == "*";
  if (allSelected) return;
  const size_t slash = items.find(kSideSeparator);
  const std::string_view text = items;
  left = ParseSide(text.substr(0, slash), upperCase, relativeToLeft, relativeToRight);
  if (slash != std::string::npos) {
    right = ParseSide(text.substr(slash + 1), upperCase, relativeToLeft, relativeToRight);
  }
}

ConvertedItems ConvertOlderBaseFolderItems(const tSyncProfileBase& profile) {
  const std::vector<OlderGroup> groups = OlderGroups(profile.BaseFolderItems);
  // The same groups are resolved against each side's own base on disk, so the two sides may come
  // out different.
  return {ConvertSide(groups, profile.LeftPath, profile.IncludeSubfolders),
          ConvertSide(groups, profile.RightPath, profile.IncludeSubfolders)};
}

std::string ConvertOlderBaseFolderItemsText(const tSyncProfileBase& profile) {
  ConvertedItems converted = ConvertOlderBaseFolderItems(profile);
  return ComposeBaseFolderItems(converted.left, converted.right);
}

void tSyncProfileBase::ParseBaseFolderItems(bool upperCase) {
  std::string items = BaseFolderItems;
  // The older form is converted first, as the item dialog does when it opens.
  if (!items.empty() && items[0] == ':' && SelectBaseFolderItems) {
    // Only a profile that selects base folder items has older text converted, and only this local
    // copy changes; BaseFolderItems keeps its text.
    items = ConvertOlderBaseFolderItemsText(*this);
  }
  const bool relative = UseRelativeItemPaths();
  // Without relative item paths both bases are empty, so RelativeItemPath keeps each path
  // absolute.
  ParseItemsText(items, upperCase, relative ? LeftPath : "", relative ? RightPath : "", LeftItems,
                 RightItems, AllItemsSelected);
}

}  // namespace zezivov
