#pragma once
// The stored form of a window's placement: "Pos" + the window's storage name in section "Main",
// exactly 22 characters: Left, Top, Width and Height right-aligned in 5 characters each, then the
// window state right-aligned in 2 (0 normal, 1 minimised, 2 maximised).
#include <optional>
#include <string>
#include <string_view>

namespace zezivov {

inline constexpr size_t kPlacementLength = 22;
inline constexpr const char* kPlacementKeyPrefix = "Pos";

enum WindowPlacementState { kPlacementNormal = 0, kPlacementMinimized = 1, kPlacementMaximized = 2 };

// One decoded record. A field that does not parse as a number is empty: the window keeps its
// current value for it.
struct PlacementRecord {
  std::optional<int> left;
  std::optional<int> top;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> state;
};

// The 22-character record. Numbers that would not fit their column are clamped to it, so the
// record always keeps its length and stays readable.
std::string EncodePlacement(int left, int top, int width, int height, int state);

// The record's fields, or none when the value is not exactly 22 characters long.
std::optional<PlacementRecord> DecodePlacement(std::string_view value);

// The settings key of a window: "Pos" + its storage name.
std::string PlacementKey(std::string_view storageName);

}  // namespace zezivov
