/*
 * Finds move partners: files that exist on one side only are grouped into buckets by base pair,
 * side, name and size. TakePartner looks in the bucket for the opposite side and returns the first
 * free candidate, in list order, whose time matches. It then removes both entries, so neither can
 * pair again. The constructor builds the buckets once over the list. Large buckets build a
 * time-sorted order with a min tree on their first search. The index keeps a reference to the list
 * and pointers to its entries, so the list must outlive it.
 */
#include "engine/decide/MovePartnerIndex.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/decide/TimeComparison.h"

namespace zezivov {

namespace {

// kTaken is larger than any slot, so it is both the neutral value of the min tree and the mark of
// a taken leaf; callers get kNone for no match.
constexpr std::int32_t kNone = -1;
constexpr std::int32_t kTaken = std::numeric_limits<std::int32_t>::max();
// Up to this many candidates a bucket is searched one by one; above it through its time order.
constexpr size_t kLinearSearchLimit = 32;

bool OnLeftOnly(const TFileListEntry& e) { return e.LeftExists && !e.RightExists; }
bool OnRightOnly(const TFileListEntry& e) { return e.RightExists && !e.LeftExists; }

// The time and size of the side the entry exists on, which for a one-sided entry is its only copy.
platform::FileTime TimeOf(const TFileListEntry& e) { return e.LeftExists ? e.LeftTime : e.RightTime; }
std::int64_t SizeOf(const TFileListEntry& e) { return e.LeftExists ? e.LeftSize : e.RightSize; }

struct TimeWindow {
  platform::FileTime first;
  platform::FileTime last;
};

constexpr std::uint64_t kMaxTime = std::numeric_limits<std::uint64_t>::max();
// Saturating arithmetic: Minus stops at 0 and Plus at kMaxTime, so windows near either end of the
// range are clipped instead of wrapping.
std::uint64_t Minus(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }
std::uint64_t Plus(std::uint64_t a, std::uint64_t b) { return kMaxTime - a < b ? kMaxTime : a + b; }

// The times whose distance from center lies in [distance - width, distance + width], later
// (forward) or earlier than center; false when none exists.
bool Window(platform::FileTime center, bool forward, std::uint64_t distance, std::uint64_t width,
            TimeWindow& window) {
  if (forward) {
    // Assumes distance >= width. Example: center 100, distance 50, width 10 gives [140, 160].
    if (kMaxTime - center < distance - width) return false;
    window = {Plus(center, distance - width), Plus(center, distance + width)};
    return true;
  }
  // The latest backward time, center + width - distance, must not fall below zero. Example: center
  // 100 gives [40, 60]; center 30 gives false, since 40 < 50.
  if (Plus(center, width) < distance) return false;
  window = {Minus(center, distance + width), Plus(center, width) - distance};
  return true;
}

}  // namespace

bool MayPairAsMove(const TFileListEntry& e) {
  // Excluding cmMove also keeps an entry paired earlier from pairing again.
  if (e.LeftIsFolder || e.RightIsFolder || e.IsVersionCopy) return false;
  if (e.CopyMode == cmMove || e.CopyMode == cmNot) return false;
  return OnLeftOnly(e) || OnRightOnly(e);
}

// The candidates of one key in list order, with their times. Small buckets are searched in
// order; a large one keeps its candidates sorted by time beside a tree of the smallest unpaired
// list position over ranges of that order, so that the first candidate within a time window is
// found in logarithmic time.
class MovePartnerIndex::Bucket {
 public:
  void Add(std::int32_t index, platform::FileTime time) {
    // Candidates arrive in ascending list index, so slot order is list order, and the smallest
    // free slot is the first candidate in the list.
    members_.push_back(index);
    times_.push_back(time);
    taken_.push_back(false);
  }
  size_t size() const { return members_.size(); }
  std::int32_t Member(std::int32_t slot) const { return members_[static_cast<size_t>(slot)]; }

  void Take(std::int32_t slot) {
    taken_[static_cast<size_t>(slot)] = true;
    // Before the tree exists only taken_ changes; BuildTimeOrder later copies taken_ into the
    // leaves, so earlier takes are kept.
    if (!tree_.empty()) SetLeaf(rankOf_[static_cast<size_t>(slot)], kTaken);
  }

  // The slot of the first unpaired candidate whose time matches time, or kNone.
  std::int32_t First(platform::FileTime time, bool ignore2Secs, bool ignore1Hour) {
    if (members_.size() <= kLinearSearchLimit) return FirstInOrder(time, ignore2Secs, ignore1Hour);
    // The tree is built lazily, so a large bucket that is never searched costs nothing extra.
    if (tree_.empty()) BuildTimeOrder();
    std::int32_t best = kTaken;
    // Each window yields its smallest free slot, and the minimum over all windows is the first
    // match in list order; overlapping windows do no harm.
    auto consider = [&](const TimeWindow& w) { best = std::min(best, FirstIn(w)); };
    consider(ignore2Secs ? TimeWindow{Minus(time, kTwoSeconds), Plus(time, kTwoSeconds)}
                         : TimeWindow{time, time});
    if (ignore1Hour) {
      // With ignore1Hour, times about one hour earlier or later also qualify, each within a
      // half-width given by HourToleranceUnits.
      const std::uint64_t width = HourToleranceUnits(ignore2Secs);
      TimeWindow w;
      if (Window(time, true, kOneHour, width, w)) consider(w);
      if (Window(time, false, kOneHour, width, w)) consider(w);
    }
    return best == kTaken ? kNone : best;
  }

 private:
  std::int32_t FirstInOrder(platform::FileTime time, bool ignore2Secs, bool ignore1Hour) {
    while (firstFree_ < taken_.size() && taken_[firstFree_]) ++firstFree_;
    for (size_t slot = firstFree_; slot < members_.size(); ++slot) {
      if (!taken_[slot] && MoveTimesMatch(times_[slot], time, ignore2Secs, ignore1Hour)) {
        return static_cast<std::int32_t>(slot);
      }
    }
    return kNone;
  }

  void BuildTimeOrder() {
    const size_t n = members_.size();
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0);
    // The stable sort keeps equal times in slot order.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::int32_t a, std::int32_t b) {
                       return times_[static_cast<size_t>(a)] < times_[static_cast<size_t>(b)];
                     });
    sortedTimes_.resize(n);
    rankOf_.resize(n);
    for (size_t rank = 0; rank < n; ++rank) {
      const auto slot = static_cast<size_t>(order_[rank]);
      sortedTimes_[rank] = times_[slot];
      rankOf_[slot] = static_cast<std::int32_t>(rank);
    }
    // Iterative segment tree: the leaf at n + rank holds the free slot or kTaken, node i holds the
    // minimum of 2i and 2i+1, and node 0 is unused. It works for any n, not only powers of two.
    tree_.assign(2 * n, kTaken);
    for (size_t rank = 0; rank < n; ++rank) {
      tree_[n + rank] = taken_[static_cast<size_t>(order_[rank])] ? kTaken : order_[rank];
    }
    for (size_t i = n - 1; i > 0; --i) tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
  }

  void SetLeaf(std::int32_t rank, std::int32_t value) {
    size_t i = members_.size() + static_cast<size_t>(rank);
    tree_[i] = value;
    // Recomputes every ancestor up to the root at index 1.
    for (i /= 2; i > 0; i /= 2) tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
  }

  // The smallest unpaired slot among the candidates with a time in w.
  std::int32_t FirstIn(const TimeWindow& w) const {
    // lo is the first rank with time >= w.first and hi the first with time > w.last, so ranks [lo,
    // hi) lie in the window. Example: sorted times 5, 7, 7, 9 with window [7, 8] give lo 1 and hi
    // 3.
    const auto lo = static_cast<size_t>(
        std::lower_bound(sortedTimes_.begin(), sortedTimes_.end(), w.first) - sortedTimes_.begin());
    const auto hi = static_cast<size_t>(
        std::upper_bound(sortedTimes_.begin(), sortedTimes_.end(), w.last) - sortedTimes_.begin());
    std::int32_t best = kTaken;
    const size_t n = members_.size();
    // Bottom-up range minimum over the half-open leaf range; it yields kTaken when the range is
    // empty or fully taken.
    for (size_t l = lo + n, r = hi + n; l < r; l /= 2, r /= 2) {
      if (l & 1) best = std::min(best, tree_[l++]);
      if (r & 1) best = std::min(best, tree_[--r]);
    }
    return best;
  }

  std::vector<std::int32_t> members_;  // list indexes, ascending
  std::vector<platform::FileTime> times_;
  std::vector<bool> taken_;
  size_t firstFree_ = 0;
  // order_ maps rank to slot and rankOf_ maps slot to rank. These, sortedTimes_ and tree_ stay
  // empty until BuildTimeOrder runs.
  std::vector<std::int32_t> order_;  // slots by time
  std::vector<platform::FileTime> sortedTimes_;
  std::vector<std::int32_t> rankOf_;
  std::vector<std::int32_t> tree_;
};

size_t MovePartnerIndex::KeyHash::operator()(const Key& key) const {
  size_t h = std::hash<std::string_view>()(key.name);
  // Hash-combine of the key fields; basePair * 2 + onLeft folds the side into the base-pair
  // number.
  h ^= std::hash<std::int64_t>()(key.size) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h ^= static_cast<size_t>(key.basePair) * 2 + (key.onLeft ? 1 : 0) + (h << 6) + (h >> 2);
  return h;
}

MovePartnerIndex::MovePartnerIndex(const tFileList& list, bool ignore2Secs, bool ignore1Hour)
    : list_(list), ignore2Secs_(ignore2Secs), ignore1Hour_(ignore1Hour) {
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    const TFileListEntry& e = *list[i];
    if (!MayPairAsMove(e)) continue;
    // The key records the candidate's own side, so a left-only entry lands in a left bucket, where
    // right-only searchers find it.
    const Key key = KeyOf(e, OnLeftOnly(e));
    // A new key gets the next bucket number, which matches the index of the Bucket appended just
    // below.
    auto [found, added] = bucketOf_.try_emplace(key, static_cast<std::int32_t>(buckets_.size()));
    if (added) buckets_.emplace_back();
    Bucket& bucket = buckets_[static_cast<size_t>(found->second)];
    // candidates_ grows in ascending list index, which Remove's binary search relies on; slot is
    // the position within the bucket.
    candidates_.push_back({static_cast<std::int32_t>(i), found->second,
                           static_cast<std::int32_t>(bucket.size())});
    bucket.Add(static_cast<std::int32_t>(i), TimeOf(e));
  }
}

MovePartnerIndex::~MovePartnerIndex() = default;

std::int32_t MovePartnerIndex::BasePairOf(const TFileListEntry& e) {
  // Entries share their base texts, so the last pair seen nearly always answers at once.
  if (!basePairs_.empty()) {
    // The fast path compares only with the most recently added pair, using SameAs. Otherwise a
    // linear scan with == finds an existing pair, or the new pair is appended.
    const TFileListEntry& last = *basePairs_.back();
    if (last.LeftBase().SameAs(e.LeftBase()) && last.RightBase().SameAs(e.RightBase())) {
      return static_cast<std::int32_t>(basePairs_.size()) - 1;
    }
  }
  for (size_t i = 0; i < basePairs_.size(); ++i) {
    if (basePairs_[i]->LeftBase() == e.LeftBase() && basePairs_[i]->RightBase() == e.RightBase()) {
      return static_cast<std::int32_t>(i);
    }
  }
  basePairs_.push_back(&e);
  return static_cast<std::int32_t>(basePairs_.size()) - 1;
}

MovePartnerIndex::Key MovePartnerIndex::KeyOf(const TFileListEntry& e, bool candidateOnLeft) {
  return Key{BasePairOf(e), candidateOnLeft, e.Name, SizeOf(e)};
}

void MovePartnerIndex::Remove(std::int32_t index) {
  const auto found = std::lower_bound(
      candidates_.begin(), candidates_.end(), index,
      [](const Candidate& candidate, std::int32_t wanted) { return candidate.index < wanted; });
  // Does nothing for an index that never was a candidate or was already removed; bucket kNone
  // marks removal.
  if (found == candidates_.end() || found->index != index || found->bucket == kNone) return;
  buckets_[static_cast<size_t>(found->bucket)].Take(found->slot);
  found->bucket = kNone;
}

std::int32_t MovePartnerIndex::TakePartner(std::int32_t index) {
  const TFileListEntry& e = *list_[static_cast<size_t>(index)];
  if (!MayPairAsMove(e)) return kNone;
  // The searcher looks in the bucket of the opposite side with the same base pair, name and size.
  auto found = bucketOf_.find(KeyOf(e, !OnLeftOnly(e)));
  if (found == bucketOf_.end()) return kNone;
  Bucket& bucket = buckets_[static_cast<size_t>(found->second)];
  const std::int32_t slot = bucket.First(TimeOf(e), ignore2Secs_, ignore1Hour_);
  if (slot == kNone) return kNone;
  const std::int32_t partner = bucket.Member(slot);
  // Both entries leave their buckets. Example: left-only 3 and right-only 8 with equal key and
  // time; TakePartner(3) returns 8, and later searchers find neither.
  Remove(partner);
  Remove(index);
  return partner;
}

size_t MovePartnerIndex::LargestBucket() const {
  size_t largest = 0;
  // Yields 0 when no entry could pair.
  for (const Bucket& bucket : buckets_) largest = std::max(largest, bucket.size());
  return largest;
}

}  // namespace zezivov
