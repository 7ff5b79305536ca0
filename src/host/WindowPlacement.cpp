/*
 * Converts a window's position, size and state to and from the fixed 22-character settings record,
 * and builds the settings key. Encoding clamps each number into its column before formatting.
 * Decoding cuts the record at offsets 0, 5, 10, 15 and 20 and parses each piece separately, so one
 * bad field does not lose the others.
 */
#include "host/WindowPlacement.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/Text.h"

namespace zezivov {

namespace {

// The range that fits a right-aligned column of the given width.
int FitColumn(int value, int width) {
  // In a 5-wide column the minus sign takes one character: the limits are 99999 and -9999, so a
  // left of -20000 is stored as -9999. Narrower widths use 9 and -9.
  const int upper = width >= 5 ? 99999 : 9;
  const int lower = width >= 5 ? -9999 : -9;
  return std::clamp(value, lower, upper);
}

std::optional<int> ParseField(std::string_view field) {
  long long value = 0;
  if (!ParseInt64(TrimBlanks(field), value)) return std::nullopt;
  // A number outside int range gives an empty field instead of a wrapped value.
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::string EncodePlacement(int left, int top, int width, int height, int state) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%5d%5d%5d%5d%2d", FitColumn(left, 5), FitColumn(top, 5),
                FitColumn(width, 5), FitColumn(height, 5), std::clamp(state, 0, 2));
  return buffer;
}

std::optional<PlacementRecord> DecodePlacement(std::string_view value) {
  if (value.size() != kPlacementLength) return std::nullopt;
  PlacementRecord record;
  record.left = ParseField(value.substr(0, 5));
  record.top = ParseField(value.substr(5, 5));
  record.width = ParseField(value.substr(10, 5));
  record.height = ParseField(value.substr(15, 5));
  // A field that fails to parse is left empty, but the record is still returned.
  record.state = ParseField(value.substr(20, 2));
  return record;
}

std::string PlacementKey(std::string_view storageName) {
  return std::string(kPlacementKeyPrefix) + std::string(storageName);
}

}  // namespace zezivov
