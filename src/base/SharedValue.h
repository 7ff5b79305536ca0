#pragma once
// An immutable value shared by many owners through one pointer. A file list holds millions of
// entries that point at a few thousand folder texts, so the handle is a single pointer with the
// count beside the value (std::shared_ptr would cost two). Counting is atomic: entries are
// copied on more than one thread.
#include <atomic>
#include <cstdint>
#include <utility>

namespace zezivov {

template <class T>
class SharedValue {
 public:
  SharedValue() = default;  // holds nothing
  explicit SharedValue(T value) : block_(new Block{{1}, std::move(value)}) {}
  SharedValue(const SharedValue& other) : block_(other.block_) { Acquire(); }
  SharedValue(SharedValue&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SharedValue& operator=(const SharedValue& other) {
    if (block_ != other.block_) {
      Release();
      block_ = other.block_;
      Acquire();
    }
    return *this;
  }
  SharedValue& operator=(SharedValue&& other) noexcept {
    if (this != &other) {
      Release();
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  ~SharedValue() { Release(); }

  explicit operator bool() const { return block_ != nullptr; }
  // Only when a value is held.
  const T& operator*() const { return block_->value; }
  const T* operator->() const { return &block_->value; }
  // The same held value (not merely an equal one); two empty handles are the same.
  bool SameAs(const SharedValue& other) const { return block_ == other.block_; }

 private:
  struct Block {
    std::atomic<std::uint32_t> references;
    const T value;
  };

  void Acquire() const {
    if (block_ != nullptr) block_->references.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() {
    if (block_ != nullptr && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete block_;
    }
    block_ = nullptr;
  }

  Block* block_ = nullptr;
};

}  // namespace zezivov
