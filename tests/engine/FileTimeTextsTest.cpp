// The reusing date texts give exactly FileTimeText's texts, whatever the formats.
#include "engine/decide/FileTimeTexts.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/EntryTexts.h"
#include "support/EntryListBuilder.h"
#include "support/UtcTexts.h"

namespace zezivov {
namespace {

TEST(FileTimeTexts, SameAsFileTimeText) {
  test::UtcTexts utc;
  const FormatSettings formats[] = {
      {"yyyy-MM-dd", "hh:nn:ss", '.', ','},
      {"dd.MM.yyyy", "hh:nn:ss.zzz", ',', '.'},
      {"MMM d, yyyy", "h:nn:ss am/pm", '.', ','},
      {"ddd dd/MM/yy", "hh:nn", '.', ','},
      {"yyyy-MM-dd hh", "nn:ss", '.', ','},  // a time field in the date format
      {"dd.MM.", "hh:nn:ss yyyy", '.', ','},  // a date field in the time format
  };
  const platform::FileTime special[] = {
      0, 1, test::Utc(1970, 1, 1), test::Utc(2020, 1, 1), test::Utc(2020, 1, 1, 0, 0, 0, 1),
      test::Utc(2020, 1, 1, 0, 0, 0, 10000), test::Utc(2020, 2, 29, 23, 59, 59, 9999999),
      test::Utc(2200, 12, 31, 12), ~0ULL};
  std::mt19937_64 random(7);
  // Zones with daylight saving time, one of them moving by half an hour.
  for (const char* zone : {"UTC", "Europe/Berlin", "Australia/Lord_Howe"}) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    for (const FormatSettings& f : formats) {
      SetCurrentFormats(f);
      FileTimeTexts texts;
      std::vector<platform::FileTime> times(std::begin(special), std::end(special));
      for (int i = 0; i < 3000; ++i) {
        // Near each other (shared days and seconds) and far apart.
        times.push_back(i % 2 == 0 ? test::Utc(2021, 3, 28) + random() % 2000000000000ULL
                                   : random() % test::Utc(2500, 1, 1));
      }
      for (platform::FileTime t : times) {
        ASSERT_EQ(texts.Text(t), FileTimeText(t))
            << zone << " " << f.shortDateFormat << " " << f.longTimeFormat << " " << t;
      }
    }
  }
}

}  // namespace
}  // namespace zezivov
