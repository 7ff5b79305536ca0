#include "engine/decide/FileTimeTexts.h"

#include <cmath>

#include "base/DateTime.h"
#include "base/FormatSettings.h"
#include "engine/EntryTexts.h"

namespace zezivov {

namespace {

constexpr std::uint64_t kUnitsPerMillisecond = 10000;
constexpr int kSecondsPerDay = 86400;

// Two moments that differ in every date field (year, month, day, weekday) and every time field
// (hour, minute, second, millisecond, half of the day).
const TDateTime kProbeDayA = EncodeDate(2001, 2, 3);
const TDateTime kProbeDayB = EncodeDate(2034, 11, 28);
const TDateTime kProbeTime = EncodeTime(13, 37, 59, 789);
const TDateTime kProbeTimeWholeSecond = EncodeTime(13, 37, 59, 0);

}  // namespace

FileTimeTexts::FileTimeTexts() {
  const FormatSettings& formats = CurrentFormats();
  shortDateFormat_ = formats.shortDateFormat;
  longTimeFormat_ = formats.longTimeFormat;
  // A field of the other kind in a format would make its text depend on more than its day or
  // its second; the probes find any such field, since each probe changes all of them.
  const bool dateOnly = FormatDateTime(shortDateFormat_, kProbeDayA) ==
                        FormatDateTime(shortDateFormat_, kProbeDayA + kProbeTime);
  const bool timeOnly = FormatDateTime(longTimeFormat_, kProbeDayA + kProbeTime) ==
                        FormatDateTime(longTimeFormat_, kProbeDayB + kProbeTime);
  reusable_ = dateOnly && timeOnly;
  millisecondsShown_ = FormatDateTime(longTimeFormat_, kProbeDayA + kProbeTime) !=
                       FormatDateTime(longTimeFormat_, kProbeDayA + kProbeTimeWholeSecond);
  if (reusable_ && !millisecondsShown_) secondTexts_.resize(kSecondsPerDay);
}

const std::string& FileTimeTexts::Text(platform::FileTime time) {
  // The local time is taken to the millisecond, so one text serves a whole millisecond.
  const std::uint64_t key = time / kUnitsPerMillisecond;
  if (key == lastKey_) return last_;
  lastKey_ = key;
  if (!reusable_) {
    last_ = FileTimeText(time);
    return last_;
  }
  TDateTime local = 0;
  if (!platform::FileTimeToLocalDateTime(time, local)) {
    last_.clear();
    return last_;
  }
  const DateTimeParts parts = DecodeDateTime(local);
  const int dayKey = (parts.year * 16 + parts.month) * 32 + parts.day;
  last_ = DateText(local, dayKey);
  double whole = 0;
  if (std::modf(local, &whole) != 0.0) {
    last_ += ' ';
    last_ += TimeText(local, parts.hour, parts.minute, parts.second, parts.millisecond);
  }
  return last_;
}

const std::string& FileTimeTexts::DateText(double local, int dayKey) {
  if (dayKey == lastDayKey_) return lastDate_;
  auto found = dates_.find(dayKey);
  if (found == dates_.end()) {
    found = dates_.emplace(dayKey, FormatDateTime(shortDateFormat_, local)).first;
  }
  lastDayKey_ = dayKey;
  lastDate_ = found->second;
  return lastDate_;
}

const std::string& FileTimeTexts::TimeText(double local, int hour, int minute, int second,
                                           int millisecond) {
  const int secondOfDay = (hour * 60 + minute) * 60 + second;
  if (!millisecondsShown_) {
    std::string& text = secondTexts_[static_cast<size_t>(secondOfDay)];
    if (text.empty()) text = FormatDateTime(longTimeFormat_, local);
    return text;
  }
  const int key = secondOfDay * 1000 + millisecond;
  auto found = millisecondTexts_.find(key);
  if (found == millisecondTexts_.end()) {
    found = millisecondTexts_.emplace(key, FormatDateTime(longTimeFormat_, local)).first;
  }
  return found->second;
}

}  // namespace zezivov
