/*
 * Turns an entry into the seven cells of its review row. The date and size cells of each side come
 * from one helper that fills them by whether that side exists, is a folder or holds a file, and
 * the action cell comes from the entry's CopyMode.
 */
#include "engine/decide/ReviewCells.h"

#include "engine/EntryTexts.h"
#include "engine/decide/FileTimeTexts.h"

namespace zezivov {

namespace {

constexpr const char* kFileIndent = "    ";
constexpr const char* kFolderSizeText = "<DIR>";
constexpr const char* kPartnerMark = "->";

struct SideFacts {
  bool exists;
  bool isFolder;
  platform::FileTime time;
  std::int64_t size;
};

// A missing side leaves the size cell empty and puts the move partner's path, after "->", in the
// date cell when there is one; a folder side gets only "<DIR>" as its size.
void SideCells(const TFileListEntry& entry, const SideFacts& side, FileTimeTexts& times,
               std::string& date, std::string& size) {
  if (!side.exists) {
    if (!entry.PartnerPath.empty()) date = kPartnerMark + entry.PartnerPath.str();
  } else if (side.isFolder) {
    size = kFolderSizeText;
  } else {
    date = times.Text(side.time);
    size = SizeText(side.size);
  }
}

}  // namespace

std::string ActionText(TCopyMode mode) {
  switch (mode) {
    case cmLeftToRight: return "->";
    case cmRightToLeft: return "<-";
    case cmConflict: return "CONFLICT";
    case cmMove: return "MOVE";
    case cmDelete: return "DELETE";
    case cmCreateCopyRight: return "=>";
    case cmCreateCopyLeft: return "<=";
    case cmCreateBothCopies: return "<=>";
    case cmNot:
    case cmUndetermined:
    case cmUnsuccessful:
    case cmDeleteFromSource: break;
  }
  return "";
}

std::string FolderRowName(const TFileListEntry& folder) {
  const std::string& subPath = folder.SubPath().str();
  if (subPath.empty()) return folder.Name;
  std::string name;
  name.reserve(subPath.size() + folder.Name.size());
  // SubPath's first character, the separator before the first folder, is skipped: SubPath "/docs"
  // with name "2004" gives "docs/2004", and a folder directly below the base gives its name alone.
  name.append(subPath, 1, std::string::npos);
  name += '/';
  name += folder.Name;
  return name;
}

ReviewRowCells EntryCells(const TFileListEntry& entry, int fileNumber, FileTimeTexts& times) {
  ReviewRowCells row;
  std::string* cells = row.cells;
  // A row is a folder row when the left side is a folder; its number cell stays empty, while a
  // file row gets its number and a name indented by four spaces.
  if (entry.LeftIsFolder) {
    cells[1] = FolderRowName(entry);
  } else {
    cells[0] = std::to_string(fileNumber);
    cells[1] = kFileIndent + entry.Name;
  }
  SideCells(entry, {entry.LeftExists, entry.LeftIsFolder, entry.LeftTime, entry.LeftSize}, times,
            cells[2], cells[3]);
  cells[4] = ActionText(entry.CopyMode);
  SideCells(entry, {entry.RightExists, entry.RightIsFolder, entry.RightTime, entry.RightSize},
            times, cells[5], cells[6]);
  return row;
}

}  // namespace zezivov
