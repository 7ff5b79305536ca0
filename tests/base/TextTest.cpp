#include <gtest/gtest.h>

#include "base/Text.h"

namespace zezivov {
namespace {

TEST(FoldCase, FoldsAsciiAndTheThreeUmlautsOnly) {
  EXPECT_EQ(FoldCase("abcXYZ09"), "ABCXYZ09");
  EXPECT_EQ(FoldCase("\xC3\xA4rger \xC3\xB6l \xC3\xBC"), "\xC3\x84RGER \xC3\x96L \xC3\x9C");
  // é (C3 A9) and ß (C3 9F) stay as they are.
  EXPECT_EQ(FoldCase("\xC3\xA9\xC3\x9F"), "\xC3\xA9\xC3\x9F");
  EXPECT_TRUE(SameTextFolded("\xC3\xB6L", "\xC3\x96l"));
}

TEST(CutAtCharBoundary, NeverSplitsAUtf8Character) {
  const std::string text = "ab\xC3\xA4" "c";  // a b ä c
  EXPECT_EQ(CutAtCharBoundary(text, 3), "ab");
  EXPECT_EQ(CutAtCharBoundary(text, 4), "ab\xC3\xA4");
  EXPECT_EQ(CutAtCharBoundary(text, 10), text);
}

TEST(ParseInt64, RejectsAnythingButAWholeNumber) {
  long long v = 0;
  EXPECT_TRUE(ParseInt64("-42", v));
  EXPECT_EQ(v, -42);
  EXPECT_FALSE(ParseInt64("4 2", v));
  EXPECT_FALSE(ParseInt64("", v));
  EXPECT_FALSE(ParseInt64("99999999999999999999", v));
}

}  // namespace
}  // namespace zezivov
