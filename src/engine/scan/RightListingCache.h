#pragma once
// The right-side folder listings that automatic runs of a profile keep for the next automatic
// run, so that a slow backup medium is read once per program run. Kept by the profile's owner
// for the program's lifetime; keyed by profile name and folder path, so that profiles
// "a" and "a/b" never share a listing. The first listing stored under a key stays.
#include <string>
#include <unordered_map>

#include "engine/scan/FoundItem.h"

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
  size_t size() const { return size_; }

 private:
  // Profile, then folder: a lookup compares the caller's strings and builds no key.
  using Folders = std::unordered_map<std::string, CachedListing>;
  std::unordered_map<std::string, Folders> map_;
  size_t size_ = 0;
};

}  // namespace zezivov
