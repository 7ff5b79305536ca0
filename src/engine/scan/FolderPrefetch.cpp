#include "engine/scan/FolderPrefetch.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <system_error>

#include "base/TemporaryNames.h"
#include "base/Text.h"
#include "engine/scan/FileList.h"

namespace zezivov {

namespace {

// How far ahead the workers read: the first pairs of the plan only, and no new read while this
// many listings, or this many of their items, wait to be taken. A handful of folders keeps the
// workers busy while the scan merges; more would only hold memory.
constexpr size_t kWindowPairs = 8;
constexpr size_t kMaxHeld = 2 * kWindowPairs;
constexpr size_t kMaxHeldItems = 64 * 1024;
constexpr unsigned kMaxWorkers = 4;

unsigned WorkerCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1u, kMaxWorkers);
}

}  // namespace

void PrepareItems(PreparedRead& read, bool caseSensitive) {
  const size_t n = read.items.size();
  read.folded.assign(n, std::string());
  for (size_t i = 0; i < n; ++i) {
    std::string folded = FoldCase(read.items[i].name);
    if (folded != read.items[i].name) read.folded[i] = std::move(folded);
  }
  read.order.resize(n);
  std::iota(read.order.begin(), read.order.end(), std::uint32_t{0});
  const auto foldedName = [&read](std::uint32_t i) -> const std::string& {
    return read.folded[i].empty() ? read.items[i].name : read.folded[i];
  };
  std::sort(read.order.begin(), read.order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return CompareNames(foldedName(a), read.items[a].name, foldedName(b), read.items[b].name,
                        caseSensitive) < 0;
  });
  read.caseSensitive = caseSensitive;
  read.ordered = true;
}

FolderPrefetch::~FolderPrefetch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool FolderPrefetch::VisitOrder::operator()(const Key& a, const Key& b) const {
  // Segment by segment, each as CompareNames orders names; a path that ends first is a folder
  // above the other.
  const std::string_view pathA = a.path;
  const std::string_view pathB = b.path;
  size_t i = 0;
  size_t j = 0;
  for (;;) {
    if (i >= pathA.size() || j >= pathB.size()) return i >= pathA.size() && j < pathB.size();
    const size_t endA = std::min(pathA.find('/', i + 1), pathA.size());
    const size_t endB = std::min(pathB.find('/', j + 1), pathB.size());
    const std::string_view nameA = pathA.substr(i + 1, endA - i - 1);
    const std::string_view nameB = pathB.substr(j + 1, endB - j - 1);
    int order = 0;
    if (!caseSensitive) {
      order = std::string_view(a.folded).substr(i + 1, endA - i - 1)
                  .compare(std::string_view(b.folded).substr(j + 1, endB - j - 1));
    }
    if (order == 0) order = nameA.compare(nameB);
    if (order != 0) return order < 0;
    i = endA;
    j = endB;
  }
}

FolderPrefetch::Key FolderPrefetch::MakeKey(const std::string& path) {
  return Key{path, FoldCase(path)};
}

FolderPrefetch::Entry& FolderPrefetch::EntryAt(Key key) {
  EntryPtr& slot = plan_[key];
  if (!slot) {
    slot = std::make_shared<Entry>();
    slot->key = std::move(key);
  }
  return *slot;
}

void FolderPrefetch::Queue(const std::vector<Pair>& pairs, bool caseSensitive) {
  if (pairs.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    caseSensitive_ = caseSensitive;
    // The order of the plan holds while it has entries; a new order applies once it is empty.
    if (plan_.empty() && plan_.key_comp().caseSensitive != caseSensitive) {
      plan_ = Plan(VisitOrder{caseSensitive});
    }
    for (const Pair& pair : pairs) {
      Entry& entry = EntryAt(MakeKey(pair.key));
      const std::string* paths[2] = {&pair.leftPath, &pair.rightPath};
      for (int side = 0; side < 2; ++side) {
        Job& job = entry.sides[side];
        if (paths[side]->empty()) {
          if (job.state == State::kQueued) job.state = State::kNone;  // a guess not wanted
          job.requested = true;
          continue;
        }
        if (job.requested) continue;
        job.requested = true;
        job.path = *paths[side];
        job.alone = pair.oneSided;
        job.state = State::kQueued;
      }
    }
  }
  if (workers_.empty() && !threadsRefused_) {
    const unsigned count = WorkerCount();
    try {
      for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // No thread to be had (a process or container limit): with fewer or no workers the scan
      // reads what nobody has begun itself.
      threadsRefused_ = true;
    }
  }
  work_.notify_all();
}

void FolderPrefetch::QueueBelow(const Entry& entry, int side) {
  const Job& parent = entry.sides[side];
  const PreparedRead& read = parent.read;
  for (const std::uint32_t i : read.order) {
    const platform::FolderItem& item = read.items[i];
    if (!item.info.IsFolder() || IsTemporaryName(item.name)) continue;
    const std::string& folded = read.folded[i].empty() ? item.name : read.folded[i];
    Entry& child = EntryAt(Key{entry.key.path + '/' + item.name, entry.key.folded + '/' + folded});
    Job& job = child.sides[side];
    if (job.requested) continue;
    job.requested = true;
    job.path = parent.path + '/' + item.name;
    job.alone = parent.alone;
    job.state = State::kQueued;
  }
}

void FolderPrefetch::OfferWork() {
  EntryPtr owner;
  if (NextJob(owner) != nullptr) work_.notify_all();
}

void FolderPrefetch::Release(Job& job) {
  if (job.state == State::kDone) {
    --held_;
    heldItems_ -= job.read.items.size();
    job.read = PreparedRead();
  }
  job.state = State::kNone;
}

void FolderPrefetch::Drop(const EntryPtr& entry) {
  entry->dropped = true;
  // A running read is released by its worker when it ends.
  for (Job& job : entry->sides) {
    if (job.state != State::kRunning) Release(job);
  }
}

std::optional<PreparedRead> FolderPrefetch::Take(const std::string& key, bool right) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto found = plan_.find(MakeKey(key));
  if (found == plan_.end()) return std::nullopt;
  // Whatever lies before it in the plan the scan has passed by.
  for (auto it = plan_.begin(); it != found; ++it) Drop(it->second);
  plan_.erase(plan_.begin(), found);
  EntryPtr entry = found->second;
  Job& job = entry->sides[right ? 1 : 0];
  std::optional<PreparedRead> read;
  done_.wait(lock, [&job] { return job.state != State::kRunning; });
  if (job.state == State::kDone) {
    read = std::move(job.read);
    --held_;
    heldItems_ -= read->items.size();
    job.read = PreparedRead();
  }
  job.state = State::kNone;  // a read not begun is left to the caller
  job.requested = true;
  // The right side is taken after the left one; nothing is taken once both are.
  if (right || entry->sides[1].state == State::kNone) {
    Drop(entry);
    plan_.erase(found);
  }
  OfferWork();
  return read;
}

void FolderPrefetch::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [key, entry] : plan_) Drop(entry);
  plan_.clear();
}

FolderPrefetch::Job* FolderPrefetch::NextJob(EntryPtr& owner) {
  if (held_ >= kMaxHeld || heldItems_ >= kMaxHeldItems) return nullptr;
  size_t seen = 0;
  for (auto it = plan_.begin(); it != plan_.end() && seen < kWindowPairs; ++it, ++seen) {
    for (Job& job : it->second->sides) {
      if (job.state == State::kQueued) {
        owner = it->second;
        return &job;
      }
    }
  }
  return nullptr;
}

void FolderPrefetch::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    EntryPtr owner;
    Job* job = nullptr;
    work_.wait(lock, [&] { return stopping_ || (job = NextJob(owner)) != nullptr; });
    if (stopping_) return;
    job->state = State::kRunning;
    ++held_;
    const std::string path = job->path;
    const bool caseSensitive = caseSensitive_;
    const platform::DosAttributeReads reads =
        job->alone ? platform::DosAttributeReads::kEvery : reads_;
    lock.unlock();
    PreparedRead read;
    bool prepared = true;
    try {
      read.code = platform::ListFolder(path, read.items, platform::FinalLink::kRefuse, reads);
      if (read.code == platform::kOk) {
        PrepareItems(read, caseSensitive);
      } else {
        read.items.clear();
      }
    } catch (...) {
      // An exception must not leave a worker thread (it would end the process): the job goes
      // back to the scan, which reads the folder itself and meets the failure there.
      prepared = false;
      read = PreparedRead();
    }
    lock.lock();
    if (owner->dropped || !prepared) {
      job->state = State::kNone;
      --held_;
    } else {
      heldItems_ += read.items.size();
      job->read = std::move(read);
      job->state = State::kDone;
      const int side = job == &owner->sides[0] ? 0 : 1;
      if (job->read.code == platform::kOk && guess_[side]) {
        try {
          QueueBelow(*owner, side);
        } catch (...) {
          // Guesses are optional: what was not queued the scan reads itself.
        }
      }
    }
    done_.notify_one();  // only the scan waits for reads
    OfferWork();
  }
}

}  // namespace zezivov
