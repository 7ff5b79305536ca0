#pragma once
// The profile's list of entries and its sort order. The order puts every folder directly
// before its contents, the files of a folder before its subfolders, and both in name order:
// paths are compared segment by segment, first with letters folded (a-z, ä ö ü), then by bytes
// to break a tie; on a case-sensitive side (the profile's CaseSensitiveNames), by bytes only. A name may hold any byte but "/"
// and NUL, bytes 1 and 2 included, and still sorts in its place.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scan/FileListEntry.h"
#include "engine/scan/FoundItem.h"

namespace zezivov {

// The entries of one profile in list order. Entries keep their address for as long as the list
// holds them, so indexes and pointers to them stay valid while the list grows.
class tFileList {
 public:
  tFileList() = default;
  tFileList(const tFileList&) = delete;
  tFileList& operator=(const tFileList&) = delete;

  size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  TFileListEntry* operator[](size_t index) const { return order_[index]; }
  std::vector<TFileListEntry*>::const_iterator begin() const { return order_.begin(); }
  std::vector<TFileListEntry*>::const_iterator end() const { return order_.end(); }

  // Appends entry and returns its place in the list.
  TFileListEntry* Add(TFileListEntry&& entry);
  // Frees every entry.
  void Clear();
  // The list order, for sorting.
  std::vector<TFileListEntry*>& Order() { return order_; }

 private:
  // Entries live in fixed blocks, so an entry keeps its address and costs no allocation of its
  // own.
  static constexpr size_t kBlockEntries = 4096;
  std::vector<std::unique_ptr<TFileListEntry[]>> blocks_;
  size_t stored_ = 0;
  std::vector<TFileListEntry*> order_;
};

// Negative, 0 or positive: the sort order of the file list.
int CompareEntries(const TFileListEntry* a, const TFileListEntry* b, bool caseSensitive);
// The order of the items of one folder listing by name.
int CompareFoundNames(const FoundItem& a, const FoundItem& b, bool caseSensitive);
// The merge's and the listing sort's comparison of two names (folded then bytes, or bytes).
int CompareNames(std::string_view foldedA, std::string_view a, std::string_view foldedB,
                 std::string_view b, bool caseSensitive);

// A comparison in one name order, for the sorts.
struct EntryOrder {
  bool caseSensitive = false;
  int operator()(const TFileListEntry* a, const TFileListEntry* b) const {
    return CompareEntries(a, b, caseSensitive);
  }
};
struct FoundNameOrder {
  bool caseSensitive = false;
  int operator()(const FoundItem& a, const FoundItem& b) const {
    return CompareFoundNames(a, b, caseSensitive);
  }
};

}  // namespace zezivov
