// The benchmark trees: the same on every machine for the same seed, and a mutation step that
// touches the shares of files it is asked to, each file in one set only.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "TreeGenerator.h"
#include "TreeMutation.h"
#include "support/TestEnvironment.h"

namespace zezivov::bench {
namespace {

using test::ReadFile;
using test::TempFolder;

// The small tree at a scale of a few hundred files, in its 936 folders.
constexpr double kFewHundredFiles = 0.003;

// Small gives a kSmall spec for the seed at kFewHundredFiles; the first test pins seed 1 of this
// spec to 300 files in 936 folders.
TreeSpec Small(std::uint64_t seed) { return {TreeKind::kSmall, seed, kFewHundredFiles}; }

// NameOf keeps the text after the last '/': "a/b/c.txt" gives "c.txt". With no slash, rfind
// returns npos, npos + 1 wraps to 0, and the whole path comes back.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A file starts with the line naming it, cut when the file is shorter.
void ExpectNamesItself(const std::string& root, const TreeEntry& file) {
  // The header is the path plus a newline, cut to the file's size. For "d/x", that is 4 bytes with
  // the newline, so a 2-byte file expects "d/". A 0-byte file expects an empty header, which it
  // always matches.
  const std::string header = (file.path + "\n").substr(0, file.size);
  // Only the first header.size() bytes are compared, so any content after the header is free.
  EXPECT_EQ(ReadFile(root + "/" + file.path).substr(0, header.size()), header) << file.path;
}

// FilesByPath keys each non-folder entry by its path; emplace keeps the first entry should a path
// repeat.
std::map<std::string, TreeEntry> FilesByPath(const std::vector<TreeEntry>& entries) {
  std::map<std::string, TreeEntry> files;
  for (const TreeEntry& entry : entries) {
    if (!entry.folder) files.emplace(entry.path, entry);
  }
  return files;
}

// Seeds 1, 1 and 2 give three trees. The two seed-1 trees must agree in digest, byte count and
// every file's content, and the seed-2 tree must differ in digest.
TEST(TreeGeneratorTest, TheSameSeedMakesTheSameTreeAndAnotherSeedAnother) {
  const TempFolder temp;
  const TreeSummary first = GenerateTree(temp / "first", Small(1));
  const TreeSummary again = GenerateTree(temp / "again", Small(1));
  const TreeSummary other = GenerateTree(temp / "other", Small(2));
  EXPECT_EQ(first.digest, again.digest);
  EXPECT_EQ(first.bytes, again.bytes);
  EXPECT_NE(first.digest, other.digest);
  EXPECT_EQ(first.files, 300u);
  EXPECT_EQ(first.folders, 936u);
  for (const TreeEntry& entry : ListTree(temp / "first")) {
    if (!entry.folder) {
      ASSERT_EQ(ReadFile(temp / "first/" + entry.path), ReadFile(temp / "again/" + entry.path))
          << entry.path;
    }
  }
}

// Every file name is unique over the whole tree, which lets the mutation test find a moved file by
// name. Each file is at most 16u << 10 = 16384 bytes and starts with its own header.
TEST(TreeGeneratorTest, FilesNameThemselvesAndAreWrittenInFull) {
  const TempFolder temp;
  GenerateTree(temp / "tree", Small(1));
  std::set<std::string> names;
  for (const TreeEntry& entry : ListTree(temp / "tree")) {
    if (entry.folder) continue;
    EXPECT_TRUE(names.insert(NameOf(entry.path)).second) << "a second " << entry.path;
    EXPECT_LE(entry.size, 16u << 10);
    ExpectNamesItself(temp / "tree", entry);
    struct stat status {};
    ASSERT_EQ(::stat((temp / "tree/" + entry.path).c_str(), &status), 0);
    // st_blocks counts 512-byte units, so a file written in full and not left with holes needs
    // enough of them: a 5000-byte file needs at least 10 blocks (5120 bytes).
    EXPECT_GE(static_cast<std::uint64_t>(status.st_blocks) * 512, entry.size) << "sparse";
  }
}

// GenerateTree throws std::runtime_error for a folder that already holds a file, and the file
// keeps its content.
TEST(TreeGeneratorTest, RefusesAFolderThatHoldsSomething) {
  const TempFolder temp;
  test::WriteFile(temp / "tree/keep.txt", "mine");
  EXPECT_THROW(GenerateTree(temp / "tree", Small(1)), std::runtime_error);
  EXPECT_EQ(ReadFile(temp / "tree/keep.txt"), "mine");
}

TEST(TreeGeneratorTest, AMutationStepTouchesDisjointSetsOfTheSharesAsked) {
  const TempFolder temp;
  GenerateTree(temp / "tree", Small(1));
  const std::vector<TreeEntry> before = ListTree(temp / "tree");
  // Of the 300 files, the shares come to 30 changed (0.1), 15 deleted, 15 moved and 12 added
  // (0.04), the counts checked at the end.
  const MutationStep step{7, {.changed = 0.1, .deleted = 0.05, .moved = 0.05, .added = 0.04}};
  MutateTree(temp / "tree", step);
  const std::vector<TreeEntry> after = ListTree(temp / "tree");

  const std::map<std::string, TreeEntry> old = FilesByPath(before);
  const std::map<std::string, TreeEntry> now = FilesByPath(after);
  // Lookup by name is sound only because names are unique across the tree, so a moved file shows
  // up under its name in another folder.
  std::map<std::string, TreeEntry> oldByName, nowByName;
  for (const auto& [path, entry] : old) oldByName.emplace(NameOf(path), entry);
  for (const auto& [path, entry] : now) nowByName.emplace(NameOf(path), entry);
  // latest is the newest time of any entry before the step, folders included; everything the step
  // writes must be newer.
  const std::int64_t latest =
      std::max_element(before.begin(), before.end(), [](const TreeEntry& a, const TreeEntry& b) {
        return a.nanoseconds < b.nanoseconds;
      })->nanoseconds;

  // Each file before is kept, changed, moved or deleted; each file after is kept, changed,
  // moved there or added: one set each, so the sets cannot overlap.
  int changed = 0, moved = 0, deleted = 0, added = 0;
  std::set<std::string> touchedFolders;
  for (const auto& [path, entry] : old) {
    const auto stayed = now.find(path);
    const auto elsewhere = nowByName.find(NameOf(path));
    // A file still at its path keeps its time and size when untouched. A newer time means it was
    // changed, and its new content must still start with its header.
    if (stayed != now.end()) {
      if (stayed->second.nanoseconds == entry.nanoseconds) {
        EXPECT_EQ(stayed->second.size, entry.size) << path;
        continue;
      }
      EXPECT_GT(stayed->second.nanoseconds, latest) << path;
      ExpectNamesItself(temp / "tree", stayed->second);
      ++changed;
    } else if (elsewhere != nowByName.end()) {
      EXPECT_EQ(elsewhere->second.size, entry.size) << path;
      EXPECT_EQ(elsewhere->second.nanoseconds, entry.nanoseconds) << path;
      EXPECT_NE(ParentPath(elsewhere->second.path), ParentPath(path)) << path;
      touchedFolders.insert(ParentPath(path));
      touchedFolders.insert(ParentPath(elsewhere->second.path));
      ++moved;
    } else {
      touchedFolders.insert(ParentPath(path));
      ++deleted;
    }
  }
  // A name absent from the old tree marks an added file.
  for (const auto& [path, entry] : now) {
    if (oldByName.contains(NameOf(path))) continue;
    EXPECT_GT(entry.nanoseconds, latest) << path;
    ExpectNamesItself(temp / "tree", entry);
    touchedFolders.insert(ParentPath(path));
    ++added;
  }
  EXPECT_EQ(changed, 30);
  EXPECT_EQ(deleted, 15);
  EXPECT_EQ(moved, 15);
  EXPECT_EQ(added, 12);
  // Changed files never enter touchedFolders, so a folder holding only changed files must keep its
  // old time; every touched folder must be newer than latest.
  for (const TreeEntry& entry : after) {
    if (entry.folder) {
      EXPECT_EQ(entry.nanoseconds > latest, touchedFolders.contains(entry.path)) << entry.path;
    }
  }
}

// Two trees from seed 1 given the same step {3} must end with equal digests, and a further step
// {4} on "a" must change its digest.
TEST(TreeGeneratorTest, TheSameStepOnTheSameTreeGivesTheSameTree) {
  const TempFolder temp;
  for (const char* name : {"a", "b"}) {
    GenerateTree(temp / name, Small(1));
  }
  const TreeSummary a = MutateTree(temp / "a", {3});
  const TreeSummary b = MutateTree(temp / "b", {3});
  EXPECT_EQ(a.digest, b.digest);
  EXPECT_NE(MutateTree(temp / "a", {4}).digest, a.digest);
}

}  // namespace
}  // namespace zezivov::bench
