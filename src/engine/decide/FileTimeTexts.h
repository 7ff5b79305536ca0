#pragma once
// FileTimeText for many times in a row, reusing what the times share: the date text of a day,
// the time text of a second of the day. The texts are exactly those of FileTimeText under the
// format settings in force when the object was made.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/FileTime.h"

namespace zezivov {

class FileTimeTexts {
 public:
  FileTimeTexts();

  // The same text as FileTimeText(time).
  const std::string& Text(platform::FileTime time);

 private:
  const std::string& DateText(double local, int dayKey);
  const std::string& TimeText(double local, int hour, int minute, int second, int millisecond);

  // False when a format mixes date and time fields: every text is then made afresh.
  bool reusable_ = false;
  bool millisecondsShown_ = false;
  std::string shortDateFormat_;
  std::string longTimeFormat_;

  std::uint64_t lastKey_ = ~0ULL;  // the time in milliseconds whose text is last_
  std::string last_;
  int lastDayKey_ = -1;
  std::string lastDate_;
  std::unordered_map<int, std::string> dates_;
  std::vector<std::string> secondTexts_;  // by second of the day, when milliseconds are not shown
  std::unordered_map<int, std::string> millisecondTexts_;
};

}  // namespace zezivov
