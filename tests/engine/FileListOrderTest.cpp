// The order of the file list and of folder listings, and the cancellable sort.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "engine/scan/FileList.h"
#include "engine/scan/SortList.h"
#include "platform/MessagePump.h"

namespace zezivov {
namespace {

// "sub/path:name" for a file, "sub/path:name/" for a folder.
TFileListEntry Entry(const std::string& text) {
  TFileListEntry e;
  const size_t colon = text.find(':');
  const std::string sub = text.substr(0, colon);
  std::string name = text.substr(colon + 1);
  e.LeftIsFolder = e.RightIsFolder = !name.empty() && name.back() == '/';
  if (e.LeftIsFolder) name.pop_back();
  e.SetPlace(EntryPlace{{}, {}, SharedText(sub), SharedText(FoldCase(sub))});
  e.Name = name;
  e.FoldedName = FoldCase(name) == name ? "" : FoldCase(name);
  return e;
}

std::vector<std::string> Sorted(const std::vector<std::string>& specs, bool caseSensitive) {
  std::vector<TFileListEntry> entries;
  for (const std::string& text : specs) entries.push_back(Entry(text));
  std::vector<TFileListEntry*> list;
  for (TFileListEntry& e : entries) list.push_back(&e);
  EXPECT_TRUE(SortList(list, EntryOrder{caseSensitive}, nullptr));
  std::vector<std::string> out;
  for (const TFileListEntry* e : list) {
    out.push_back(*e->SubPath() + ":" + e->Name + (e->LeftIsFolder ? "/" : ""));
  }
  return out;
}

struct OrderCase {
  const char* name;
  bool caseSensitive;
  std::vector<std::string> expected;  // given reversed to the sort
};

TEST(FileListOrder, FoldersPrecedeTheirContentsAndFilesPrecedeSubfolders) {
  const std::string b1 = "a\x01";
  const std::string b2 = "a\x02";
  for (const OrderCase& c : std::vector<OrderCase>{
           {"files, then folders, each before its contents", false,
            {":a.txt", ":b/", "/b:c.txt"}},
           {"a folder sorts after every file of its folder", false, {":b.txt", ":z.txt", ":a/"}},
           {"a folder's contents come before a sibling continuing its name", false,
            {":a/", "/a:z.txt", "/a:sub/", "/a/sub:y.txt", ":ab/", "/ab:x.txt"}},
           {"bytes break a tie of letter case", false, {":README.TXT", ":Readme.txt"}},
           {"case-sensitive: bytes alone", true, {":README.TXT", ":Readme.txt", ":a.txt"}},
           {"folded: letter case is ignored first", false, {":a.txt", ":B.txt", ":c.txt"}},
           // Unfolded, "ärger" (C3 A4) would come after "Öl" (C3 96).
           {"umlauts fold like letters", false,
            {":Ärger.txt", ":ärger.txt", ":Öl.txt", ":ölig.txt"}},
           // Bytes 1 and 2 are ordinary name bytes: a folder still precedes its contents and
           // its contents precede a sibling whose name continues the folder's.
           {"names with bytes 1 and 2", false,
            {":" + b1 + ".txt", ":a/", "/a:f.txt", "/a:x/", ":" + b1 + "/", "/" + b1 + ":g.txt",
             ":" + b2 + "/", ":a0/"}},
       }) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> reversed(c.expected.rbegin(), c.expected.rend());
    EXPECT_EQ(Sorted(reversed, c.caseSensitive), c.expected);
  }
}

TEST(FileListOrder, FolderListingsCompareFoldedThenByBytes) {
  FoundItem a{"Ärger", FoldCase("Ärger")};
  FoundItem b{"ärger", FoldCase("ärger")};
  FoundItem c{"Öl", ""};
  EXPECT_LT(CompareFoundNames(a, b, false), 0);
  // Ä before Ö after folding; ä (C3 A4) would not be.
  EXPECT_LT(CompareFoundNames(b, c, false), 0);
  EXPECT_GT(CompareFoundNames(b, c, true), 0);
}

// McIlroy's adversary: it decides each comparison as late as possible so as to drive a
// quicksort into its worst case.
class Adversary {
 public:
  explicit Adversary(int n) : value_(static_cast<size_t>(n), n), gas_(n) {}
  int operator()(const int* x, const int* y) {
    int& vx = value_[static_cast<size_t>(*x)];
    int& vy = value_[static_cast<size_t>(*y)];
    if (vx == gas_ && vy == gas_) {
      if (*x == candidate_) {
        vx = solid_++;
      } else {
        vy = solid_++;
      }
    }
    if (vx == gas_) {
      candidate_ = *x;
    } else if (vy == gas_) {
      candidate_ = *y;
    }
    return vx - vy;
  }
  int Value(int i) const { return value_[static_cast<size_t>(i)]; }

 private:
  std::vector<int> value_;
  int gas_;
  int solid_ = 0;
  int candidate_ = 0;
};

TEST(SortList, StaysShallowAgainstAnAdversary) {
  constexpr int n = 10000;
  std::vector<int> ids(n);
  std::vector<const int*> list;
  for (int i = 0; i < n; ++i) ids[static_cast<size_t>(i)] = i;
  for (const int& id : ids) list.push_back(&id);
  Adversary adversary(n);
  const std::uint64_t before = SortStatistics().comparisons;
  ASSERT_TRUE(SortList(list, std::ref(adversary), nullptr));
  EXPECT_LE(SortStatistics().maxDepth, 2 * std::log2(n));
  // n log n work, not n squared.
  EXPECT_LT(SortStatistics().comparisons - before, 60u * n * 14u / 10u);
  for (size_t i = 1; i < list.size(); ++i) {
    EXPECT_LT(adversary.Value(*list[i - 1]), adversary.Value(*list[i]));
  }
}

TEST(SortList, ACancelReturnsWithinAThousandComparisons) {
  std::vector<int> values(10000);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>((i * 7919) % 10007);
  std::vector<const int*> list;
  for (const int& v : values) list.push_back(&v);
  int pumps = 0;
  platform::SetMessagePumpHook([&] { ++pumps; });
  const std::uint64_t before = SortStatistics().comparisons;
  const bool done = SortList(list, [](const int* a, const int* b) { return *a - *b; },
                             [] { return true; });
  platform::SetMessagePumpHook(nullptr);
  EXPECT_FALSE(done);
  EXPECT_LE(SortStatistics().comparisons - before, 1000u);
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(list.size(), values.size());  // partly sorted, nothing lost
}

}  // namespace
}  // namespace zezivov
