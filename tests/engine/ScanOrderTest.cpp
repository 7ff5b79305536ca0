// The sort of a list as the scan builds it gives what the general sort gives, whether the list
// has the scan's structure or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "engine/scan/ScanOrder.h"
#include "engine/scan/SortList.h"

namespace zezivov {
namespace {

// "sub/path:name" for a file, "sub/path:name/" for a folder; entries of one folder share their
// sub path as the scan's do.
std::vector<TFileListEntry> Entries(const std::vector<std::string>& specs) {
  std::vector<TFileListEntry> entries;
  SharedText sub;
  SharedText foldedSub;
  for (const std::string& text : specs) {
    TFileListEntry e;
    const size_t colon = text.find(':');
    std::string name = text.substr(colon + 1);
    e.LeftIsFolder = e.RightIsFolder = !name.empty() && name.back() == '/';
    if (e.LeftIsFolder) name.pop_back();
    if (*sub != text.substr(0, colon)) {
      sub = SharedText(text.substr(0, colon));
      foldedSub = SharedText(FoldCase(*sub));
    }
    e.SetPlace(EntryPlace{{}, {}, sub, foldedSub});
    e.Name = name;
    e.FoldedName = FoldCase(name) == name ? "" : FoldCase(name);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<std::string> Texts(const std::vector<TFileListEntry*>& list) {
  std::vector<std::string> out;
  for (const TFileListEntry* e : list) {
    out.push_back(*e->SubPath() + ":" + e->Name + (e->LeftIsFolder ? "/" : ""));
  }
  return out;
}

struct ScanOrderCase {
  const char* name;
  bool caseSensitive;
  std::vector<std::string> built;  // in the order the list holds them
};

TEST(ScanOrder, GivesTheGeneralSortsOrder) {
  for (const ScanOrderCase& c : std::vector<ScanOrderCase>{
           {"as the scan builds it", false,
            {":a/", ":b.txt", ":c/", ":D.txt", "/a:x.txt", "/a:y/", "/a/y:z.txt", "/c:w.txt"}},
           {"case-sensitive, bytes apart from folding", true,
            {":B/", ":a.txt", ":a/", "/B:Z.txt", "/B:y.txt", "/a:1"}},
           {"a folder without entries and one not descended", false,
            {":empty/", ":full/", ":skipped/", "/full:f"}},
           {"not in the scan's structure", false,
            {"/a:x.txt", ":b.txt", ":a/", "/a/y:z.txt", "/a:y/"}},
           {"one folder in two runs", false, {":a/", "/a:x", ":b/", "/b:y", "/a:z"}},
           {"names that tie", false, {":same", ":same", ":other"}},
           {"nothing at the base", false, {"/a:x"}}}) {
    SCOPED_TRACE(c.name);
    std::vector<TFileListEntry> entries = Entries(c.built);
    std::vector<TFileListEntry*> fast;
    for (TFileListEntry& e : entries) fast.push_back(&e);
    std::vector<TFileListEntry*> general = fast;
    ASSERT_TRUE(SortList(general, EntryOrder{c.caseSensitive}, nullptr));
    ASSERT_TRUE(SortScannedList(fast, c.caseSensitive, nullptr));
    EXPECT_EQ(Texts(fast), Texts(general));
    EXPECT_EQ(fast.size(), entries.size());
  }
}

}  // namespace
}  // namespace zezivov
