#pragma once
// Reads the folders the scan is about to descend into on worker threads, both sides, a bounded
// number of folder pairs ahead of the scan. Only what needs no profile state runs there: the
// platform's listing, the folding of names and a sort of the items in the name order the scan
// had when it queued them. Filters, failures, messages and every decision stay on the scan's
// thread, in the order of a scan that reads folder after folder.
//
// The pairs wait in the order the scan takes them: depth first, each folder's subfolders in
// name order. A worker that has read a folder queues that side of its subfolders at once, so
// that they are read before the scan has merged their parent; the scan confirms or corrects
// that guess when it queues the subfolders it descends into. A read the scan never takes is
// thrown away: it cost time, never a different result.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FolderListing.h"

namespace zezivov {

// One side of a folder as read, ahead of its use or in place.
struct PreparedRead {
  platform::ErrorCode code = 0;
  std::vector<platform::FolderItem> items;  // in the order the file system gave
  std::vector<std::string> folded;          // per item; empty where folding changes nothing
  std::vector<std::uint32_t> order;         // items in name order (caseSensitive's)
  bool ordered = false;                     // folded and order are filled
  bool caseSensitive = false;
};

// Fills read's folded names and its name order from its items.
void PrepareItems(PreparedRead& read, bool caseSensitive);

class FolderPrefetch {
 public:
  // A folder pair to read ahead: key identifies it to Take, an empty path means that side is
  // not read.
  struct Pair {
    std::string key;
    std::string leftPath;
    std::string rightPath;
    // The folder is on one side only, and so is everything below it.
    bool oneSided = false;
  };

  FolderPrefetch() = default;
  ~FolderPrefetch();
  FolderPrefetch(const FolderPrefetch&) = delete;
  FolderPrefetch& operator=(const FolderPrefetch&) = delete;

  // pairs: folder pairs the scan will take, each side to be read or not (an empty path), in
  // caseSensitive's name order from now on.
  void Queue(const std::vector<Pair>& pairs, bool caseSensitive);
  // The read of one side of the pair key. Waits while a worker reads it; nullopt when it was
  // not queued or no worker has begun it (the caller reads the folder itself then). Pairs queued
  // before key are dropped: the scan never comes back to them.
  std::optional<PreparedRead> Take(const std::string& key, bool right);
  // The subfolders of that side are queued by the scan alone, never guessed by a worker (their
  // listings may be kept from an earlier run, so reading them would be wasted, or a mount point
  // below may not be mounted, and opening it would mount it). Called before the first Queue.
  void LeaveToScan(bool right) { guess_[right ? 1 : 0] = false; }
  // Which attribute values the workers' reads of folders on both sides take (of a folder on one
  // side only, every value: nothing pairs with its files, so each one's is needed). Called
  // before the first Queue.
  void ReadAttributes(platform::DosAttributeReads reads) { reads_ = reads; }
  // Forgets every queued pair (the scan stops descending).
  void Clear();

 private:
  enum class State : std::uint8_t { kNone, kQueued, kRunning, kDone };
  struct Job {
    std::string path;
    State state = State::kNone;
    bool requested = false;  // queued once: never again
    bool alone = false;      // the folder is known to be on this side only
    PreparedRead read;
  };
  // A sub path ("/docs/2004") with its folded form, which has the same length and delimiters.
  struct Key {
    std::string path;
    std::string folded;
  };
  // Depth first, each folder's subfolders in name order: a folder before its contents, and
  // those before its next sibling.
  struct VisitOrder {
    bool caseSensitive = false;
    bool operator()(const Key& a, const Key& b) const;
  };
  struct Entry {
    Key key;
    Job sides[2];
    bool dropped = false;  // the scan will not take it: a read that ends is thrown away
  };
  using EntryPtr = std::shared_ptr<Entry>;
  using Plan = std::map<Key, EntryPtr, VisitOrder>;

  static Key MakeKey(const std::string& path);
  Entry& EntryAt(Key key);
  // Queues side of the subfolders that entry's read found (a worker's guess), under the lock.
  void QueueBelow(const Entry& entry, int side);

  void Work();
  // The next job a worker may begin, within the look-ahead bounds; nullptr when none.
  Job* NextJob(EntryPtr& owner);
  void Release(Job& job);
  void Drop(const EntryPtr& entry);
  // Wakes the workers when one of them could begin a read; under the lock.
  void OfferWork();

  std::mutex mutex_;
  std::condition_variable work_;  // for the workers: a read may begin, or stop
  std::condition_variable done_;  // for the scan: a read ended
  Plan plan_;                   // the pairs ahead, in the order the scan takes them
  bool caseSensitive_ = false;  // the name order the workers sort in
  platform::DosAttributeReads reads_ = platform::DosAttributeReads::kEvery;
  bool threadsRefused_ = false;  // starting a worker failed: no more are tried
  bool guess_[2] = {true, true};  // per side: workers queue the subfolders of what they read
  size_t held_ = 0;            // side jobs running or read and not yet taken
  size_t heldItems_ = 0;       // the items of those read
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace zezivov
