#pragma once
// Reads one folder on a worker thread while the scan works on the other side of the pair. Only
// the platform's listing runs there; filters, questions, messages and every decision stay on
// the calling thread in the one-thread order, so the result is the same as reading in turn.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/FolderListing.h"

namespace zezivov {

class FolderReadAhead {
 public:
  FolderReadAhead();
  ~FolderReadAhead();
  FolderReadAhead(const FolderReadAhead&) = delete;
  FolderReadAhead& operator=(const FolderReadAhead&) = delete;

  // Starts reading folder (links at its own name are refused, as for any folder below a base).
  void Start(const std::string& folder);
  // Waits for the read that Start began and hands over its items; its result code.
  platform::ErrorCode Finish(std::vector<platform::FolderItem>& items);
  bool Pending() const { return pending_; }

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string folder_;
  std::vector<platform::FolderItem> items_;
  platform::ErrorCode code_ = 0;
  bool requested_ = false;
  bool done_ = false;
  bool stopping_ = false;
  bool pending_ = false;  // caller side: a Start without its Finish
  std::thread worker_;
};

}  // namespace zezivov
