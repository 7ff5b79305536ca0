#pragma once
// A file or folder name in 24 bytes. The file list keeps one per entry, millions of them; most
// names are short, and up to 22 bytes are held in place, with no allocation. Longer names live
// on the heap. Reads go through std::string_view.
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zezivov {

class alignas(8) NameText {
 public:
  NameText() { SetInline(0); }
  NameText(std::string_view text) { Assign(text); }  // NOLINT: a name is made from any text
  NameText(const std::string& text) : NameText(std::string_view(text)) {}  // NOLINT
  NameText(const char* text) : NameText(std::string_view(text)) {}          // NOLINT
  NameText(const NameText& other) { Assign(other.view()); }
  NameText(NameText&& other) noexcept;
  NameText& operator=(const NameText& other);
  NameText& operator=(NameText&& other) noexcept;
  NameText& operator=(std::string_view text);
  NameText& operator=(const std::string& text) { return *this = std::string_view(text); }
  NameText& operator=(const char* text) { return *this = std::string_view(text); }
  ~NameText() { Free(); }

  const char* data() const { return OnHeap() ? HeapData() : bytes_; }
  const char* c_str() const { return data(); }
  std::size_t size() const { return OnHeap() ? HeapSize() : tag_; }
  std::size_t length() const { return size(); }
  bool empty() const { return size() == 0; }
  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }  // NOLINT: reads as a string view
  std::string str() const { return std::string(view()); }
  operator std::string() const { return str(); }  // NOLINT: for callers that take a string
  const char* begin() const { return data(); }
  const char* end() const { return data() + size(); }
  char operator[](std::size_t index) const { return data()[index]; }

  friend bool operator==(const NameText& a, const NameText& b) { return a.view() == b.view(); }
  friend bool operator==(const NameText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const NameText& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const NameText& a, const char* b) { return a.view() == b; }
  friend auto operator<=>(const NameText& a, const NameText& b) { return a.view() <=> b.view(); }
  friend auto operator<=>(const NameText& a, std::string_view b) { return a.view() <=> b; }

  friend std::string operator+(const NameText& a, const NameText& b) { return Joined(a, b); }
  friend std::string operator+(std::string_view a, const NameText& b) { return Joined(a, b); }
  friend std::string operator+(const std::string& a, const NameText& b) { return Joined(a, b); }
  friend std::string operator+(const char* a, const NameText& b) { return Joined(a, b); }
  friend std::string operator+(const NameText& a, std::string_view b) { return Joined(a, b); }
  friend std::string operator+(const NameText& a, const std::string& b) { return Joined(a, b); }
  friend std::string operator+(const NameText& a, const char* b) { return Joined(a, b); }
  friend std::string operator+(const NameText& a, char b) { return Joined(a, {&b, 1}); }
  friend std::string operator+(char a, const NameText& b) { return Joined({&a, 1}, b); }

  friend std::ostream& operator<<(std::ostream& out, const NameText& text);

 private:
  static constexpr std::size_t kInlineCapacity = 22;  // and the terminating NUL
  static constexpr unsigned char kHeapTag = 0xFF;

  static std::string Joined(std::string_view a, std::string_view b);
  bool OnHeap() const { return tag_ == kHeapTag; }
  void SetInline(std::size_t size) {
    tag_ = static_cast<unsigned char>(size);
    bytes_[size] = '\0';
  }
  // A long name keeps its pointer and size in the first 12 bytes.
  char* HeapData() const {
    char* data;
    std::memcpy(&data, bytes_, sizeof data);
    return data;
  }
  std::uint32_t HeapSize() const {
    std::uint32_t size;
    std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
    return size;
  }
  void Assign(std::string_view text);
  void Free();

  char bytes_[kInlineCapacity + 1];
  unsigned char tag_;
};

static_assert(sizeof(NameText) == 24);

}  // namespace zezivov
