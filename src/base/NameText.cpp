/*
 * Implements NameText's storage. A text up to kInlineCapacity bytes sits in bytes_ itself; a
 * longer one goes to a heap array, null-terminated, whose pointer and 32-bit size are stored in
 * bytes_, with tag_ set to kHeapTag. Moves copy the object's bytes and reset the source to empty
 * inline, so one object at a time refers to a heap array, and Free releases it.
 */
#include "base/NameText.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace zezivov {

NameText::NameText(NameText&& other) noexcept {
  std::memcpy(static_cast<void*>(this), &other, sizeof(NameText));
  // Reset so the source no longer refers to the array this object now holds.
  other.SetInline(0);
}

NameText& NameText::operator=(const NameText& other) {
  if (this != &other) *this = other.view();
  return *this;
}

NameText& NameText::operator=(NameText&& other) noexcept {
  if (this != &other) {
    Free();
    std::memcpy(static_cast<void*>(this), &other, sizeof(NameText));
    other.SetInline(0);
  }
  return *this;
}

NameText& NameText::operator=(std::string_view text) {
  // The text may lie inside this name: copy before freeing.
  NameText copy(text);
  return *this = std::move(copy);
}

void NameText::Assign(std::string_view text) {
  if (text.size() <= kInlineCapacity) {
    std::memcpy(bytes_, text.data(), text.size());
    SetInline(text.size());
    return;
  }
  // The size must fit the 32-bit field stored next to the pointer.
  if (text.size() > std::numeric_limits<std::uint32_t>::max() - 1) {
    throw std::length_error("name too long");
  }
  char* data = new char[text.size() + 1];
  std::memcpy(data, text.data(), text.size());
  data[text.size()] = '\0';
  const auto size = static_cast<std::uint32_t>(text.size());
  // The pointer and then the size are copied byte-wise into bytes_, where the heap accessors read
  // them back.
  std::memcpy(bytes_, &data, sizeof data);
  std::memcpy(bytes_ + sizeof data, &size, sizeof size);
  tag_ = kHeapTag;
}

void NameText::Free() {
  if (OnHeap()) delete[] HeapData();
  SetInline(0);
}

std::string NameText::Joined(std::string_view a, std::string_view b) {
  std::string text;
  text.reserve(a.size() + b.size());
  text.append(a);
  text.append(b);
  return text;
}

std::ostream& operator<<(std::ostream& out, const NameText& text) { return out << text.view(); }

}  // namespace zezivov
