/*
 * Checks three time rules on times counted in 100 ns units, using tables of named cases.
 * CompareFileTimes orders two times by whole seconds, so any two instants inside the same second
 * compare equal. TimesMatch measures the real distance between two times against an optional 2 s
 * tolerance and an optional one-hour shift. ResolveEntry starts from an entry whose direction is
 * undetermined and picks one from both times and sizes. Each table row names itself in the failure
 * message. The first two tables also run each row with its arguments swapped.
 */
#include "engine/decide/TimeComparison.h"

#include <gtest/gtest.h>

#include "engine/decide/ActionDecision.h"
#include "support/EntryListBuilder.h"

namespace zezivov {
namespace {

using test::Utc;

// 10,000 units of 100 ns make one millisecond, so "3000 * kMs / 10" is 300 ms, or 3,000,000 units.
constexpr std::int64_t kMs = 10000;  // 100 ns units in a millisecond
// 10,000,000 units of 100 ns make one second.
constexpr platform::FileTime kSecond = 10000000;
// 3600 × 10,000,000 = 36,000,000,000 units.
constexpr platform::FileTime kHour = 3600 * kSecond;
const platform::FileTime kTen = Utc(2021, 6, 1, 10, 0, 0);
const platform::FileTime kMtimeZero = Utc(1970, 1, 1);
const platform::FileTime k1975 = Utc(1975, 7, 15, 12, 0, 0);
const platform::FileTime k2200 = Utc(2200, 3, 1, 8, 30, 0);
// A far-future instant built from Unix seconds rather than Utc, so the "beyond the local calendar"
// row can still check that one second orders it.
const platform::FileTime kYear30000 = platform::FileTimeFromUnix(884541340800LL, 0);

// One row: a readable label, two times, and the sign expected from CompareFileTimes(a, b).
struct ComparePair {
  const char* what;
  platform::FileTime a, b;
  int expected;
};

// The rows pin down whole-second truncation. 0.3 s and 0.8 s past the same second give 0. Times
// 0.1 s before and 0.1 s after a boundary give -1, because they fall in different seconds. kTen
// plus one second minus one unit still gives 0.
TEST(CompareFileTimes, Table) {
  const ComparePair cases[] = {
      {"equal", kTen, kTen, 0},
      {"fractions of one second", kTen + 3000 * kMs / 10, kTen + 8000 * kMs / 10, 0},
      {"0.2 s across a second boundary", kTen - 1000 * kMs / 10, kTen + 1000 * kMs / 10, -1},
      {"one second later", kTen + kSecond, kTen, 1},
      {"last unit of a second", kTen + kSecond - 1, kTen, 0},
      {"first unit of the next", kTen + kSecond, kTen + kSecond - 1, 1},
      {"mtime 0 against 1975", kMtimeZero, k1975, -1},
      {"mtime 0 against 2200", kMtimeZero, k2200, -1},
      {"2200 against mtime 0", k2200, kMtimeZero, 1},
      {"the first FILETIME units", 0, 1, 0},
      {"beyond the local calendar", kYear30000 + kSecond, kYear30000, 1},
  };
  // Running every row both ways checks the sign flips with the arguments, so an expected value of
  // 0 must hold in both orders.
  for (const ComparePair& c : cases) {
    EXPECT_EQ(CompareFileTimes(c.a, c.b), c.expected) << c.what;
    EXPECT_EQ(CompareFileTimes(c.b, c.a), -c.expected) << c.what << " (swapped)";
  }
}

// One row for TimesMatch: two times, the two tolerance flags, and whether they should count as the
// same time.
struct MatchCase {
  const char* what;
  platform::FileTime a, b;
  bool ignore2Secs, ignore1Hour;
  bool expected;
};

// The rows show that equality with no flag is not a match, and that 2 s is inclusive while 2 s
// plus 100 ns is not. The hour flag alone allows less than 1 s either side of an hour. Both flags
// together allow up to 2 s either side.
TEST(TimesMatch, RealDistanceTable) {
  // 23:30 is used so that one hour later falls on the next date, which shows the match uses the
  // real distance, not the time of day.
  const platform::FileTime day1 = Utc(2021, 3, 27, 23, 30, 0);
  const MatchCase cases[] = {
      {"equal, no tolerance", kTen, kTen, false, false, false},
      {"equal, 2 s", kTen, kTen, true, false, true},
      {"2 s", kTen, kTen + 2 * kSecond, true, false, true},
      {"2 s + 100 ns", kTen, kTen + 2 * kSecond + 1, true, false, false},
      {"2 s without the flag", kTen, kTen + 2 * kSecond, false, true, false},
      {"3 s within one minute", kTen, kTen + 3 * kSecond, true, false, false},
      {"1 s across a minute", Utc(2021, 6, 1, 10, 0, 59), Utc(2021, 6, 1, 10, 1, 0), true, false,
       true},
      {"same time of day on another date", Utc(2021, 1, 1, 10, 0, 0),
       Utc(2021, 3, 5, 10, 0, 1), true, true, false},
      {"one hour", kTen, kTen + kHour, false, true, true},
      {"one hour + 2 s, both flags", kTen, kTen + kHour + 2 * kSecond, true, true, true},
      {"one hour - 2 s, both flags", kTen, kTen + kHour - 2 * kSecond, true, true, true},
      {"one hour + 2 s + 100 ns, both flags", kTen, kTen + kHour + 2 * kSecond + 1, true, true,
       false},
      {"one hour - 2 s - 100 ns, both flags", kTen, kTen + kHour - 2 * kSecond - 1, true, true,
       false},
      {"one hour + 2 s, hour only", kTen, kTen + kHour + 2 * kSecond, false, true, false},
      {"one hour + 1 s - 100 ns, hour only", kTen, kTen + kHour + kSecond - 1, false, true, true},
      {"one hour - 1 s + 100 ns, hour only", kTen, kTen + kHour - kSecond + 1, false, true, true},
      {"one hour + 1 s, hour only", kTen, kTen + kHour + kSecond, false, true, false},
      {"one hour - 1 s, hour only", kTen, kTen + kHour - kSecond, false, true, false},
      {"one hour, 2 s only", kTen, kTen + kHour, true, false, false},
      {"23 hours", kTen, kTen + 23 * kHour, true, true, false},
      {"23:30 against 00:30 the next day", day1, Utc(2021, 3, 28, 0, 30, 0), false, true, true},
      {"mtime 0 against 1975", kMtimeZero, k1975, true, true, false},
      {"mtime 0 against 2200", kMtimeZero, k2200, true, true, false},
      {"1970 within 2 s", kMtimeZero, kMtimeZero + kSecond, true, false, true},
      {"1970 one hour apart", kMtimeZero, kMtimeZero + kHour, false, true, true},
      {"2200 one hour apart", k2200, k2200 + kHour, false, true, true},
      {"2200 within 2 s", k2200, k2200 + 2 * kSecond, true, false, true},
  };
  // The expected result must not depend on which time is passed first.
  for (const MatchCase& c : cases) {
    EXPECT_EQ(TimesMatch(c.a, c.b, c.ignore2Secs, c.ignore1Hour), c.expected) << c.what;
    EXPECT_EQ(TimesMatch(c.b, c.a, c.ignore2Secs, c.ignore1Hour), c.expected)
        << c.what << " (swapped)";
  }
}

// One row for ResolveEntry: time and size on each side, the tolerance flags, and the direction it
// should choose.
struct ResolveCase {
  const char* what;
  platform::FileTime leftTime;
  std::int64_t leftSize;
  platform::FileTime rightTime;
  std::int64_t rightSize;
  bool ignore2Secs, ignore1Hour;
  TCopyMode expected;
};

// The rows show these outcomes. Times in the same second with different sizes are ordered by the
// exact time, and exactly equal times with different sizes give cmConflict. The same second with
// the same size gives cmNot. A match under a tolerance with equal sizes stays cmUndetermined.
TEST(ResolveUndetermined, Table) {
  // 0.3 s and 0.8 s past kTen: both lie in the same whole second, yet they differ at full
  // precision.
  const platform::FileTime t03 = kTen + 3000 * kMs / 10;
  const platform::FileTime t08 = kTen + 8000 * kMs / 10;
  const ResolveCase cases[] = {
      {"same second, sizes 100 and 200: later wins", t03, 100, t08, 200, false, false,
       cmRightToLeft},
      {"same second, left later", t08, 100, t03, 200, true, true, cmLeftToRight},
      {"same second, 100 ns apart", kTen + 1, 5, kTen, 6, false, false, cmLeftToRight},
      {"exactly equal times, different sizes", kTen, 100, kTen, 200, false, false, cmConflict},
      {"same second, same size", t03, 100, t08, 100, false, false, cmNot},
      {"exactly equal", kTen, 100, kTen, 100, true, true, cmNot},
      {"0.2 s across a second, same size", kTen - kSecond / 10, 7, kTen + kSecond / 10, 7, false,
       false, cmRightToLeft},
      {"3 s, same size, 2 s tolerance", kTen, 7, kTen + 3 * kSecond, 7, true, false,
       cmRightToLeft},
      {"1 January against 5 March", Utc(2021, 1, 1, 10, 0, 0), 7, Utc(2021, 3, 5, 10, 0, 1), 7,
       true, false, cmRightToLeft},
      {"10:00:59 against 10:01:00", Utc(2021, 6, 1, 10, 0, 59), 7, Utc(2021, 6, 1, 10, 1, 0), 7,
       true, false, cmUndetermined},
      {"one hour, hour tolerance", kTen, 7, kTen + kHour, 7, false, true, cmUndetermined},
      {"23:30 against 00:30 the next day", Utc(2021, 3, 27, 23, 30, 0), 7,
       Utc(2021, 3, 28, 0, 30, 0), 7, false, true, cmUndetermined},
      {"23 hours", kTen + 23 * kHour, 7, kTen, 7, true, true, cmLeftToRight},
      {"different sizes within 2 s", kTen, 7, kTen + kSecond, 8, true, false, cmRightToLeft},
      {"mtime 0 against 1975", kMtimeZero, 7, k1975, 7, true, true, cmRightToLeft},
      {"2200 against mtime 0", k2200, 7, kMtimeZero, 7, true, true, cmLeftToRight},
  };
  // Each row gets a fresh entry, so no result carries over to the next row.
  for (const ResolveCase& c : cases) {
    TFileListEntry e;
    // Both sides exist, so the decision comes only from times and sizes.
    e.LeftExists = e.RightExists = true;
    e.LeftTime = c.leftTime;
    e.LeftSize = c.leftSize;
    e.RightTime = c.rightTime;
    e.RightSize = c.rightSize;
    // Both modes start undetermined, so the checks below prove ResolveEntry wrote each of them.
    e.CopyMode = e.DefaultMode = cmUndetermined;
    // The braces build the options from the row's two flags, in the order 2-second tolerance, then
    // one-hour tolerance.
    ResolveEntry(e, {c.ignore2Secs, c.ignore1Hour});
    EXPECT_EQ(e.CopyMode, c.expected) << c.what;
    EXPECT_EQ(e.DefaultMode, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace zezivov
