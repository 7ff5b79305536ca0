// "Delete Now" and "Rename Now" of the review window: files deleted or renamed at once, the rows
// keeping what is left of their entries.
#include "base/Path.h"
#include "base/Text.h"
#include "base/Version.h"
#include "engine/decide/ReviewEditing.h"
#include "engine/QuestionRoutines.h"
#include "engine/SyncProfileRun.h"
#include "platform/FileSystem.h"

namespace zezivov {

namespace {

// The longest name the rename prompt accepts.
constexpr size_t kMaxNewNameLength = 255;

struct Sides {
  bool left = false;
  bool right = false;
  bool Any() const { return left || right; }
};

// The requested sides on which the row has a file (a folder facing a file is never acted on).
Sides SidesToActOn(const TFileListEntry& e, ReviewSides requested) {
  // kLeft leaves out the right side and kRight the left; kBoth keeps each side that has a file.
  if (e.LeftIsFolder) return {};
  Sides sides;
  sides.left = requested != ReviewSides::kRight && e.LeftExists && !e.LeftIsFolder;
  sides.right = requested != ReviewSides::kLeft && e.RightExists && !e.RightIsFolder;
  return sides;
}

std::string CountMessage(int count, const char* one, const char* several) {
  // A count of 1 gets the singular sentence, otherwise the number goes in front: 3 gives "3 files
  // have been deleted."
  return count == 1 ? std::string(one) : std::to_string(count) + several;
}

bool NamePossible(const std::string& name) {
  // Refuses names that are empty, "." or "..", or that hold '/' or a NUL, since none of these
  // names a single file in the same folder.
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::string ReviewEditor::SideText(bool left, bool right) const {
  // Callers pass at least one true side, so the case of two false sides is never reached.
  if (left && right) return "both sides";
  return left ? "the left side" : "the right side";
}

std::string ReviewEditor::PathOnSide(const TFileListEntry& e, bool left,
                                     const std::string& name) const {
  const std::string& base = left ? e.LeftBase().str() : e.RightBase().str();
  // The name is passed apart from the entry, so the same join gives both the old and the new path
  // of a rename.
  return CleanPath(base + kPathDelim + e.SubPath().str() + kPathDelim + name);
}

void ReviewEditor::GoneOnSide(std::int32_t row, bool left, const char* mark) {
  // The side is taken off the entry and both modes set to cmNot, so the row does nothing in the
  // run and the move pairing through PartnerPath is dropped; ChangeRow keeps the counters right.
  ChangeRow(row, [left](TFileListEntry& e) {
    (left ? e.LeftExists : e.RightExists) = false;
    e.PartnerPath = SharedText();
    e.CopyMode = cmNot;
    e.DefaultMode = cmNot;
  });
  // The mark is filed by entry index, which stays the same when KeepRows moves the row to another
  // slot.
  SideMarks& marks = marks_[profile_.RowMap[static_cast<size_t>(row)]];
  (left ? marks.left : marks.right) = mark;
}

int ReviewEditor::DeleteNow(std::int32_t first, std::int32_t last, ReviewSides requested) {
  if (!ValidSelection(first, last)) return 0;
  int deleted = 0;
  bool all = false;
  for (std::int32_t row = first; row <= last; ++row) {
    TFileListEntry& e = EntryOfRow(row);
    const Sides sides = SidesToActOn(e, requested);
    if (!sides.Any()) continue;
    // Once "delete all" is chosen nothing more is asked; 0 ends the loop, 2 skips this row, and 1
    // deletes only this one.
    if (!all) {
      const int answer = ChooseOption(
          "Do you want to delete " + e.Name + " from " + SideText(sides.left, sides.right) + "?",
          {"Yes, delete NOW.", "No, skip.", "Yes, delete all selected files."}, 2);
      if (answer == 0) break;
      if (answer == 2) continue;
      all = answer == 3;
    }
    for (const bool left : {true, false}) {
      if (!(left ? sides.left : sides.right)) continue;
      std::int32_t count = 0, renamed = 0, folders = 0;
      // The file is deleted or recycled as RecycleDeleted says; the counts returned through the
      // last three arguments are not used here.
      const std::int32_t code =
          profile_.DeleteOrRecycle(PathOnSide(e, left, e.Name), left ? e.LeftBase().str() : e.RightBase().str(),
                                   profile_.RecycleDeleted, false, false, count, renamed, folders);
      // A side that fails keeps its place in the entry and gets no mark.
      if (code != 0) continue;
      // Each side counts as one file, so a file deleted on both sides counts as two.
      ++deleted;
      GoneOnSide(row, left, kDeletedMark);
    }
  }
  ShowMessage(CountMessage(deleted, "One file has been deleted.", " files have been deleted."),
              kProgramTitle, MessageIcon::kInformation);
  return deleted;
}

bool ReviewEditor::NameTakenInList(const TFileListEntry& e, const std::string& name) const {
  const bool exact = profile_.CaseSensitiveNames;
  for (const TFileListEntry* other : profile_.FileList) {
    // Only entries in the same folder count, and entries with no file left on either side are
    // passed over, so a name freed by a delete can be taken.
    if (other == &e || other->SubPath().str() != e.SubPath().str()) continue;
    if (!other->LeftExists && !other->RightExists) continue;
    // Names compare exactly or case-folded as CaseSensitiveNames says.
    if (exact ? other->Name == name : SameTextFolded(other->Name, name)) return true;
  }
  return false;
}

// Why name cannot be given to the entry's files, or "".
std::string ReviewEditor::RenameRefusal(const TFileListEntry& e, const std::string& name) const {
  if (!NamePossible(name)) return "This name is not possible: " + name;
  platform::ItemInfo info;
  // The name must be free on both sides, even when only one side is being renamed.
  const bool onDisk = platform::GetItemInfo(PathOnSide(e, true, name), info) == 0 ||
                      platform::GetItemInfo(PathOnSide(e, false, name), info) == 0;
  if (onDisk || NameTakenInList(e, name)) return "A file with this name exists already: " + name;
  return "";
}

void ReviewEditor::RenameRow(std::int32_t row, bool left, bool right, const std::string& name,
                             int& done) {
  TFileListEntry& e = EntryOfRow(row);
  bool renamed[2] = {false, false};
  for (const bool onLeft : {true, false}) {
    if (!(onLeft ? left : right)) continue;
    // kNoReplace keeps the rename from overwriting a file that already has the new name.
    const platform::ErrorCode code = platform::MoveItem(PathOnSide(e, onLeft, e.Name),
                                              PathOnSide(e, onLeft, name),
                                              platform::MoveMode::kNoReplace);
    if (code != 0) continue;
    renamed[onLeft ? 0 : 1] = true;
    ++done;
  }
  if (!renamed[0] && !renamed[1]) return;
  // The entry takes the new name only when every file it has was renamed; otherwise the renamed
  // side is gone from it, so the run never pairs an old name with a new one.
  const bool all = (renamed[0] || !e.LeftExists) && (renamed[1] || !e.RightExists);
  // Example: a file on both sides renamed on the left only gives all false, so the left side is
  // marked renamed and taken off the entry; a file on the left only, renamed there, gives all
  // true.
  if (all) {
    ChangeRow(row, [&name](TFileListEntry& entry) {
      entry.Name = name;
      const std::string folded = FoldCase(name);
      entry.FoldedName = folded == name ? std::string() : folded;
    });
    return;
  }
  if (renamed[0]) GoneOnSide(row, true, kRenamedMark);
  if (renamed[1]) GoneOnSide(row, false, kRenamedMark);
}

int ReviewEditor::RenameNow(std::int32_t first, std::int32_t last, ReviewSides requested) {
  if (!ValidSelection(first, last)) return 0;
  int renamed = 0;
  for (std::int32_t row = first; row <= last; ++row) {
    const TFileListEntry& e = EntryOfRow(row);
    const Sides sides = SidesToActOn(e, requested);
    if (!sides.Any()) continue;
    const InputAnswer answer =
        AskInput("Enter new name for " + e.Name + " on " + SideText(sides.left, sides.right),
                 kMaxNewNameLength, e.Name);
    // Canceling the prompt ends the whole pass, an unchanged name skips the row, and a refused
    // name is reported before the next row is asked.
    if (answer.canceled) break;
    if (answer.text == e.Name) continue;
    const std::string refusal = RenameRefusal(e, answer.text);
    if (!refusal.empty()) {
      ShowWarning(refusal);
      continue;
    }
    RenameRow(row, sides.left, sides.right, answer.text, renamed);
  }
  // renamed counts sides, as the deletion count does, so a file renamed on both sides counts as
  // two.
  ShowMessage(CountMessage(renamed, "One file has been renamed.", " files have been renamed."),
              kProgramTitle, MessageIcon::kInformation);
  return renamed;
}

}  // namespace zezivov
