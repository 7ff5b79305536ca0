// The right listings that automatic runs keep: a second automatic run reads no right folder,
// and only this profile's listing of the right base folder itself skips its check.
#include <algorithm>
#include <filesystem>

#include "ScanTestSupport.h"
#include "engine/scan/RightListingCache.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;

class RightListingCacheTest : public test::ScanTest {
 protected:
  void SetUp() override {
    test::ScanTest::SetUp();
    BuildTree(left, {File("l.txt"), File("sub/ls.txt")});
    BuildTree(right, {File("r.txt"), File("sub/rs.txt")});
    profile.CacheRightList = true;
    profile.AutomaticRun = true;
  }
};

TEST_F(RightListingCacheTest, ASecondAutomaticRunReadsNoRightFolder) {
  ASSERT_TRUE(Build(true));
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(owner.RightListings().size(), 2u);
  // The right folder is gone: only kept listings can give the same list.
  std::filesystem::remove_all(right);
  ASSERT_TRUE(Build(true));
  EXPECT_EQ(Rows(), rows);
  owner.RightListings().DropProfile("scan");
  EXPECT_FALSE(Build(true));
  EXPECT_EQ(profile.LastResult, "can't access right path");
}

// An unattended run keeps listings without its files' stored attributes; once the profile filters
// by attributes, those listings are replaced by ones that hold every value.
TEST_F(RightListingCacheTest, ListingsWithoutStoredValuesGiveWayToAnAttributeFilter) {
  const auto unreadKept = [this] {
    const CachedListing* kept = owner.RightListings().Find("scan", right + "/sub");
    if (kept == nullptr) return -1;
    return static_cast<int>(std::count_if(kept->listing->begin(), kept->listing->end(),
                                          [](const FoundItem& item) { return item.DosAttributeUnread; }));
  };
  ASSERT_TRUE(Build(true));
  EXPECT_EQ(unreadKept(), 1);  // sub/rs.txt
  profile.FilterAttributes = true;
  profile.AttrNormal = profile.AttrArchive = true;
  ASSERT_TRUE(Build(true));
  EXPECT_EQ(owner.RightListings().size(), 2u);
  EXPECT_EQ(unreadKept(), 0);
}

TEST_F(RightListingCacheTest, AnotherProfilesListingDoesNotSkipTheCheck) {
  ASSERT_TRUE(Build(true));
  std::filesystem::remove_all(right);
  test::RecordingProfile other(&owner, "other");
  other.LeftPath = left;
  other.RightPath = right;
  other.IncludeSubfolders = other.CacheRightList = other.AutomaticRun = true;
  EXPECT_FALSE(other.BuildFileList(true, false, true, true, true));
  EXPECT_EQ(other.LastResult, "can't access right path");
}

TEST_F(RightListingCacheTest, OnlyTheListingOfTheRightBaseItselfSkipsTheCheck) {
  owner.RightListings().Add("scan", right + "/sub", std::make_shared<FolderListing>(), false);
  std::filesystem::remove_all(right);
  EXPECT_FALSE(Build(true));
  EXPECT_EQ(profile.LastResult, "can't access right path");
}

// A kept listing was sorted before the case probe of this run made the order case-sensitive:
// merged as it is, one name would become two one-sided entries copied both ways unchecked.
TEST_F(RightListingCacheTest, AKeptListingFollowsTheOrderOfTheRunThatUsesIt) {
  BuildTree(left, {File("apple.txt"), File("Banana.txt")});
  BuildTree(right, {File("apple.txt"), File("Banana.txt")});
  ASSERT_TRUE(Build(true));
  const std::vector<std::string> rows = Rows();
  ASSERT_TRUE(Build(true));
  EXPECT_EQ(Rows(), rows);
  const auto banana = std::count_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.find("/Banana.txt") != std::string::npos;
  });
  EXPECT_EQ(banana, 1);
}

TEST_F(RightListingCacheTest, ManualRunsNeitherKeepNorUseListings) {
  profile.AutomaticRun = false;
  ASSERT_TRUE(Build(true));
  EXPECT_EQ(owner.RightListings().size(), 0u);
}

TEST(RightListingCache, KeysArePairsAndTheFirstListingStays) {
  RightListingCache cache;
  auto first = std::make_shared<FolderListing>(1);
  cache.Add("a", "/b/c", first, false);
  cache.Add("a", "/b/c", std::make_shared<FolderListing>(), true);
  ASSERT_NE(cache.Find("a", "/b/c"), nullptr);
  EXPECT_EQ(cache.Find("a", "/b/c")->listing, first);
  EXPECT_FALSE(cache.Find("a", "/b/c")->incomplete);
  // "a" + "/b/c" and "a/b" + "/c" join to the same text, yet are different keys.
  EXPECT_EQ(cache.Find("a/b", "/c"), nullptr);
  cache.Add("a/b", "/c", first, false);
  cache.DropProfile("a");
  EXPECT_EQ(cache.Find("a", "/b/c"), nullptr);
  EXPECT_NE(cache.Find("a/b", "/c"), nullptr);
}

TEST(RightListingCache, TheSizeCountsEveryKeptListingOnce) {
  RightListingCache cache;
  const auto listing = std::make_shared<FolderListing>();
  cache.Add("a", "/x", listing, false);
  cache.Add("a", "/x", listing, true);
  cache.Add("a", "/y", listing, false);
  cache.Add("b", "/x", listing, false);
  EXPECT_EQ(cache.size(), 3u);
  cache.DropProfile("a");
  cache.DropProfile("nobody");
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_NE(cache.Find("b", "/x"), nullptr);
  cache.Clear();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.Find("b", "/x"), nullptr);
}

}  // namespace
}  // namespace zezivov
