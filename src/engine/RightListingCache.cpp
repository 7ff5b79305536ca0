/*
 * Stores right-side listings in a hash map keyed by (profile, folder). Add keeps the first listing
 * under a key, Find hands out a pointer into the map, and DropProfile or Clear remove entries.
 */
#include "engine/RightListingCache.h"

namespace zezivov {

const CachedListing* RightListingCache::Find(const std::string& profile,
                                             const std::string& folder) const {
  const auto found = map_.find(Key{profile, folder});
  // The pointer points into the map and stays usable only until DropProfile or Clear erases that
  // entry.
  return found == map_.end() ? nullptr : &found->second;
}

void RightListingCache::Add(const std::string& profile, const std::string& folder,
                            SharedListing listing, bool incomplete) {
  map_.try_emplace(Key{profile, folder}, CachedListing{std::move(listing), incomplete});
}

void RightListingCache::DropProfile(const std::string& profile) {
  // Walks every entry, because the key's hash mixes in the folder, so a profile's entries cannot
  // be reached by the profile name alone.
  std::erase_if(map_, [&](const auto& item) { return item.first.profile == profile; });
}

void RightListingCache::Clear() { map_.clear(); }

}  // namespace zezivov
