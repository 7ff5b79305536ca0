#include "engine/scan/ScanOrder.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Path.h"
#include "platform/MessagePump.h"

namespace zezivov {

namespace {

// The entries of one folder: a run of the scan's list with one sub path.
struct Block {
  size_t first = 0;
  size_t last = 0;  // one past
};

// The order the scan's structure gives, as the list index of each place: a folder's files, then
// each of its folders followed by that folder's own block, depth first. Empty when the list does
// not have that structure. Indexes, not pointers, so that a list of millions needs half the room.
std::vector<std::uint32_t> StructuralOrder(const std::vector<TFileListEntry*>& list) {
  if (list.size() > std::numeric_limits<std::uint32_t>::max()) return {};
  std::vector<Block> blocks;
  std::unordered_map<std::string_view, size_t> bySubPath;
  for (size_t i = 0; i < list.size();) {
    const std::string& subPath = *list[i]->SubPath();
    size_t j = i + 1;
    while (j < list.size() && *list[j]->SubPath() == subPath) ++j;
    if (!bySubPath.emplace(subPath, blocks.size()).second) return {};  // one folder, two runs
    blocks.push_back({i, j});
    i = j;
  }
  std::vector<std::uint32_t> out;
  out.reserve(list.size());
  // Each step: the rest of a block's folders still to emit, from index next.
  struct Step {
    size_t block;
    size_t next;
  };
  std::vector<Step> stack;
  std::vector<bool> emitted(blocks.size(), false);
  const auto open = [&](size_t b) {
    emitted[b] = true;
    for (size_t i = blocks[b].first; i < blocks[b].last; ++i) {
      if (!list[i]->LeftIsFolder) out.push_back(static_cast<std::uint32_t>(i));
    }
    stack.push_back({b, blocks[b].first});
  };
  const auto base = bySubPath.find(std::string_view());
  if (base == bySubPath.end()) return {};
  open(base->second);
  std::string child;
  while (!stack.empty()) {
    Step& step = stack.back();
    const Block& block = blocks[step.block];
    while (step.next < block.last && !list[step.next]->LeftIsFolder) ++step.next;
    if (step.next == block.last) {
      stack.pop_back();
      continue;
    }
    out.push_back(static_cast<std::uint32_t>(step.next));
    const TFileListEntry* folder = list[step.next++];
    child = *folder->SubPath();
    child += kPathDelim;
    child += folder->Name;
    const auto found = bySubPath.find(child);
    if (found != bySubPath.end()) {
      if (emitted[found->second]) return {};
      open(found->second);
    }
  }
  if (out.size() != list.size()) return {};  // a block no folder leads to
  return out;
}

// Puts list into order (the new place's old index) by following its cycles; order is used up.
void Permute(std::vector<TFileListEntry*>& list, std::vector<std::uint32_t>& order) {
  constexpr std::uint32_t kPlaced = std::numeric_limits<std::uint32_t>::max();
  for (size_t start = 0; start < list.size(); ++start) {
    if (order[start] == kPlaced) continue;
    TFileListEntry* const first = list[start];
    size_t place = start;
    for (;;) {
      const size_t source = order[place];
      order[place] = kPlaced;
      if (source == start) {
        list[place] = first;
        break;
      }
      list[place] = list[source];
      place = source;
    }
  }
}

}  // namespace

bool SortScannedList(std::vector<TFileListEntry*>& list, bool caseSensitive,
                     const SortCancelTest& canceled) {
  SortStatistics().maxDepth = 0;
  if (list.size() < 2) return true;
  std::vector<std::uint32_t> ordered = StructuralOrder(list);
  if (!ordered.empty()) {
    // Strictly ascending: the order the sort makes, since no two entries tie.
    SortCounters& counters = SortStatistics();
    bool holds = true;
    for (size_t i = 1; i < ordered.size() && holds; ++i) {
      if (++counters.comparisons % 1000 == 0) {
        platform::PumpMessages();
        if (canceled && canceled()) return false;
      }
      holds = CompareEntries(list[ordered[i - 1]], list[ordered[i]], caseSensitive) < 0;
    }
    if (holds) {
      Permute(list, ordered);
      return true;
    }
  }
  return SortList(list, EntryOrder{caseSensitive}, canceled);
}

}  // namespace zezivov
