/*
 * Formats byte counts as kB, MB or GB text with 1024-based units and the user's decimal separator.
 * Scale picks the largest unit not above the value, Number prints it with a fixed count of
 * decimals, and SignedText puts a minus in front of the magnitude's text.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/FormatSettings.h"
#include "engine/EntryTexts.h"

namespace zezivov {

namespace {

constexpr std::int64_t kMiB = 1048576;
constexpr std::int64_t kGiB = 1073741824;

struct Scaled {
  double number;
  const char* unit;
};

Scaled Scale(std::int64_t bytes) {
  const double value = static_cast<double>(bytes);
  if (bytes >= kGiB) return {value / static_cast<double>(kGiB), "GB"};
  if (bytes >= kMiB) return {value / static_cast<double>(kMiB), "MB"};
  // Everything below one MB is shown in kB, even under 1024 bytes: 512 bytes give 0.5 kB.
  return {value / 1024.0, "kB"};
}

// The number with decimals, no thousands separators, the user's decimal separator.
std::string Number(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  const char separator = CurrentFormats().decimalSeparator;
  for (char& c : text) {
    // Every '.' in the printed number becomes the user's separator; with a comma separator, 1.500
    // becomes 1,500.
    if (c == '.') c = separator;
  }
  return text;
}

std::string SignedText(std::int64_t bytes, int decimals, const std::string& separator) {
  if (bytes < 0) {
    // The absolute value of the most negative size does not fit; it is never a real size.
    const std::int64_t magnitude = bytes == INT64_MIN ? INT64_MAX : -bytes;
    return "-" + SignedText(magnitude, decimals, separator);
  }
  const Scaled scaled = Scale(bytes);
  return Number(scaled.number, decimals) + separator + scaled.unit;
}

}  // namespace

// Three decimals: 1572864 bytes give "1.500 MB".
std::string SizeText(std::int64_t bytes) { return SignedText(bytes, 3, " "); }

std::string ShortSizeText(const std::string& separator, std::int64_t bytes) {
  return SignedText(bytes, 1, separator);
}

// No decimals: 1572864 bytes give 2 MB.
std::string RoundSizeText(const std::string& separator, std::int64_t bytes) {
  const double value = static_cast<double>(bytes);
  if (bytes >= kGiB) return Number(value / static_cast<double>(kGiB), 0) + separator + "GB";
  if (bytes >= kMiB) return Number(value / static_cast<double>(kMiB), 0) + separator + "MB";
  return Number(value / 1024.0, 0) + separator + "kB";
}

}  // namespace zezivov
