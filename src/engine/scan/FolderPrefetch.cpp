#include "engine/scan/FolderPrefetch.h"

#include <algorithm>
#include <numeric>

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

void FolderPrefetch::QueueFirst(const std::vector<Pair>& pairs, bool caseSensitive) {
  if (pairs.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
      auto entry = std::make_shared<Entry>();
      entry->key = it->key;
      entry->caseSensitive = caseSensitive;
      const std::string* paths[2] = {&it->leftPath, &it->rightPath};
      for (int side = 0; side < 2; ++side) {
        if (paths[side]->empty()) continue;
        entry->sides[side].path = *paths[side];
        entry->sides[side].state = State::kQueued;
      }
      plan_.push_front(std::move(entry));
    }
  }
  if (workers_.empty()) {
    const unsigned count = WorkerCount();
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
  }
  work_.notify_all();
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
  const auto found = std::find_if(plan_.begin(), plan_.end(),
                                  [&key](const EntryPtr& entry) { return entry->key == key; });
  if (found == plan_.end()) return std::nullopt;
  for (auto it = plan_.begin(); it != found; ++it) Drop(*it);
  plan_.erase(plan_.begin(), found);
  EntryPtr entry = plan_.front();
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
  if (entry->sides[0].state == State::kNone && entry->sides[1].state == State::kNone) {
    plan_.pop_front();
  }
  OfferWork();
  return read;
}

void FolderPrefetch::Clear() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const EntryPtr& entry : plan_) Drop(entry);
    plan_.clear();
  }
}

FolderPrefetch::Job* FolderPrefetch::NextJob(EntryPtr& owner) {
  if (held_ >= kMaxHeld || heldItems_ >= kMaxHeldItems) return nullptr;
  const size_t window = std::min(plan_.size(), kWindowPairs);
  for (size_t i = 0; i < window; ++i) {
    for (Job& job : plan_[i]->sides) {
      if (job.state == State::kQueued) {
        owner = plan_[i];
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
    const bool caseSensitive = owner->caseSensitive;
    lock.unlock();
    PreparedRead read;
    read.code = platform::ListFolder(path, read.items, platform::FinalLink::kRefuse);
    if (read.code == platform::kOk) {
      PrepareItems(read, caseSensitive);
    } else {
      read.items.clear();
    }
    lock.lock();
    if (owner->dropped) {
      job->state = State::kNone;
      --held_;
      OfferWork();
    } else {
      heldItems_ += read.items.size();
      job->read = std::move(read);
      job->state = State::kDone;
    }
    done_.notify_one();  // only the scan waits for reads
  }
}

}  // namespace zezivov
