/*
 * Checks the "/"-separated path helpers. They collapse repeated delimiters but keep a leading "//"
 * share prefix, and strip trailing delimiters, optionally keeping the root. They also match
 * prefixes by whole segment and exact case, and join and split paths.
 */
#include <gtest/gtest.h>

#include "base/Path.h"

namespace zezivov {
namespace {

TEST(CleanPath, CollapsesDelimitersButKeepsANetworkShare) {
  // Only a leading run of delimiters may keep two of them, so "///server" becomes "//server". Each
  // other run shrinks to one, and a trailing delimiter stays.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/data//docs///x", "/data/docs/x"},
      {"//server/share//dir", "//server/share/dir"},
      {"///server", "//server"},
      {"/a/", "/a/"},
      {"", ""},
      {"/", "/"},
      {"a::b", "a::b"},  // no drive letters here: ":" is an ordinary character
  };
  for (const auto& c : cases) EXPECT_EQ(CleanPath(c.in), c.out) << c.in;
}

// Stripping a root made only of delimiters gives "" unless the second argument asks to keep a
// single "/".
TEST(StripTrailingDelims, RemovesEveryTrailingDelimiterAndTheRootOnlyWhenAsked) {
  const struct {
    const char* in;
    const char* out;
    const char* outKeepingRoot;
  } cases[] = {
      {"/data/docs", "/data/docs", "/data/docs"},
      {"/data/docs/", "/data/docs", "/data/docs"},
      {"/data///", "/data", "/data"},
      {"//server/share/", "//server/share", "//server/share"},
      {"/", "", "/"},
      {"///", "", "/"},
      {"", "", ""},
      {"docs/", "docs", "docs"},
      {"/a/b c", "/a/b c", "/a/b c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StripTrailingDelims(c.in), c.out) << c.in;
    EXPECT_EQ(StripTrailingDelims(c.in, true), c.outKeepingRoot) << c.in;
  }
}

// "/database" is not below "/data" because the match must end at a delimiter or at the end, and
// case must agree. Every path is below "/".
TEST(IsPathAtOrBelow, MatchesWholeSegmentsOnlyAndCaseExactly) {
  EXPECT_TRUE(IsPathAtOrBelow("/data", "/data"));
  EXPECT_TRUE(IsPathAtOrBelow("/data/x", "/data"));
  EXPECT_TRUE(IsPathAtOrBelow("/data/x", "/data/"));
  EXPECT_FALSE(IsPathAtOrBelow("/database/x", "/data"));
  EXPECT_FALSE(IsPathAtOrBelow("/Data/x", "/data"));
  EXPECT_TRUE(IsPathAtOrBelow("/anything", "/"));
}

TEST(JoinAndSplit, HandleDelimitersAtTheSeam) {
  // Joining leaves exactly one delimiter at the seam, whichever sides bring one.
  EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(ParentPath("/a/b"), "/a");
  // The parent of a top-level entry is the root "/", not "".
  EXPECT_EQ(ParentPath("/a"), "/");
  EXPECT_EQ(FileNamePart("/a/b.txt"), "b.txt");
}

}  // namespace
}  // namespace zezivov
