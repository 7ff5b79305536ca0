#pragma once
// For a test's lifetime: local time is UTC and dates read "2021-06-01 10:00:00", so texts made
// from file times do not depend on the machine.
#include <stdlib.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include "base/FormatSettings.h"

namespace zezivov::test {

class UtcTexts {
 public:
  UtcTexts() : formats_(CurrentFormats()) {
    const char* zone = std::getenv("TZ");
    hadZone_ = zone != nullptr;
    if (hadZone_) zone_ = zone;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    SetCurrentFormats(FormatSettings{"yyyy-MM-dd", "hh:nn:ss", '.', ','});
  }
  ~UtcTexts() {
    if (hadZone_) {
      ::setenv("TZ", zone_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
    SetCurrentFormats(formats_);
  }
  UtcTexts(const UtcTexts&) = delete;
  UtcTexts& operator=(const UtcTexts&) = delete;

 private:
  FormatSettings formats_;
  bool hadZone_ = false;
  std::string zone_;
};

}  // namespace zezivov::test
