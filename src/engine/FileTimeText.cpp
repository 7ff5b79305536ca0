/*
 * Turns file times and date-time values into local date texts, and error codes into text. A time
 * that cannot be converted gives 0 or "".
 */
#include <cmath>

#include "base/FormatSettings.h"
#include "engine/EntryTexts.h"
#include "platform/Errors.h"

namespace zezivov {

TDateTime FileTimeToLocal(platform::FileTime time) {
  TDateTime local = 0;
  if (!platform::FileTimeToLocalDateTime(time, local)) return 0;
  return local;
}

std::string FileTimeText(platform::FileTime time) {
  TDateTime local = 0;
  if (!platform::FileTimeToLocalDateTime(time, local)) return "";
  return LocalDateTimeText(local);
}

std::string LocalDateTimeText(TDateTime local) {
  const FormatSettings& formats = CurrentFormats();
  std::string text = FormatDateTime(formats.shortDateFormat, local);
  double whole = 0;
  // modf returns the fractional part, the time of day; a zero fraction is exactly midnight, so
  // only the date is shown.
  if (std::modf(local, &whole) != 0.0) {
    text += " " + FormatDateTime(formats.longTimeFormat, local);
  }
  return text;
}

std::string SystemErrorText(std::int32_t code) {
  // Zero and negative codes are never passed on to the platform.
  if (code <= 0) return "No Error";
  return platform::SystemErrorText(static_cast<platform::ErrorCode>(code));
}

}  // namespace zezivov
