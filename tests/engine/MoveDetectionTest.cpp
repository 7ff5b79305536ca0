// Moved files: the hashed search against the search of the whole list as the rules describe
// it, on many random lists, and the cases that decide ties, names, gates and "Skip".
#include "engine/decide/MoveDetection.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/decide/MovePartnerIndex.h"
#include "engine/ProgressDialog.h"
#include "engine/decide/TimeComparison.h"
#include "platform/MessagePump.h"
#include "support/EntryListBuilder.h"
#include "support/RecordingProfile.h"
#include "support/QuietProgressWindow.h"

namespace zezivov {
namespace {

using test::Utc;

// FileTime counts 100-nanosecond ticks, so ten million of them make one second; kHour and the
// offsets below are built from it.
constexpr platform::FileTime kSecond = 10000000;
constexpr platform::FileTime kHour = 3600 * kSecond;
const platform::FileTime kT = Utc(2022, 5, 4, 12, 0, 0);

bool LeftOnly(const TFileListEntry& e) { return e.LeftExists && !e.RightExists; }
bool RightOnly(const TFileListEntry& e) { return e.RightExists && !e.LeftExists; }
// An entry may join a move pair only if neither side is a folder, it is not already a move, its
// action is not cmNot, and it is not a version copy.
bool TakesPart(const TFileListEntry& e) {
  return !e.LeftIsFolder && !e.RightIsFolder && e.CopyMode != cmMove && e.CopyMode != cmNot &&
         !e.IsVersionCopy;
}
// A partner path is the other entry's sub-path, with the root written as "/".
std::string Folder(const TFileListEntry& e) { return e.SubPath()->empty() ? "/" : e.SubPath().str(); }

// The search of the whole list, entry by entry in list order, with the partner test: files on
// opposite sides only, neither a move already nor without action, no version copies, the same
// base folders, name, size and a matching time.
void ReferenceSearch(std::vector<TFileListEntry>& list, bool ignore2Secs, bool ignore1Hour,
                     bool matchLeftOnly, bool matchRightOnly) {
  // Finds a partner for entry i on the opposite side and pairs with the first qualifying entry in
  // list order. When partnerOnLeft is true, p exists on the right, so p's right time and size are
  // compared with each candidate's left ones.
  auto search = [&](size_t i, bool partnerOnLeft) {
    TFileListEntry& p = list[i];
    const platform::FileTime pTime = partnerOnLeft ? p.RightTime : p.LeftTime;
    const std::int64_t pSize = partnerOnLeft ? p.RightSize : p.LeftSize;
    for (size_t j = 0; j < list.size(); ++j) {
      if (j == i) continue;
      TFileListEntry& s = list[j];
      // TakesPart rejects cmMove, so an entry already paired earlier in the walk is no longer a
      // candidate.
      if (!(partnerOnLeft ? LeftOnly(s) : RightOnly(s)) || !TakesPart(s)) continue;
      if (!(s.LeftBase() == p.LeftBase()) || !(s.RightBase() == p.RightBase())) continue;
      if (s.Name != p.Name) continue;
      if ((partnerOnLeft ? s.LeftSize : s.RightSize) != pSize) continue;
      const platform::FileTime sTime = partnerOnLeft ? s.LeftTime : s.RightTime;
      // Equal times are accepted before TimesMatch is asked, so identical times pair even with
      // both tolerances off.
      if (sTime != pTime && !TimesMatch(sTime, pTime, ignore2Secs, ignore1Hour)) continue;
      // Both entries switch their current and default mode to cmMove, and each records the other's
      // folder.
      p.CopyMode = p.DefaultMode = s.CopyMode = s.DefaultMode = cmMove;
      p.PartnerPath = Folder(s);
      s.PartnerPath = Folder(p);
      return;
    }
  };
  // A switch that is off only stops entries of that side from starting a search; they can still be
  // found as partners by the other side.
  for (size_t i = 0; i < list.size(); ++i) {
    if (RightOnly(list[i]) && TakesPart(list[i]) && matchRightOnly) search(i, true);
    if (LeftOnly(list[i]) && TakesPart(list[i]) && matchLeftOnly) search(i, false);
  }
}

// A profile whose two match switches each case can set; both default to on.
class MovesOff : public test::RecordingProfile {
 public:
  using RecordingProfile::RecordingProfile;
  bool matchLeft = true;
  bool matchRight = true;
  bool MatchMovesForLeftOnly() override { return matchLeft; }
  bool MatchMovesForRightOnly() override { return matchRight; }
};

// Shape of one family of random lists: how many distinct names, sizes, base-folder pairs and
// subfolders to draw from, and the range of entry counts. Small counts force the collisions that
// make pairs and ties.
struct RandomShape {
  int names, sizes, bases, folders;
  int minEntries, maxEntries;
};

// Distances from kT placed one tick below, at, and one tick above the edges of the two-second and
// one-hour tolerances, plus distances that no tolerance covers.
const platform::FileTime kOffsets[] = {
    0, 1, kSecond - 1, kSecond, 2 * kSecond - 1, 2 * kSecond, 2 * kSecond + 1, 3 * kSecond,
    kHour - 2 * kSecond - 1, kHour - 2 * kSecond, kHour - kSecond, kHour - kSecond + 1, kHour,
    kHour + kSecond - 1, kHour + kSecond, kHour + 2 * kSecond, kHour + 2 * kSecond + 1,
    2 * kHour, 23 * kHour, 1234567};

// Draws a base pair, the root or one of d1..dN, and a name, where "a.txt" and "A.txt" differ only
// in case. The kinds are 1 in 8 both sides (right side fixed at kT), 1 in 8 a folder, 3 in 8
// left-only and 3 in 8 right-only. Afterwards, 1 in 10 entries become version copies and 1 in 10
// get cmNot.
void AddRandomEntry(std::mt19937& random, const RandomShape& shape, test::EntryListBuilder& list) {
  static const char* kNames[] = {"a.txt", "A.txt", "b", "c.dat"};
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int base = pick(shape.bases);
  list.Bases("/left" + std::to_string(base), "/right" + std::to_string(base));
  const int folder = pick(shape.folders + 1);
  const std::string path = (folder == 0 ? "" : "d" + std::to_string(folder) + "/") +
                           kNames[pick(shape.names)];
  const platform::FileTime offset = kOffsets[pick(static_cast<int>(std::size(kOffsets)))];
  const platform::FileTime time = pick(2) == 0 ? kT + offset : kT - offset;
  const std::int64_t size = 100 + pick(shape.sizes);
  switch (pick(8)) {
    case 0: list.Both(path, time, size, kT, size); break;
    case 1: list.Add(path, test::FolderSide(), test::Nothing()); break;
    case 2:
    case 3:
    case 4: list.LeftOnly(path, time, size); break;
    default: list.RightOnly(path, time, size); break;
  }
  switch (pick(10)) {
    case 0: list.VersionCopy(); break;
    case 1: list.Action(cmNot); break;
    default: break;
  }
}

// The hashed DetectMoves must leave every entry's modes and partner path exactly as
// ReferenceSearch does, and return the number of pairs.
TEST(MoveDetection, HashedSearchGivesTheWholeListSearchsPairs) {
  const RandomShape shapes[] = {
      {3, 2, 2, 3, 2, 40},      // the usual mix
      {1, 1, 1, 2, 60, 300},    // one large bucket: the search through time order
      {4, 3, 2, 4, 100, 400},
  };
  std::mt19937 random(20240611);
  int lists = 0;
  int pairsSeen = 0;
  for (const RandomShape& shape : shapes) {
    // Shapes with more than 100 entries get 150 rounds instead of 3000, since the reference search
    // walks the whole list once per entry.
    const int rounds = shape.maxEntries > 100 ? 150 : 3000;
    for (int round = 0; round < rounds; ++round) {
      test::EntryListBuilder list;
      const int count = shape.minEntries +
                        static_cast<int>(random() % static_cast<unsigned>(
                                                        shape.maxEntries - shape.minEntries + 1));
      for (int i = 0; i < count; ++i) AddRandomEntry(random, shape, list);
      MovesOff profile(nullptr, "p");
      profile.DetectMoved = true;
      profile.Ignore2Secs = random() % 2 == 0;
      profile.Ignore1Hour = random() % 2 == 0;
      // Each switch is off in about one list in eight, so the gates are exercised while most lists
      // still pair.
      profile.matchLeft = random() % 8 != 0;
      profile.matchRight = random() % 8 != 0;
      list.Into(profile);
      std::vector<TFileListEntry> expected;
      // The reference works on copies, so it starts from the same entries as DetectMoves and
      // neither run disturbs the other.
      for (const TFileListEntry* e : profile.FileList) expected.push_back(*e);
      ReferenceSearch(expected, profile.Ignore2Secs, profile.Ignore1Hour, profile.matchLeft,
                      profile.matchRight);
      const std::int32_t pairs = DetectMoves(profile);
      int expectedPairs = 0;
      for (size_t i = 0; i < expected.size(); ++i) {
        const TFileListEntry& got = *profile.FileList[i];
        ASSERT_EQ(got.CopyMode, expected[i].CopyMode) << "list " << lists << " entry " << i;
        ASSERT_EQ(got.DefaultMode, expected[i].DefaultMode) << "list " << lists << " entry " << i;
        ASSERT_EQ(got.PartnerPath, expected[i].PartnerPath) << "list " << lists << " entry " << i;
        // Every pair holds exactly one left-only entry, so counting the left-only moves counts the
        // pairs once.
        if (expected[i].CopyMode == cmMove && LeftOnly(expected[i])) ++expectedPairs;
      }
      ASSERT_EQ(pairs, expectedPairs);
      pairsSeen += pairs;
      ++lists;
    }
  }
  EXPECT_GT(pairsSeen, 1000);  // the lists do pair, so the comparison means something
}

class MoveDetectionTest : public ::testing::Test {
 protected:
  // DetectMoved is turned on before the entries are loaded and the search runs.
  void Detect(test::EntryListBuilder& list) {
    profile.DetectMoved = true;
    list.Into(profile);
    DetectMoves(profile);
  }
  // Looks up an entry by its sub-path as SubPath() renders it (a folder as "/a", the root as "")
  // and by its name. It throws when nothing matches, so a wrong lookup fails the test instead of
  // reading garbage.
  const TFileListEntry& Entry(const std::string& subPath, const std::string& name) {
    for (const TFileListEntry* e : profile.FileList) {
      if (e->SubPath().str() == subPath && e->Name == name) return *e;
    }
    throw std::runtime_error("no entry " + subPath + "/" + name);
  }
  MovesOff profile{nullptr, "p"};
};

// Moves across the root work both ways: g at the root pairs with a/g, and the root appears as "/"
// in a/g's partner path.
TEST_F(MoveDetectionTest, AFileMovedOnTheLeft) {
  test::EntryListBuilder list;
  list.Folder("a", true, true).RightOnly("a/f", kT, 5).Folder("b", true, true)
      .LeftOnly("b/f", kT, 5).LeftOnly("g", kT, 9).RightOnly("a/g", kT, 9);
  Detect(list);
  EXPECT_EQ(Entry("/a", "f").CopyMode, cmMove);
  EXPECT_EQ(Entry("/a", "f").PartnerPath, "/b");
  EXPECT_EQ(Entry("/b", "f").CopyMode, cmMove);
  EXPECT_EQ(Entry("/b", "f").DefaultMode, cmMove);
  EXPECT_EQ(Entry("/b", "f").PartnerPath, "/a");
  EXPECT_EQ(Entry("", "g").PartnerPath, "/a");
  EXPECT_EQ(Entry("/a", "g").PartnerPath, "/");
}

// Both right-only files qualify for c/f. Only b/f is paired, and x/f keeps its cmRightToLeft
// action with no partner, so each entry pairs at most once.
TEST_F(MoveDetectionTest, TheFirstCandidateInListOrderPairs) {
  test::EntryListBuilder list;
  list.RightOnly("x/f", kT, 5).RightOnly("b/f", kT, 5).LeftOnly("c/f", kT, 5);
  Detect(list);
  EXPECT_EQ(Entry("/b", "f").CopyMode, cmMove);
  EXPECT_EQ(Entry("/c", "f").PartnerPath, "/b");
  EXPECT_EQ(Entry("/x", "f").CopyMode, cmRightToLeft);
  EXPECT_EQ(Entry("/x", "f").PartnerPath, "");
}

// One left-only and one right-only file that must not pair, each differing in just the described
// way.
struct NoPairCase {
  const char* what;
  platform::FileTime leftTime, rightTime;
  std::int64_t leftSize, rightSize;
  const char* leftName;
  const char* rightBase;
  bool ignore2Secs, ignore1Hour;
};

// Case sensitivity of names, size, base folders and time are each tested alone. Three seconds
// exceed the two-second tolerance, and a whole day is far more than the hour tolerance.
TEST_F(MoveDetectionTest, PairsNeedTheSameNameSizeBasesAndAMatchingTime) {
  const platform::FileTime t59 = Utc(2022, 5, 4, 10, 0, 59);
  const NoPairCase cases[] = {
      {"names differing in case", kT, kT, 5, 5, "File.txt", "/right", true, true},
      {"sizes differ", kT, kT, 5, 6, "file.txt", "/right", true, true},
      {"another right base folder", kT, kT, 5, 5, "file.txt", "/elsewhere", true, true},
      {"same second, not exactly, no tolerance", kT, kT + kSecond / 2, 5, 5, "file.txt",
       "/right", false, false},
      {"3 s apart", kT, kT + 3 * kSecond, 5, 5, "file.txt", "/right", true, false},
      {"same time of day, another day", kT, kT + 24 * kHour, 5, 5, "file.txt", "/right", true,
       true},
  };
  for (const NoPairCase& c : cases) {
    SCOPED_TRACE(c.what);
    profile.Ignore2Secs = c.ignore2Secs;
    profile.Ignore1Hour = c.ignore1Hour;
    test::EntryListBuilder list;
    // Bases sets the base pair for the entries added after it, so the right-only file alone gets
    // the case's right base.
    list.LeftOnly(std::string("a/") + c.leftName, c.leftTime, c.leftSize)
        .Bases("/left", c.rightBase)
        .RightOnly("b/file.txt", c.rightTime, c.rightSize);
    Detect(list);
    for (const TFileListEntry* e : profile.FileList) EXPECT_NE(e->CopyMode, cmMove) << e->Name;
  }
  // A minute boundary is no obstacle to the real distance.
  profile.Ignore2Secs = true;
  profile.Ignore1Hour = false;
  test::EntryListBuilder list;
  // 10:00:59 and one second later lie in different minutes, yet the two-second tolerance still
  // pairs them.
  list.LeftOnly("a/file.txt", t59, 5).RightOnly("b/file.txt", t59 + kSecond, 5);
  Detect(list);
  EXPECT_EQ(Entry("/a", "file.txt").CopyMode, cmMove);
}

// cmNot on a/f and the version-copy mark on c/f exclude them, which leaves b/f and d/f without any
// partner.
TEST_F(MoveDetectionTest, EntriesWithoutActionAndVersionCopiesNeverPair) {
  test::EntryListBuilder list;
  list.LeftOnly("a/f", kT, 5).Action(cmNot).RightOnly("b/f", kT, 5)
      .LeftOnly("c/f.$1$", kT, 5).VersionCopy().RightOnly("d/f.$1$", kT, 5);
  Detect(list);
  for (const TFileListEntry* e : profile.FileList) EXPECT_NE(e->CopyMode, cmMove) << e->Name;
}

TEST_F(MoveDetectionTest, Gates) {
  auto oneMove = [] {
    test::EntryListBuilder list;
    list.LeftOnly("a/f", kT, 5).RightOnly("b/f", kT, 5);
    return list;
  };
  {
    test::EntryListBuilder list = oneMove();
    list.Into(profile);
    profile.DetectMoved = false;
    EXPECT_EQ(DetectMoves(profile), 0);
  }
  {
    test::EntryListBuilder list = oneMove();
    list.Into(profile);
    profile.DetectMoved = true;
    // With MovedFilesMode 3 the call finds nothing; with 0 the same list gives its one pair.
    profile.MovedFilesMode = 3;
    EXPECT_EQ(DetectMoves(profile), 0);
    profile.MovedFilesMode = 0;
    EXPECT_EQ(DetectMoves(profile), 1);
  }
  for (bool emptyLeft : {true, false}) {
    test::EntryListBuilder list = oneMove();
    list.Into(profile);
    (emptyLeft ? profile.LeftItemCount : profile.RightItemCount) = 0;
    EXPECT_EQ(DetectMoves(profile), 0);
    EXPECT_EQ(profile.FileList[0]->CopyMode, cmLeftToRight);
  }
  // The host may keep entries of one side from searching; they can still be found.
  test::EntryListBuilder list = oneMove();
  list.Into(profile);
  // With left searches off, the right-only b/f still searches and finds a/f.
  profile.matchLeft = false;
  EXPECT_EQ(DetectMoves(profile), 1);
  list.Into(profile);
  // matchLeft stays off, so with matchRight off as well no entry starts a search.
  profile.matchRight = false;
  EXPECT_EQ(DetectMoves(profile), 0);
}


// "Skip" ends the search and keeps the pairs found; the run goes on.
TEST_F(MoveDetectionTest, SkipKeepsThePairsFound) {
  // The caption holders are copied out before the window moves into the dialog, so they can still
  // be read afterwards.
  auto window = std::make_unique<test::QuietProgressWindow>();
  const test::QuietProgressWindow::Texts captions = window->cancelCaptions;
  const test::QuietProgressWindow::Texts windowCaptions = window->captions;
  InstallProgressDialog(std::make_unique<ProgressDialog>(std::move(window)));
  test::EntryListBuilder list;
  for (int i = 0; i < 10; ++i) {
    list.LeftOnly("l" + std::to_string(i) + "/f" + std::to_string(i), kT, 5)
        .RightOnly("r" + std::to_string(i) + "/f" + std::to_string(i), kT, 5);
  }
  profile.DetectMoved = true;
  list.Into(profile);
  int pumps = 0;
  // Two rounds before the search, then one per entry: Skip while the 7th entry is visited.
  platform::SetMessagePumpHook([&pumps] {
    // Here PressCancel acts as "Skip": the search stops, but neither the profile nor the progress
    // counts as canceled.
    if (++pumps == 2 + 7) Progress()->PressCancel();
  });
  const std::int32_t pairs = DetectMoves(profile);
  platform::SetMessagePumpHook(nullptr);
  // The first six entries in list order are l0/f0 ... l5/f5, each pairing with its r folder.
  EXPECT_EQ(pairs, 6);
  EXPECT_FALSE(profile.IsCanceled());
  EXPECT_FALSE(Progress()->ProgressCanceled());
  // During the search the cancel button offers "Skip" as well as "Cancel", and the window carries
  // the search's title.
  EXPECT_EQ(*captions, (std::vector<std::string>{"Skip", "Cancel"}));
  EXPECT_EQ(*windowCaptions, (std::vector<std::string>{"Looking For Moved Files"}));
  // Removes the dialog so that later tests run without it.
  InstallProgressDialog(nullptr);
}

// Many one-sided files of one name and size whose times never match: the search stays fast
// because each bucket is searched through its time order.
TEST_F(MoveDetectionTest, ManyCandidatesOfOneKey) {
  // Left times step 100 s apart, and each right file sits 50 s after its left one, far beyond any
  // tolerance. The exact time of l2999 is shared only with z/same, so that is the single pair.
  test::EntryListBuilder list;
  for (int i = 0; i < 3000; ++i) {
    const platform::FileTime time = kT + static_cast<platform::FileTime>(i) * 100 * kSecond;
    list.LeftOnly("l" + std::to_string(i) + "/same", time, 7);
    list.RightOnly("r" + std::to_string(i) + "/same", time + 50 * kSecond, 7);
  }
  list.RightOnly("z/same", kT + 2999 * 100 * kSecond, 7);
  profile.Ignore2Secs = true;
  Detect(list);
  EXPECT_EQ(Entry("/z", "same").CopyMode, cmMove);
  EXPECT_EQ(Entry("/z", "same").PartnerPath, "/l2999");
}

}  // namespace
}  // namespace zezivov
