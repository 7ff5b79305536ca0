#include "engine/scan/FileList.h"

#include <algorithm>
#include <string_view>

#include "base/Text.h"
#include "engine/scan/SortList.h"

namespace zezivov {

namespace {

// The elements of an entry's path as one stream: each folder of SubPath as a separator and its
// bytes, then a separator, a file mark for a file, and the name. Separators sort below the file
// mark, and the mark below any byte of a name, so a folder comes before its contents, a
// folder's files before its subfolders, and "a" with its contents before "ab".
constexpr int kEnd = 0;
constexpr int kSeparator = 1;
constexpr int kFileMark = 2;
constexpr int kByteBase = 3;

class PathStream {
 public:
  PathStream(std::string_view subPath, bool isFile, std::string_view name, size_t start)
      : subPath_(subPath), isFile_(isFile), name_(name), position_(start) {}

  int Next() {
    const size_t n = subPath_.size();
    if (position_ < n) {
      const unsigned char c = static_cast<unsigned char>(subPath_[position_++]);
      return c == '/' ? kSeparator : kByteBase + c;
    }
    size_t rest = position_++ - n;
    if (rest == 0) return kSeparator;
    --rest;
    if (isFile_) {
      if (rest == 0) return kFileMark;
      --rest;
    }
    return rest < name_.size() ? kByteBase + static_cast<unsigned char>(name_[rest]) : kEnd;
  }

 private:
  std::string_view subPath_;
  bool isFile_;
  std::string_view name_;
  size_t position_;
};

int Sign(int value) { return (value > 0) - (value < 0); }

// One pass over the two paths given as sub path and name.
int ComparePaths(std::string_view subA, bool fileA, std::string_view nameA, std::string_view subB,
                 bool fileB, std::string_view nameB) {
  if (subA == subB) {
    // The frequent case of one folder: files first, then by name.
    if (fileA != fileB) return fileA ? -1 : 1;
    return Sign(nameA.compare(nameB));
  }
  const size_t common =
      std::mismatch(subA.begin(), subA.begin() + std::min(subA.size(), subB.size()), subB.begin())
          .first -
      subA.begin();
  PathStream a(subA, fileA, nameA, common);
  PathStream b(subB, fileB, nameB, common);
  for (;;) {
    const int x = a.Next();
    const int y = b.Next();
    if (x != y) return x < y ? -1 : 1;
    if (x == kEnd) return 0;
  }
}

}  // namespace

SortCounters& SortStatistics() {
  static SortCounters counters;
  return counters;
}

void FoldItemName(FoundItem& item) {
  std::string folded = FoldCase(item.Name);
  if (folded != item.Name) {
    item.Folded = std::move(folded);
  } else {
    item.Folded.clear();
  }
}

TFileListEntry* tFileList::Add(TFileListEntry&& entry) {
  if (stored_ == blocks_.size() * kBlockEntries) {
    blocks_.push_back(std::make_unique<TFileListEntry[]>(kBlockEntries));
  }
  TFileListEntry* place = &blocks_[stored_ / kBlockEntries][stored_ % kBlockEntries];
  ++stored_;
  *place = std::move(entry);
  order_.push_back(place);
  return place;
}

void tFileList::Clear() {
  order_.clear();
  blocks_.clear();
  stored_ = 0;
}

int CompareEntries(const TFileListEntry* a, const TFileListEntry* b, bool caseSensitive) {
  const bool fileA = !a->LeftIsFolder;
  const bool fileB = !b->LeftIsFolder;
  if (a->SharedPlaceOf().SameAs(b->SharedPlaceOf()) && a->SharedPlaceOf()) {
    // One folder, as most comparisons of a sort are: no path to walk.
    if (fileA != fileB) return fileA ? -1 : 1;
    return CompareNames(a->SortName(), a->Name, b->SortName(), b->Name, caseSensitive);
  }
  if (!caseSensitive) {
    const int folded = ComparePaths(*a->FoldedSubPath(), fileA, a->SortName(), *b->FoldedSubPath(),
                                    fileB, b->SortName());
    if (folded != 0) return folded;
  }
  return ComparePaths(*a->SubPath(), fileA, a->Name, *b->SubPath(), fileB, b->Name);
}

int CompareNames(std::string_view foldedA, std::string_view a, std::string_view foldedB,
                 std::string_view b, bool caseSensitive) {
  if (!caseSensitive) {
    const int folded = foldedA.compare(foldedB);
    if (folded != 0) return Sign(folded);
  }
  return Sign(a.compare(b));
}

int CompareFoundNames(const FoundItem& a, const FoundItem& b, bool caseSensitive) {
  return CompareNames(a.FoldedName(), a.Name, b.FoldedName(), b.Name, caseSensitive);
}

}  // namespace zezivov
