/*
 * Checks NameText, a byte string whose contents must survive copy, move and assignment at every
 * length. It must stay NUL-terminated, compare and order by bytes, and join with std::string. Also
 * checks SharedValue, a handle whose copies share one value.
 */
#include "base/NameText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/SharedValue.h"

namespace zezivov {
namespace {

// Lengths around the switch from in-place to heap storage, and names with NUL-free odd bytes.
std::vector<std::string> Names() {
  return {"",
          "a",
          std::string(21, 'x'),
          std::string(22, 'y'),
          std::string(23, 'z'),
          std::string(300, 'w'),
          "\x01\x02 na\xC3\xA4me.txt"};
}

TEST(NameTextTest, KeepsEveryLengthThroughCopyMoveAndAssignment) {
  for (const std::string& name : Names()) {
    SCOPED_TRACE(name.size());
    NameText text(name);
    EXPECT_EQ(text.view(), name);
    EXPECT_EQ(text.size(), name.size());
    // The byte at size() must be NUL so that c_str can be passed where a terminated string is
    // expected.
    EXPECT_EQ(text.c_str()[name.size()], '\0');
    NameText copy(text);
    EXPECT_EQ(copy, name);
    NameText moved(std::move(copy));
    EXPECT_EQ(moved, name);
    EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from name is empty
    // Copy and move assignment are tried from every length onto every other, which crosses
    // in-place and heap storage in both directions.
    for (const std::string& other : Names()) {
      NameText target(other);
      target = text;
      EXPECT_EQ(target, name);
      NameText source(text);
      target = NameText(other);
      target = std::move(source);
      EXPECT_EQ(target, name);
    }
    EXPECT_EQ("<" + text + ">", "<" + name + ">");
    EXPECT_EQ(text.str(), name);
  }
}

// The assigned view points into the target's own buffer. A 44-byte name cut at 30 must become the
// last 14 bytes, and a 6-byte name cut at 2 its last 4.
TEST(NameTextTest, AssignsFromItsOwnText) {
  NameText longName(std::string(40, 'q') + "tail");
  longName = longName.view().substr(30);
  EXPECT_EQ(longName, "qqqqqqqqqqtail");
  NameText shortName("abcdef");
  shortName = shortName.view().substr(2);
  EXPECT_EQ(shortName, "cdef");
}

TEST(NameTextTest, OrdersAsItsBytes) {
  EXPECT_LT(NameText("a"), NameText("b"));
  // Byte order puts a string before any longer string that starts with it, here across 23 and 24
  // bytes.
  EXPECT_LT(NameText(std::string(23, 'a')), NameText(std::string(23, 'a') + "b"));
  EXPECT_EQ(NameText("same"), std::string("same"));
  EXPECT_NE(NameText("same"), "other");
}

TEST(SharedValueTest, SharesOneValueUntilTheLastOwnerGoes) {
  SharedValue<std::string> first(std::string("folder"));
  SharedValue<std::string> second = first;
  // SameAs tells whether two handles share one value, not whether their contents are equal; third
  // holds equal text but is not the same.
  EXPECT_TRUE(second.SameAs(first));
  SharedValue<std::string> third(std::string("folder"));
  EXPECT_FALSE(third.SameAs(first));
  // Emptying first leaves second still holding "folder".
  first = SharedValue<std::string>();
  EXPECT_FALSE(first);
  EXPECT_EQ(*second, "folder");
  third = std::move(second);
  EXPECT_FALSE(second);  // NOLINT: a moved-from handle holds nothing
  EXPECT_EQ(*third, "folder");
  third = third;  // NOLINT: assigning a handle to itself keeps the value
  EXPECT_EQ(*third, "folder");
}

}  // namespace
}  // namespace zezivov
