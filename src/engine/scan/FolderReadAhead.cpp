/*
 * Runs folder listings on one worker thread: Start hands over the path under the mutex and wakes
 * the worker, which lists it unlocked, then stores the items and code and sets done_. Finish waits
 * for done_ and moves the items out, so each Start needs its Finish before the next one.
 */
#include "engine/scan/FolderReadAhead.h"

namespace zezivov {

FolderReadAhead::FolderReadAhead() : worker_([this] { Work(); }) {}

FolderReadAhead::~FolderReadAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void FolderReadAhead::Start(const std::string& folder) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    folder_ = folder;
    requested_ = true;
    // Cleared here so that Finish waits for this read, not the previous one.
    done_ = false;
  }
  pending_ = true;
  changed_.notify_all();
}

platform::ErrorCode FolderReadAhead::Finish(std::vector<platform::FolderItem>& items) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return done_; });
  pending_ = false;
  items = std::move(items_);
  items_.clear();
  return code_;
}

void FolderReadAhead::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) return;
    requested_ = false;
    const std::string folder = folder_;
    // The listing runs without the lock, so Finish can wait meanwhile.
    lock.unlock();
    std::vector<platform::FolderItem> items;
    const platform::ErrorCode code =
        platform::ListFolder(folder, items, platform::FinalLink::kRefuse);
    lock.lock();
    items_ = std::move(items);
    code_ = code;
    done_ = true;
    changed_.notify_all();
  }
}

}  // namespace zezivov
