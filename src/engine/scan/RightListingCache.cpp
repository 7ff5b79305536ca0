/*
 * Stores shared listings in two levels, first by profile and then by folder, and keeps a running
 * count of stored listings. Find returns a pointer into the map, which stays valid until
 * DropProfile or Clear erases that entry.
 */
#include "engine/scan/RightListingCache.h"

namespace zezivov {

const CachedListing* RightListingCache::Find(const std::string& profile,
                                             const std::string& folder) const {
  const auto kept = map_.find(profile);
  if (kept == map_.end()) return nullptr;
  const auto found = kept->second.find(folder);
  return found == kept->second.end() ? nullptr : &found->second;
}

void RightListingCache::Add(const std::string& profile, const std::string& folder,
                            SharedListing listing, bool incomplete) {
  // map_[profile] creates an empty folder map for a new profile. size_ grows only when the key was
  // new.
  if (map_[profile].try_emplace(folder, CachedListing{std::move(listing), incomplete}).second) {
    ++size_;
  }
}

void RightListingCache::DropProfile(const std::string& profile) {
  const auto kept = map_.find(profile);
  if (kept == map_.end()) return;
  // Subtracting the profile's folder count keeps size_ equal to the total number of stored
  // listings.
  size_ -= kept->second.size();
  map_.erase(kept);
}

void RightListingCache::Clear() {
  map_.clear();
  size_ = 0;
}

}  // namespace zezivov
