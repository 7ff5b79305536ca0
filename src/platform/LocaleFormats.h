#pragma once
// The machine's date, time and number formats read from the process locale (the environment's
// LC_ALL, LC_TIME, LC_NUMERIC, LANG), in the pattern letters of base/FormatSettings.h. The
// program installs them once at start with SetCurrentFormats.
#include <string>
#include <string_view>

#include "base/FormatSettings.h"

namespace zezivov::platform {

// The formats of localeName ("" = the environment's locale); the "C" locale's when it is not
// installed.
FormatSettings FormatsFromLocale(const std::string& localeName = "");

// A strftime-style format ("%d.%m.%Y", "%I:%M:%S %p") in the pattern letters (dd.MM.yyyy,
// hh:nn:ss AM/PM). Literal letters are quoted so that they stay literal; conversions without a
// counterpart (week numbers, time zones) are left out.
std::string PatternFromStrftime(std::string_view format);

}  // namespace zezivov::platform
