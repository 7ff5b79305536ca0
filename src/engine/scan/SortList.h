#pragma once
// The cancellable sort of every list of the engine: an introsort (quicksort on the middle
// element, heapsort where the partitions stay lopsided), recursing into the smaller part only,
// so its depth stays within 2 log2 n whatever the comparison does. Every 1000 comparisons of the
// program the message queue runs and a set cancel flag ends the sort at once, leaving the list
// partly sorted but holding every item.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/MessagePump.h"

namespace zezivov {

// The program's comparison counter and, for the last sort, its deepest recursion.
struct SortCounters {
  std::uint64_t comparisons = 0;
  int maxDepth = 0;
};
SortCounters& SortStatistics();

using SortCancelTest = std::function<bool()>;

namespace sort_detail {

inline int DepthLimit(size_t n) {
  int log2 = 0;
  while (n > 1) {
    n >>= 1;
    ++log2;
  }
  return 2 * log2;
}

template <class T, class Compare>
class Sorter {
 public:
  using Index = std::ptrdiff_t;

  Sorter(std::vector<T>& list, Compare& compare, const SortCancelTest& canceled)
      : list_(list), compare_(compare), canceled_(canceled) {}

  bool Run() {
    SortStatistics().maxDepth = 0;
    if (list_.size() < 2) return true;
    return Sort(0, static_cast<Index>(list_.size()) - 1, DepthLimit(list_.size()), 1);
  }

 private:
  // Counts one comparison and makes it; false when the sort must stop (a cancel seen at a
  // thousand mark of the counter).
  bool Compare3(Index a, Index b, int& result) {
    SortCounters& counters = SortStatistics();
    if (++counters.comparisons % 1000 == 0) {
      platform::PumpMessages();
      if (canceled_ && canceled_()) return false;
    }
    result = compare_(list_[static_cast<size_t>(a)], list_[static_cast<size_t>(b)]);
    return true;
  }

  void Swap(Index a, Index b) {
    std::swap(list_[static_cast<size_t>(a)], list_[static_cast<size_t>(b)]);
  }

  // [lo, hi] both included.
  bool Sort(Index lo, Index hi, int depthLeft, int depth) {
    while (lo < hi) {
      if (depth > SortStatistics().maxDepth) SortStatistics().maxDepth = depth;
      if (depthLeft == 0) return HeapSort(lo, hi);
      --depthLeft;
      Index i = lo;
      Index j = hi;
      if (!Partition(lo, hi, i, j)) return false;
      // Now [lo, j] <= pivot <= [i, hi]: recurse into the smaller part, loop on the larger.
      if (j - lo < hi - i) {
        if (lo < j && !Sort(lo, j, depthLeft, depth + 1)) return false;
        lo = i;
      } else {
        if (i < hi && !Sort(i, hi, depthLeft, depth + 1)) return false;
        hi = j;
      }
    }
    return true;
  }

  // Hoare's partition around the middle item, whose position is followed through the swaps;
  // the bounds guard against a comparison that is not consistent.
  bool Partition(Index lo, Index hi, Index& i, Index& j) {
    Index pivot = lo + (hi - lo) / 2;
    int result = 0;
    do {
      for (;;) {
        if (!Compare3(i, pivot, result)) return false;
        if (result >= 0 || i >= hi) break;
        ++i;
      }
      for (;;) {
        if (!Compare3(j, pivot, result)) return false;
        if (result <= 0 || j <= lo) break;
        --j;
      }
      if (i <= j) {
        if (i != j) {
          Swap(i, j);
          if (pivot == i) {
            pivot = j;
          } else if (pivot == j) {
            pivot = i;
          }
        }
        ++i;
        --j;
      }
    } while (i <= j);
    return true;
  }

  bool HeapSort(Index lo, Index hi) {
    const Index n = hi - lo + 1;
    for (Index start = n / 2 - 1; start >= 0; --start) {
      if (!SiftDown(lo, start, n)) return false;
    }
    for (Index end = n - 1; end > 0; --end) {
      Swap(lo, lo + end);
      if (!SiftDown(lo, 0, end)) return false;
    }
    return true;
  }

  bool SiftDown(Index lo, Index root, Index n) {
    int result = 0;
    for (;;) {
      Index child = 2 * root + 1;
      if (child >= n) return true;
      if (child + 1 < n) {
        if (!Compare3(lo + child, lo + child + 1, result)) return false;
        if (result < 0) ++child;
      }
      if (!Compare3(lo + root, lo + child, result)) return false;
      if (result >= 0) return true;
      Swap(lo + root, lo + child);
      root = child;
    }
  }

  std::vector<T>& list_;
  Compare& compare_;
  const SortCancelTest& canceled_;
};

}  // namespace sort_detail

// Sorts list by compare (negative, 0, positive); false when it was canceled.
template <class T, class Compare>
bool SortList(std::vector<T>& list, Compare compare, const SortCancelTest& canceled) {
  return sort_detail::Sorter<T, Compare>(list, compare, canceled).Run();
}

}  // namespace zezivov
