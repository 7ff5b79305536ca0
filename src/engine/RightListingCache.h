#pragma once
// The right-side folder listings that automatic runs of a profile keep for the next automatic
// run, so that a slow backup medium is read once per program run. Kept by the profile's owner
// for the program's lifetime; keyed by the pair (profile name, folder path), so that profiles
// "a" and "a/b" never share a listing. The first listing stored under a key stays.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/FoundItem.h"

namespace zezivov {

struct CachedListing {
  SharedListing listing;
  bool incomplete = false;
};

class RightListingCache {
 public:
  // The listing of folder kept for profile, or nullptr.
  const CachedListing* Find(const std::string& profile, const std::string& folder) const;
  // Keeps listing unless one is kept under the same key already.
  void Add(const std::string& profile, const std::string& folder, SharedListing listing,
           bool incomplete);
  // Forgets every listing of profile (after a run of it wrote to the right side).
  void DropProfile(const std::string& profile);
  void Clear();
  size_t size() const { return map_.size(); }

 private:
  struct Key {
    std::string profile;
    std::string folder;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      const size_t a = std::hash<std::string>{}(key.profile);
      return a ^ (std::hash<std::string>{}(key.folder) + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    }
  };
  std::unordered_map<Key, CachedListing, KeyHash> map_;
};

}  // namespace zezivov
