// The copying and result windows' texts: byte progress in 64 bits, the error line's shortening
// steps, and what the result window shows.
#include "engine/CopyProgressTexts.h"

#include <gtest/gtest.h>

#include "base/FormatSettings.h"

namespace zezivov {
namespace {

// Both units exceed what 32 bits can hold, so any size or product built from them overflows if the
// code under test narrows to 32 bits.
constexpr std::int64_t kTiB = 1LL << 40;
constexpr std::int64_t kTB = 1000LL * 1000 * 1000 * 1000;

// Each case is a done/size pair with its percent text and bar position: 5 of 100 gives "  5.00"
// and 500, so the bar counts a hundred steps per percent. A size of zero gives zero whether done
// is 0 or 7, with no division. One byte short of 3 TB already prints "100.00", because the percent
// rounds, while the bar stays at 9999 and only fills when done equals size.
TEST(CopyProgressTextsTest, PercentagesAndBarsHoldSizesBeyondThirtyTwoBits) {
  const struct {
    std::int64_t done, size;
    const char* percent;
    int bar;
  } cases[] = {
      {5, 100, "  5.00", 500},
      {0, 0, "  0.00", 0},
      {7, 0, "  0.00", 0},
      {100, 100, "100.00", kByteBarRange},
      {kTiB + kTiB / 2, 3 * kTiB, " 50.00", kByteBarRange / 2},
      {3 * kTB - 1, 3 * kTB, "100.00", 9999},
      {3 * kTB / 4, 3 * kTB, " 25.00", 2500},
  };
  // Streaming done/size into each expectation names the case that failed.
  for (const auto& c : cases) {
    EXPECT_EQ(PercentText(c.done, c.size), c.percent) << c.done << "/" << c.size;
    EXPECT_EQ(ByteBarPosition(c.done, c.size), c.bar) << c.done << "/" << c.size;
  }
}

TEST(CopyProgressTextsTest, PadTenCutsLongSizeTexts) {
  // Short texts are padded with spaces to ten characters; "1023.999 MB" has eleven, so its last
  // character is cut.
  EXPECT_EQ(Pad10("1.500 kB"), "1.500 kB  ");
  EXPECT_EQ(Pad10("1023.999 MB"), "1023.999 M");
  // Default formats are set so the length does not depend on formats an earlier test left behind.
  SetCurrentFormats(FormatSettings{});
  // The expected length is written as its parts, 10 + 4 + 10 + 2 + 6 + 2 = 34 characters, even for
  // zero of zero bytes.
  EXPECT_EQ(ByteProgressText(0, 0).size(), 10u + 4 + 10 + 2 + 6 + 2);
}

TEST(CopyProgressTextsTest, ErrorLineShorteningSteps) {
  EXPECT_EQ(ShortenMessageWord("Errors. Last message: MESSAGE Essage"),
            "Errors. Last msg: MSG SG");
  // With the flag set, the count moves to the front followed by two spaces; without it, one space.
  // A text with no count comes back unchanged.
  EXPECT_EQ(ShortenErrorCount("Errors with 3 File(s). Last msg: x", true), "3  Errors. Last msg: x");
  EXPECT_EQ(ShortenErrorCount("Errors with 3 File(s).", false), "3 Errors.");
  EXPECT_EQ(ShortenErrorCount("no count", false), "no count");
  EXPECT_EQ(WithoutLineBreaks("a\r\nb\r\n"), "ab");
}

// A zero count shows as an empty text unless a transfer was planned for that side: ToLeftCount = 1
// makes the left side read "0 (0.0kB)". 3565158 bytes divided by 1048576 gives 3.4, hence "12
// (3.4MB)".
TEST(CopyProgressTextsTest, ResultWindowShowsWhatHappenedOrWasPlanned) {
  tSyncResults r;
  ReviewCounters planned;
  planned.ToLeftCount = 1;
  r.AddedRight = 12;
  r.BytesAddedRight = 3565158;
  r.RenamedLeft = 2;
  ResultWindowTexts t = ResultTexts(r, planned, {});
  EXPECT_TRUE(t.added.visible);
  EXPECT_EQ(t.added.right, "12 (3.4MB)");
  EXPECT_EQ(t.added.left, "0 (0.0kB)");
  EXPECT_FALSE(t.moved.visible);
  EXPECT_FALSE(t.deleted.visible);
  EXPECT_TRUE(t.renamed.visible);
  EXPECT_EQ(t.renamed.left, "2");
  EXPECT_EQ(t.renamed.right, "");
  EXPECT_EQ(t.renamedCaption, "Renamed (older v.):");
  EXPECT_FALSE(t.foldersCreated.visible);
  EXPECT_EQ(t.errors, "Errors with 0 File(s).");
  EXPECT_EQ(t.zipOrSpace, "");
  r = tSyncResults{};
  r.RenamedRight = 1;
  r.MovedLeft = 1;
  t = ResultTexts(r, ReviewCounters{}, {});
  // With only RenamedRight set, the caption reads "older versions" rather than the short "older
  // v." seen when RenamedLeft was 2.
  EXPECT_EQ(t.renamedCaption, "Renamed (older versions):");
  EXPECT_TRUE(t.moved.visible);
  EXPECT_EQ(t.added.right, "");
}

// When a ZIP failure occurs together with a lack of space, the ZIP text is shown (third case). The
// two ZIP failures together get a combined text of their own.
TEST(CopyProgressTextsTest, ZipAndSpaceLines) {
  const struct {
    bool create, copy, space;
    const char* text;
  } cases[] = {
      {true, true, false,
       "Error creating ZIP package(s) and copying to destination. Operation may be incomplete!"},
      {false, true, false, "Error copying ZIP package(s) to destination. Operation incomplete!"},
      {true, false, true,
       "Error creating ZIP package(s) in TEMP folder. Operation may be incomplete!"},
      {false, false, true, "Not all files could be copied to the media."},
      {false, false, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResultTexts({}, {}, {c.space, c.create, c.copy}).zipOrSpace, c.text);
  }
  EXPECT_EQ(UnpackedPackagesText(0), "");
  EXPECT_EQ(UnpackedPackagesText(1), "One ZIP package not unpacked yet");
  // Counts above one are printed with two spaces before the words, as the expected text shows.
  EXPECT_EQ(UnpackedPackagesText(3), "3  ZIP packages not unpacked yet");
}

}  // namespace
}  // namespace zezivov
