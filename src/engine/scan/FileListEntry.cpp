/*
 * Out-of-line parts of the shared texts and places: empty values read as one static empty string
 * or place, and a move gives the entry a new place copied from its old one, leaving the shared old
 * place unchanged.
 */
#include "engine/scan/FileListEntry.h"

namespace zezivov {

SharedText::SharedText(std::string text) {
  if (!text.empty()) text_ = SharedValue<std::string>(std::move(text));
}

const std::string& SharedText::Empty() {
  static const std::string empty;
  return empty;
}

const EntryPlace& TFileListEntry::NoPlace() {
  static const EntryPlace none;
  return none;
}

void TFileListEntry::MoveToFolder(SharedText subPath, SharedText foldedSubPath) {
  EntryPlace place = Place();
  place.SubPath = std::move(subPath);
  place.FoldedSubPath = std::move(foldedSubPath);
  SetPlace(std::move(place));
}

}  // namespace zezivov
