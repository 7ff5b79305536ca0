#pragma once
// The partners of moved files, found through a hashed index instead of a search of the whole
// list: every candidate (a file on one side only that may still pair) is filed under its base
// folders, name and size, and each such bucket keeps its candidates in list order. Asking a
// bucket for the first unpaired candidate whose time matches gives exactly the partner that a
// search of the list in list order gives.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scan/FileListEntry.h"
#include "engine/scan/FileList.h"

namespace zezivov {

// Whether entry may take part in a move at all: a file on one side only, with an action that is
// neither a move already nor none, and no backup version.
bool MayPairAsMove(const TFileListEntry& entry);

class MovePartnerIndex {
 public:
  MovePartnerIndex(const tFileList& list, bool ignore2Secs, bool ignore1Hour);
  ~MovePartnerIndex();
  MovePartnerIndex(const MovePartnerIndex&) = delete;
  MovePartnerIndex& operator=(const MovePartnerIndex&) = delete;

  // The list index of the first candidate in list order that pairs with the entry at index
  // (on the other side, same base folders, name and size, matching time), or -1. The partner
  // found and the entry itself are taken out, so neither is found again.
  std::int32_t TakePartner(std::int32_t index);

  // The largest number of candidates filed under one key (for the benchmark's report).
  size_t LargestBucket() const;

 private:
  class Bucket;
  struct Key {
    std::int32_t basePair;
    bool onLeft;  // the candidates exist on the left only
    std::string_view name;
    std::int64_t size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  std::int32_t BasePairOf(const TFileListEntry& entry);
  Key KeyOf(const TFileListEntry& entry, bool candidateOnLeft);
  void Remove(std::int32_t index);

  const tFileList& list_;
  bool ignore2Secs_;
  bool ignore1Hour_;
  std::vector<const TFileListEntry*> basePairs_;  // one entry per distinct pair of base folders
  std::unordered_map<Key, std::int32_t, KeyHash> bucketOf_;
  std::vector<Bucket> buckets_;
  // The candidates in list order with their bucket and place in it (bucket -1: taken). Only
  // one-sided files are candidates, usually few of a large list, so nothing is kept per entry.
  struct Candidate {
    std::int32_t index;
    std::int32_t bucket;
    std::int32_t slot;
  };
  std::vector<Candidate> candidates_;
};

}  // namespace zezivov
