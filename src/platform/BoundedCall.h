#pragma once
// Inside the platform layer: runs work that may hang in the kernel (a dead network mount, a
// failing medium) on a worker thread and stops waiting after a limit. A worker that never
// returns is left behind; it owns everything it touches, so nothing it writes can land in the
// caller's memory after the caller gave up.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace zezivov::platform {

// The result of work, or none when it did not finish within limit. Work must capture only
// values, never references to the caller's objects.
template <class Result>
std::optional<Result> RunBounded(std::function<Result()> work, std::chrono::milliseconds limit) {
  struct State {
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<Result> result;
  };
  auto state = std::make_shared<State>();
  try {
    std::thread([state, work] {
      Result result = work();
      std::lock_guard<std::mutex> lock(state->mutex);
      state->result = std::move(result);
      state->finished.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return work();  // no thread to be had: better an unbounded answer than none
  }
  std::unique_lock<std::mutex> lock(state->mutex);
  if (!state->finished.wait_for(lock, limit, [&] { return state->result.has_value(); })) {
    return std::nullopt;
  }
  return std::move(state->result);
}

}  // namespace zezivov::platform
