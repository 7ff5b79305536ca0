// The "Pos" record: its length rule, its columns and its unparsable fields.
#include "host/WindowPlacement.h"

#include <gtest/gtest.h>

namespace zezivov {
namespace {

TEST(WindowPlacementTest, EncodesRightAlignedColumns) {
  // Each of the four numbers is right-aligned in five characters and followed by a space and the
  // one-digit state: 5+5+5+5+2 = 22 characters in total.
  EXPECT_EQ(EncodePlacement(10, 20, 800, 600, 0), "   10   20  800  600 0");
  EXPECT_EQ(EncodePlacement(-8, -8, 1936, 1056, 2), "   -8   -8 1936 1056 2");
  EXPECT_EQ(EncodePlacement(0, 0, 0, 0, 1).size(), kPlacementLength);
}

TEST(WindowPlacementTest, ClampsNumbersThatDoNotFit) {
  // Values that do not fit are clamped: 123456 becomes 99999, and -123456 becomes -9999, which
  // fills five characters with its sign; state 7 becomes 2.
  EXPECT_EQ(EncodePlacement(123456, -123456, 5, 5, 7), "99999-9999    5    5 2");
}

TEST(WindowPlacementTest, DecodesEveryField) {
  const auto record = DecodePlacement("   10   20  800  600 2");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->left, 10);
  EXPECT_EQ(record->top, 20);
  EXPECT_EQ(record->width, 800);
  EXPECT_EQ(record->height, 600);
  EXPECT_EQ(record->state, 2);
}

TEST(WindowPlacementTest, IgnoresValuesOfAnyOtherLength) {
  // These values are empty, one character short or one character long, or have their spaces moved,
  // and each is rejected as a whole.
  for (const char* value : {"", "   10   20  800  600 ", "   10   20  800  600 0 ",
                            "  10   20  800  600 0", "   10   20  800  600  0"}) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(DecodePlacement(value));
  }
}

TEST(WindowPlacementTest, UnparsableFieldsAreEmpty) {
  // Each field is read as a whole: "  abc", "  8x0" with a stray letter, and a blank field all
  // come back empty, while the good fields around them still parse.
  const std::string value = std::string("  abc") + "   20" + "  8x0" + "     " + " 0";
  const auto record = DecodePlacement(value);
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->left);
  EXPECT_EQ(record->top, 20);
  EXPECT_FALSE(record->width);
  EXPECT_FALSE(record->height);
  EXPECT_EQ(record->state, 0);
  // A state character that is not a digit leaves only the state empty.
  EXPECT_FALSE(DecodePlacement("    1    2    3    4 z")->state);
}

TEST(WindowPlacementTest, RoundTrips) {
  // 99999 is the largest height that fits in five characters, so the round trip also covers the
  // edge of the width.
  const std::string value = EncodePlacement(-5, 7, 321, 99999, 1);
  const auto record = DecodePlacement(value);
  ASSERT_TRUE(record);
  EXPECT_EQ(EncodePlacement(*record->left, *record->top, *record->width, *record->height,
                            *record->state),
            value);
}

TEST(WindowPlacementTest, KeyIsPosAndTheStorageName) {
  // The key is "Pos" with the storage name appended directly.
  EXPECT_EQ(PlacementKey("FSyncMain"), "PosFSyncMain");
}

}  // namespace
}  // namespace zezivov
