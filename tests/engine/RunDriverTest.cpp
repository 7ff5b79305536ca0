// The copy phase on real trees: what it does to the files, its counters, result-window lines,
// log lines, result line and outcome; waiting for a locked file, a denied one not waited for,
// refusals, Cancel, stale temporary files, the time estimate, and the test host program.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "HostedRunTest.h"
#include "RunHost.h"
#include "base/FormatSettings.h"
#include "base/TemporaryNames.h"
#include "engine/QuestionRoutines.h"
#include "engine/decide/ActionDecision.h"
#include "engine/run/RunResultLine.h"
#include "platform/HoldingProcess.h"
#include "platform/PlatformTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/SystemRoots.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsStore.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"
#include "support/TreeFixture.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;
using test::Folder;
using test::ReadFile;

// kNew is one hour after kOld, so of two files stamped with these times the kNew one is the newer,
// and the decision copies it over the kOld one.
constexpr std::int64_t kOld = test::kTreeTime;
constexpr std::int64_t kNew = test::kTreeTime + 3600;

// The relative paths of the files below folder with their contents ("a.txt=a"), sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
  // Each element is either "path=contents" for a file or "path/" for a folder, so empty folders
  // also show in a comparison, for example "sub/deep/" in the move scenario.
  std::vector<std::string> files;
  std::error_code error;
  // An iteration error ends the loop without failing, so a folder that does not exist or is empty
  // gives an empty list, which is what the move-mode scenarios expect for the left side.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string path = it->path().string();
    // Cuts off the folder and the separator after it, so folder must be passed without a trailing
    // slash.
    const std::string relative = path.substr(folder.size() + 1);
    if (it->is_directory()) {
      files.push_back(relative + "/");
    } else {
      files.push_back(relative + "=" + ReadFile(path));
    }
  }
  // Sorting makes the result independent of directory order; "sub/" sorts before "sub/c.txt=new"
  // because '/' comes before any letter.
  std::sort(files.begin(), files.end());
  return files;
}

using RunDriverTest = test::HostedRunTest;

// One table row: the settings to apply to a fresh profile, both trees before the run, both
// listings expected after it, the result line, the result-window lines and the outcome.
struct Scenario {
  const char* name;
  std::function<void(tSyncProfileRun&)> settings;
  test::Tree leftTree;
  test::Tree rightTree;
  std::vector<std::string> leftAfter;
  std::vector<std::string> rightAfter;
  std::string resultLine;
  std::vector<std::string> resultLines;
  RunOutcome outcome;
};

// Both directions at once; with no move or mirror flag, files missing on one side are copied to it
// and a newer file replaces an older one.
void BothWays(tSyncProfileRun& p) { p.LeftToRight = p.RightToLeft = true; }
// Exact mirror from left to right, with the unattended permission to delete switched on; rows that
// want a refused deletion switch UADeleteFiles off again after calling this.
void Mirror(tSyncProfileRun& p) {
  p.LeftToRight = p.ExactMirror = p.UADeleteFiles = true;
}

TEST_F(RunDriverTest, ScenariosLeaveTheFilesCountersAndLinesTheyShould) {
  // In the first row a.txt goes right, b.txt goes left and the kNew sub/c.txt replaces the kOld
  // one, which makes 3 copied. In the read-only row a.txt is refused and its source stays, while
  // b.txt is copied and its source deleted, giving "1 copied of 2, 1 deleted, 1 failed". In the
  // detected-move row, from/f.txt is renamed to to/f.txt rather than copied again, and the emptied
  // "from/" stays because RemoveEmptiedFolders is off.
  const std::vector<Scenario> scenarios = {
      {"copies both ways, a newer file over an older one", BothWays,
       {File("a.txt", "a"), File("sub/c.txt", "new", kNew)},
       {File("b.txt", "b"), File("sub/c.txt", "old", kOld)},
       {"a.txt=a", "b.txt=b", "sub/", "sub/c.txt=new"},
       {"a.txt=a", "b.txt=b", "sub/", "sub/c.txt=new"},
       "3 copied", {}, RunOutcome::kDone},
      {"move mode empties the source and its folders",
       [](tSyncProfileRun& p) { p.LeftToRight = p.MoveFiles = p.RemoveEmptiedFolders = true; },
       {File("a.txt", "a"), File("sub/deep/b.txt", "b")},
       {},
       {},
       {"a.txt=a", "sub/", "sub/deep/", "sub/deep/b.txt=b"},
       "2 copied, 2 deleted", {}, RunOutcome::kDone},
      {"move mode removes only the source side's emptied folders",
       [](tSyncProfileRun& p) { p.LeftToRight = p.MoveFiles = p.RemoveEmptiedFolders = true; },
       {Folder("empty"), File("sub/a.txt", "a")},
       {Folder("empty")},
       {},
       {"empty/", "sub/", "sub/a.txt=a"},
       "1 copied, 1 deleted", {}, RunOutcome::kDone},
      {"a refused read-only overwrite in move mode, the next file still moved",
       [](tSyncProfileRun& p) { p.LeftToRight = p.MoveFiles = true; },
       {File("a.txt", "new", kNew), File("b.txt", "b")},
       {File("a.txt", "old", kOld, 0444)},
       {"a.txt=new"},
       {"a.txt=old", "b.txt=b"},
       "INCOMPLETE: 1 copied of 2, 1 deleted, 1 failed", {"/a.txt (confirmation denied by user)"},
       RunOutcome::kDoneWithFailures},
      {"a detected move replicated, an extra file deleted",
       [](tSyncProfileRun& p) { Mirror(p); p.DetectMoved = true; },
       {File("to/f.txt", "moved")},
       {File("from/f.txt", "moved"), File("extra.txt", "x")},
       {"to/", "to/f.txt=moved"},
       {"from/", "to/", "to/f.txt=moved"},
       "0 copied, 1 moved, 1 deleted", {}, RunOutcome::kDone},
      {"a deletion the unattended permission refuses",
       [](tSyncProfileRun& p) { Mirror(p); p.UADeleteFiles = false; },
       {File("a.txt", "a")},
       {File("extra.txt", "x")},
       {"a.txt=a"},
       {"a.txt=a", "extra.txt=x"},
       "1 copied, 1 failed", {"/extra.txt (confirmation denied by user)"},
       RunOutcome::kDoneWithFailures},
  };
  // Every row rebuilds both trees and uses its own owner and profile, so no list entry, counter or
  // result line carries over from the row before.
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    std::filesystem::remove_all(left);
    std::filesystem::remove_all(right);
    BuildTree(left, s.leftTree);
    BuildTree(right, s.rightTree);
    test::RecordingOwner scenarioOwner;
    test::HostedProfile p(&scenarioOwner, "Run");
    p.LeftPath = left;
    p.RightPath = right;
    p.IncludeSubfolders = true;
    // Applied after the shared path and subfolder settings, so a row can override them.
    s.settings(p);
    // Unattended, so a refusal comes from the profile's UA permissions and never from a question.
    test::RunCopyPhase(p, true);
    EXPECT_EQ(FilesIn(left), s.leftAfter);
    EXPECT_EQ(FilesIn(right), s.rightAfter);
    EXPECT_EQ(p.LastResult, s.resultLine);
    EXPECT_EQ(p.resultLines, s.resultLines);
    EXPECT_EQ(p.CopyOutcome, s.outcome);
  }
}

TEST_F(RunDriverTest, CountersAndLogOfACopyBothWays) {
  // CreateEmptyFolders makes the left-only folder on the right, which is what FoldersCreatedRight
  // counts below.
  BothWays(profile);
  profile.CreateEmptyFolders = true;
  BuildTree(left, {File("a.txt", "aaa"), Folder("only-left")});
  BuildTree(right, {File("b.txt", "bb")});
  const test::HostedRun run = Run();
  // The planned counters are the decision's review counters, taken before copying: one file to the
  // right.
  EXPECT_EQ(run.planned.ToRightCount, 1);
  EXPECT_EQ(profile.Results.AddedRight, 1);
  EXPECT_EQ(profile.Results.AddedLeft, 1);
  // Byte counters add up content lengths: "aaa" is 3 bytes to the right and "bb" is 2 to the left.
  EXPECT_EQ(profile.Results.BytesAddedRight, 3);
  EXPECT_EQ(profile.Results.BytesAddedLeft, 2);
  EXPECT_EQ(profile.Results.FoldersCreatedRight, 1);
  EXPECT_EQ(profile.Results.ErrorCount, 0);
  EXPECT_TRUE(std::filesystem::is_directory(right + "/only-left"));
  const std::string log = Log();
  // A log line names the direction and the full source path.
  EXPECT_NE(log.find("COPY L->R " + left + "/a.txt"), std::string::npos) << log;
  EXPECT_NE(log.find("COPY L<-R " + right + "/b.txt"), std::string::npos) << log;
  // The entries are done: a second copy phase on the same list does nothing.
  for (const TFileListEntry* entry : profile.FileList) {
    // Folder entries are skipped; every file entry is set back to cmUndetermined once it has been
    // handled, which is what makes a repeat over the same list copy nothing.
    if (!entry->LeftIsFolder) {
      EXPECT_EQ(entry->CopyMode, cmUndetermined) << entry->Name;
    }
  }
}

// A busy file is retried in a later pass; the lock is let go when the wait begins.
TEST_F(RunDriverTest, ALockedFileIsCopiedInALaterPass) {
  // WaitForFileAccess makes a busy file get retried instead of only failing; WaitMinutes limits
  // how long the wait lasts.
  profile.LeftToRight = profile.WaitForFileAccess = profile.DatabaseSafe = true;
  profile.WaitMinutes = 1;
  BuildTree(left, {File("free.txt", "f"), File("locked.txt", "l")});
  // Another process keeps the file open for reading and writing, so the first attempt to copy it
  // fails.
  test::HoldingProcess holder(left + "/locked.txt", test::HoldingProcess::Hold::kReadWrite);
  ASSERT_TRUE(holder.holding());
  // ShowWaitHeader calls this when the wait begins; the host's Pause returns at once, so the retry
  // right after finds the file free and no real time passes.
  profile.onWait = [&] { holder.LetGo(); };
  Run();
  EXPECT_EQ(profile.waits, 1);
  EXPECT_EQ(FilesIn(right), (std::vector<std::string>{"free.txt=f", "locked.txt=l"}));
  // The first pass's failure still leaves its access-problem line, even though the file is copied
  // later and the outcome stays kDone.
  EXPECT_EQ(profile.resultLines,
            std::vector<std::string>{left + "/locked.txt (access problem)"});
  EXPECT_EQ(profile.LastResult, "2 copied");
  EXPECT_EQ(profile.CopyOutcome, RunOutcome::kDone);
  // The recorded calls hold BeginAccessList twice: once for the first pass and once for the retry
  // pass.
  EXPECT_EQ(std::count(profile.calls.begin(), profile.calls.end(), "BeginAccessList"), 2);
}

// Run as nobody: a file it may not read is listed but not waited for; a folder it may not read
// is told in the result line.
TEST_F(RunDriverTest, ADeniedFileIsNotWaitedForAndUnreadFoldersAreTold) {
  // The test's temporary folder is opened to other users, so the nobody user can reach the folders
  // below it.
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  test::TempFolder folders;
  // The second temporary folder is writable by everyone, so nobody can work in the trees built in
  // it.
  ASSERT_EQ(::chmod(folders.path().c_str(), 0777), 0);
  profile.LeftPath = left = folders / "l";
  profile.RightPath = right = folders / "r";
  // No log is kept in this run.
  profile.logMode = 0;
  profile.LeftToRight = profile.WaitForFileAccess = true;
  profile.WaitMinutes = 1;
  // secret.txt has mode 0000 and cannot be read; the "closed" folder also gets 0000, so x.txt
  // inside it cannot be listed.
  BuildTree(left, {File("ok.txt", "ok"), File("secret.txt", "s", kOld, 0000),
                   File("closed/x.txt", "x"), Folder("closed", 0000)});
  BuildTree(right, {});
  // Both roots are opened to everyone, so nobody can read the left side and write to the right.
  for (const std::string& path : {left, right}) ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
  // Becoming nobody changes only the child process; the lambda's text comes back as the report and
  // is compared here.
  const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
    if (!test::BecomeNobody()) return "could not become nobody";
    test::RunCopyPhase(profile, true);
    // The report packs the wait count, every result-window line, the result line and the outcome
    // name into one string, so a single comparison checks them all.
    std::string text = std::to_string(profile.waits) + " waits\n";
    for (const std::string& line : profile.resultLines) text += line + "\n";
    return text + profile.LastResult + "\n" + test::OutcomeName(profile.CopyOutcome) + "\n";
  });
  ASSERT_TRUE(report.has_value());
  // "0 waits": a denied file is not waited for even with WaitForFileAccess on. "of 2" counts
  // ok.txt and secret.txt only, because x.txt in the unreadable folder is never listed; that
  // folder is reported as "1 folders not read".
  EXPECT_EQ(*report, "0 waits\n" + left + "/secret.txt (access problem)\n" +
                         "INCOMPLETE: 1 copied of 2, 1 failed, 1 folders not read\n"
                         "done with failures\n");
  // The readable file is still copied even though the run ends with failures.
  EXPECT_EQ(ReadFile(right + "/ok.txt"), "ok");
}

// Only the file skipped for space loses its result-window line; a refused read-only
// destination after it keeps its own.
TEST_F(RunDriverTest, OnlyTheFileSkippedForSpaceLosesItsResultLine) {
  // An empty text means a private mount can be made here; otherwise the reason is shown and the
  // test is skipped.
  const std::string refusal = test::PrivateMountsRefusal(right);
  if (!refusal.empty()) GTEST_SKIP() << "no private mount namespaces: " << refusal;
  profile.LeftToRight = true;
  profile.logMode = 0;
  // 200000 bytes cannot fit on the 64k tmpfs mounted below; in name order a-big.txt comes before
  // b-ro.txt.
  BuildTree(left, {File("a-big.txt", std::string(200000, 'b')), File("b-ro.txt", "new", kNew)});
  const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
    // The tmpfs is mounted inside the child's private namespace, so it goes away when the child
    // ends.
    if (!test::MountPrivateTmpfs(right, "64k").empty()) return "mount failed";
    // Built after mounting, so this read-only file sits on the small tmpfs.
    BuildTree(right, {File("b-ro.txt", "old", kOld, 0444)});
    test::RunCopyPhase(profile, true);
    std::string text;
    for (const std::string& line : profile.resultLines) text += line + "\n";
    return text + profile.LastResult + "\n" + ReadFile(right + "/b-ro.txt") + "\n";
  });
  ASSERT_TRUE(report.has_value());
  // Both files count as failed, but only b-ro.txt has a line; a-big.txt, turned away for space,
  // has none. The read-only destination keeps "old".
  EXPECT_EQ(*report, "/b-ro.txt (dest. R/O or full)\n"
                     "INCOMPLETE: 0 copied of 2, 2 failed\n"
                     "old\n");
}

// The free space the run keeps count of falls with every copy; before it turns a file away the
// system is asked again, so space that a deletion freed meanwhile is used.
TEST_F(RunDriverTest, SpaceFreedDuringTheRunIsUsed) {
  const std::string refusal = test::PrivateMountsRefusal(right);
  if (!refusal.empty()) GTEST_SKIP() << "no private mount namespaces: " << refusal;
  Mirror(profile);
  // a.bin is 80 KiB and c.bin is 150 KiB; the mirror's list runs a.bin, b-old.bin, c.bin.
  BuildTree(left, {File("a.bin", std::string(80 * 1024, 'a')),
                   File("c.bin", std::string(150 * 1024, 'c'))});
  const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
    if (!test::MountPrivateTmpfs(right, "400k").empty()) return "mount failed";
    // Deleted between the two copies (the list runs in name order).
    BuildTree(right, {File("b-old.bin", std::string(200 * 1024, 'b'))});
    test::RunCopyPhase(profile, true);
    return profile.LastResult + "\n" + std::to_string(FilesIn(right).size()) + "\n";
  });
  ASSERT_TRUE(report.has_value());
  // Two copies and one deletion, which leaves a.bin and c.bin as the two files on the right.
  EXPECT_EQ(*report, "2 copied, 1 deleted\n2\n");
}

// A disk that something else fills while the run copies: the free space the run keeps count of
// says the files fit, so each is tried, fails to be written and is skipped; unattended, the
// fourth failure in a row cancels the run. Nothing half-written is left.
TEST_F(RunDriverTest, ADiskFilledDuringTheRunCancelsItAfterTheFourthWriteFailure) {
  const std::string refusal = test::PrivateMountsRefusal(right);
  if (!refusal.empty()) GTEST_SKIP() << "no private mount namespaces: " << refusal;
  profile.LeftToRight = true;
  // Five files of 100 KiB each, 500 KiB together, so by the run's count they all fit on the 512k
  // tmpfs.
  for (const char* name : {"1.bin", "2.bin", "3.bin", "4.bin", "5.bin"}) {
    BuildTree(left, {File(name, std::string(100 * 1024, 'd'))});
  }
  const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
    if (!test::MountPrivateTmpfs(right, "512k").empty()) return "mount failed";
    // On the first progress of a file, 480 KiB of filler is written, which fills the disk. The
    // filler stays, so the existence check writes it once and every later file also meets a full
    // disk.
    profile.onFileProgress = [&](std::int64_t, std::int64_t) {
      if (!test::FileExists(right + "/filler")) {
        std::ofstream(right + "/filler") << std::string(480 * 1024, 'f');
      }
    };
    test::RunCopyPhase(profile, true);
    std::string text;
    for (const std::string& line : profile.resultLines) text += line + "\n";
    // The filler is removed before counting, so the count shows only what the copies left behind;
    // 0 means no failed copy left a file.
    std::filesystem::remove(right + "/filler");
    return text + profile.LastResult + "\n" + std::to_string(FilesIn(right).size()) + "\n";
  });
  ASSERT_TRUE(report.has_value());
  // 1.bin to 4.bin each fail and get a line; the fourth failure cancels the run, so 5.bin is never
  // tried and the failure count stays at 4.
  EXPECT_EQ(*report, "/1.bin (dest. R/O or full)\n/2.bin (dest. R/O or full)\n"
                     "/3.bin (dest. R/O or full)\n/4.bin (dest. R/O or full)\n"
                     "INCOMPLETE: 0 copied of 5, ABORTED DUE TO WRITING PROBLEMS (disk full?), "
                     "4 failed, canceled\n0\n");
  const std::string log = Log();
  // The log names the file whose write failed and says that it is skipped.
  EXPECT_NE(log.find("error writing to " + right + "/4.bin - skipping this file"),
            std::string::npos)
      << log;
}

// Exact mirror as nobody: a file moved on the source side into a folder that cannot be read on
// one side is never paired with its old copy, which stays. Unread on the source side nothing
// can be matched, so that run deletes no destination-only file and the log says why; unread on
// the destination side the source's files below it are matched by name, size and time.
TEST_F(RunDriverTest, AFileMovedIntoAnUnreadFolderKeepsItsOldCopy) {
  // Opened to other users, as in the denied-file test, so nobody can reach the case folders.
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  // unreadOnSource is the expectation for the held-deletions text in the log; rightAfter is the
  // listing of the right side after the run.
  struct UnreadCase {
    const char* name;
    bool unreadOnSource;
    test::Tree leftTree;
    test::Tree rightTree;
    std::vector<std::string> rightAfter;
    const char* resultLine;
  };
  // Source side: left's "closed" cannot be read, so no deletion is done and both old/moved.txt and
  // old/gone.txt stay. Destination side: old/gone.txt is deleted but old/moved.txt stays, and
  // closed/moved.txt is not copied into the unreadable right-side "closed".
  const std::vector<UnreadCase> cases = {
      {"unread on the source side", true,
       {File("a.txt", "a"), File("closed/moved.txt", "m"), Folder("closed", 0000)},
       {File("old/moved.txt", "m"), File("old/gone.txt", "g")},
       {"a.txt=a", "old/", "old/gone.txt=g", "old/moved.txt=m"},
       "1 copied, 1 folders not read"},
      {"unread on the destination side", false,
       {File("a.txt", "a"), File("closed/moved.txt", "m")},
       {File("old/moved.txt", "m"), File("old/gone.txt", "g"), Folder("closed", 0000)},
       {"a.txt=a", "closed/", "old/", "old/moved.txt=m"},
       "1 copied, 1 deleted, 1 folders not read"},
  };
  for (const UnreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folders;
    // Each case gets its own folder, writable by everyone, so the nobody child can write below it.
    ASSERT_EQ(::chmod(folders.path().c_str(), 0777), 0);
    test::RecordingOwner caseOwner;
    test::HostedProfile p(&caseOwner, "Run");
    p.LeftPath = folders / "l";
    p.RightPath = folders / "r";
    // With logMode 1 the log goes to this folder, where the parent can read it after the child
    // ends.
    p.logFolder = folders / "logs";
    p.logMode = 1;
    p.IncludeSubfolders = true;
    Mirror(p);
    BuildTree(p.LeftPath, c.leftTree);
    BuildTree(p.RightPath, c.rightTree);
    BuildTree(p.logFolder, {});
    for (const std::string& path :
         {p.LeftPath, p.RightPath, p.logFolder, p.RightPath + "/old"}) {
      ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
    }
    const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
      if (!test::BecomeNobody()) return "could not become nobody";
      test::RunCopyPhase(p, true);
      std::string text;
      for (const std::string& line : p.resultLines) text += line + "\n";
      return text + p.LastResult;
    });
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(*report, c.resultLine);
    std::vector<std::string> rightAfter = FilesIn(p.RightPath);
    EXPECT_EQ(rightAfter, c.rightAfter);
    const std::string log = ReadFile(p.logFolder + "/vede.log");
    // The held-deletions text is in the log exactly when the unread folder is on the source side.
    EXPECT_EQ(log.find(kMirrorDeletionsHeldText) != std::string::npos, c.unreadOnSource);
  }
}

TEST_F(RunDriverTest, CancelMidFileEndsTheRunAndKeepsTheOldFile) {
  profile.LeftToRight = true;
  profile.UAOverwriteNewer = true;
  // Larger than the copy buffer, so that the copy takes several blocks.
  const std::string content(3 * 1048576, 'n');
  BuildTree(left, {File("a.txt", content, kNew), File("b.txt", "b")});
  BuildTree(right, {File("a.txt", "old", kOld)});
  // Cancel is asked for at the first progress report of a.txt, while the copy is under way.
  profile.onFileProgress = [&](std::int64_t, std::int64_t) { profile.cancelFlag = true; };
  Run();
  // The destination still reads "old": a copy canceled partway does not replace the file.
  EXPECT_TRUE(ReadFile(right + "/a.txt") == "old");
  // The run ends with a.txt, so b.txt is never copied.
  EXPECT_FALSE(test::FileExists(right + "/b.txt"));
  EXPECT_EQ(profile.LastResult, "INCOMPLETE: 0 copied of 2, canceled");
  EXPECT_EQ(profile.CopyOutcome, RunOutcome::kCanceledDuringCopy);
  EXPECT_NE(Log().find("OPERATION CANCELED"), std::string::npos);
}

TEST_F(RunDriverTest, StaleTemporaryFilesAreRemovedFreshOnesKept) {
  struct Age {
    const char* name;
    // The offset that the wall clock is moved forward for this case.
    std::chrono::hours later;
    bool removed;
  };
  // One hour old is kept and 25 hours old is removed, so the age limit lies between these two.
  for (const Age& age : {Age{"fresh", std::chrono::hours(1), false},
                         Age{"a day old", std::chrono::hours(25), true}}) {
    SCOPED_TRACE(age.name);
    test::RecordingOwner ageOwner;
    test::HostedProfile p(&ageOwner, "Run");
    p.LeftPath = left;
    p.RightPath = right;
    p.LeftToRight = true;
    p.logFolder = temp() / age.name;
    p.logMode = 1;
    // The temporary name a copy into right/a.txt would use; the file is written under that name to
    // stand for a copy that was left unfinished.
    const std::string stale = TemporaryNameFor(right + "/a.txt", 42);
    test::WriteFile(stale, "half");
    // Something to copy, so that the copy phase runs.
    test::WriteFile(left + "/" + age.name + ".txt", "new");
    // Only the run's clock moves forward, so the file looks older without its time stamp being
    // changed.
    p.WallClock = [&] { return std::chrono::system_clock::now() + age.later; };
    test::RunCopyPhase(p, true);
    EXPECT_EQ(test::FileExists(stale), !age.removed);
    const std::string log = ReadFile(p.logFolder + "/vede.log");
    // A removed temporary file is logged as a DELETE line with its path.
    EXPECT_EQ(log.find("DELETE " + stale) != std::string::npos, age.removed) << log;
    // Removed so the next age starts without the file.
    std::filesystem::remove(stale);
  }
}

TEST_F(RunDriverTest, TheEstimateIsHeldForOneMoreUpdateWhenItRepeats) {
  TDateTime now = EncodeDate(2004, 5, 17);
  // The profile clock returns the local now, which update moves forward.
  SetProfileClock([&] { return now; });
  profile.Driver.StartClock = now;
  profile.Results.BytesTotal = 1000;
  const auto update = [&](int elapsedSeconds, std::int64_t done) {
    // TDateTime counts days, so seconds are divided by 86400 to advance the clock.
    now = profile.Driver.StartClock + elapsedSeconds / 86400.0;
    profile.UpdateTimeEstimate(done);
    // The text each update shows is the last one recorded by ShowElapsedTime.
    return profile.elapsedTexts.back();
  };
  const std::string gap = "      Estimated Remaining: ";
  // 10 s for 100 of 1000 bytes: 90.99 s left, shown as 1:30; 40 s for 500: 40.99, shown as 40 s.
  EXPECT_EQ(update(10, 100), "Time Elapsed: 00:00:10" + gap + "(calculating)");
  EXPECT_EQ(update(10, 100), "Time Elapsed: 00:00:10" + gap + "00:01:30");
  // The new figure of about 40 s differs from the one shown, so the display keeps 1:30 for one
  // more update.
  EXPECT_EQ(update(40, 500), "Time Elapsed: 00:00:40" + gap + "00:01:30");
  // Repeated, the 40 s estimate replaces the held one.
  EXPECT_EQ(update(40, 500), "Time Elapsed: 00:00:40" + gap + "00:00:40");
  // With no bytes done no rate can be derived, so only the elapsed part is shown.
  EXPECT_EQ(update(0, 0), "Time Elapsed: 00:00:00");
}

// The versions folder of each side the run may write to is made at the start (and counted),
// unless every folder keeps its own versions.
TEST_F(RunDriverTest, TheVersionsFoldersAreMadeAtTheStart) {
  // onLeft and onRight say on which side a Versions folder is expected at the root.
  struct Case {
    const char* name;
    bool leftToRight;
    bool rightToLeft;
    bool olderSubfolder;
    bool onLeft;
    bool onRight;
  };
  // Each side that the direction flags let the run write to gets a Versions folder; with
  // OlderSubfolder set, none is made at the root of either side.
  const std::vector<Case> cases = {
      {"left to right", true, false, false, false, true},
      {"right to left", false, true, false, true, false},
      {"both ways", true, true, false, true, true},
      {"a versions folder in every folder", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(left);
    std::filesystem::remove_all(right);
    BuildTree(left, {File("a.txt", "a")});
    BuildTree(right, {File("b.txt", "b")});
    test::RecordingOwner caseOwner;
    test::HostedProfile p(&caseOwner, "Run");
    p.LeftPath = left;
    p.RightPath = right;
    p.LeftToRight = c.leftToRight;
    p.RightToLeft = c.rightToLeft;
    p.UseVersionsFolder = true;
    p.OlderSubfolder = c.olderSubfolder;
    p.VersionsFolder = "Versions";
    test::RunCopyPhase(p, true);
    EXPECT_EQ(std::filesystem::is_directory(left + "/Versions"), c.onLeft);
    EXPECT_EQ(std::filesystem::is_directory(right + "/Versions"), c.onRight);
    // Making the versions folder counts as one folder created on that side.
    EXPECT_EQ(p.Results.FoldersCreatedLeft, c.onLeft ? 1 : 0);
    EXPECT_EQ(p.Results.FoldersCreatedRight, c.onRight ? 1 : 0);
    // The files are still copied in the chosen directions.
    EXPECT_EQ(test::FileExists(right + "/a.txt"), c.leftToRight);
    EXPECT_EQ(test::FileExists(left + "/b.txt"), c.rightToLeft);
  }
}

// A folder entry moved on one side is made at its new place, with its missing parents, and its
// old place, once empty, is removed at the end.
TEST_F(RunDriverTest, AMovedFolderIsMadeAtItsNewPlace) {
  profile.LeftToRight = profile.RemoveEmptiedFolders = true;
  profile.UseVersionsFolder = false;
  BuildTree(left, {File("a.txt", "a")});
  BuildTree(right, {File("a.txt", "a"), Folder("dir")});
  // The lists are decided first; the test then makes the folder entry a move by hand before the
  // copy phase runs.
  ASSERT_EQ(test::DecideForRun(profile, true), DecisionOutcome::kDecided);
  TFileListEntry* folder = nullptr;
  for (TFileListEntry* entry : profile.FileList) {
    if (entry->Name == "dir") folder = entry;
  }
  ASSERT_NE(folder, nullptr);
  folder->Listed = true;
  folder->CopyMode = cmMove;
  // The right side's dir is to go below /to/deeper, a place that does not exist yet.
  folder->PartnerPath = "/to/deeper";
  test::RunDecided(profile);
  // The folder is made at to/deeper/dir with both missing parents, and the old dir, now empty, is
  // gone.
  EXPECT_EQ(FilesIn(right), (std::vector<std::string>{"a.txt=a", "to/", "to/deeper/",
                                                       "to/deeper/dir/"}));
  // Three folders created: to, to/deeper and to/deeper/dir.
  EXPECT_EQ(profile.Results.FoldersCreatedRight, 3);
  // The old dir, emptied by the move, is removed at the end and counted once.
  EXPECT_EQ(profile.Results.FoldersRemovedRight, 1);
  EXPECT_EQ(profile.Results.FoldersCreatedLeft, 0);
  // The left side is not touched, since the moved folder is on the right.
  EXPECT_EQ(FilesIn(left), (std::vector<std::string>{"a.txt=a"}));
}

// More errors in a pass than the host allows cancel the run; attended, the result window says
// so last and is shown, unattended neither.
TEST_F(RunDriverTest, TooManyErrorsCancelTheRun) {
  // The same refusals run once attended and once unattended, and the endings are compared.
  for (const bool unattended : {false, true}) {
    SCOPED_TRACE(unattended ? "unattended" : "attended");
    std::filesystem::remove_all(right);
    BuildTree(right, {File("x1.txt", "1"), File("x2.txt", "2"), File("x3.txt", "3")});
    test::RecordingOwner caseOwner;
    test::HostedProfile p(&caseOwner, "Run");
    p.LeftPath = left;
    p.RightPath = right;
    Mirror(p);
    p.UADeleteFiles = false;  // unattended, each deletion is refused
    questions->answers = {1, 1, 1};  // attended, each deletion is answered No
    // With a limit of 1, the second refused deletion goes over it, so x3.txt is never reached.
    p.maxErrorCount = 1;
    test::RunCopyPhase(p, unattended);
    std::vector<std::string> lines = {"/x1.txt (confirmation denied by user)",
                                      "/x2.txt (confirmation denied by user)"};
    // Only an attended run adds the cancel notice to the result window, and it comes last.
    if (!unattended) lines.push_back("Canceling - too many errors");
    EXPECT_EQ(p.resultLines, lines);
    // Either way the cancel notice is in the driver's NoAccessList.
    EXPECT_EQ(p.Driver.NoAccessList, std::vector<std::string>{"Canceling - too many errors"});
    EXPECT_TRUE(p.Driver.TooManyErrors);
    // Nothing is copied; two failures, then the cancel.
    EXPECT_EQ(p.LastResult, "0 copied, 2 failed, canceled");
    EXPECT_EQ(p.CopyOutcome, RunOutcome::kCanceledDuringCopy);
    EXPECT_EQ(FilesIn(right), (std::vector<std::string>{"x1.txt=1", "x2.txt=2", "x3.txt=3"}));
    // The calls show whether the result window was shown at the end of the run.
    const bool shown =
        std::find(p.calls.begin(), p.calls.end(), "ShowResults") != p.calls.end();
    EXPECT_EQ(shown, !unattended);
  }
}

// A folder that cannot be removed because it is in use (here: something is mounted on it) is
// counted, and an attended run says so in the result window.
TEST_F(RunDriverTest, AFolderInUseIsToldInTheResultWindow) {
  const std::string refusal = test::PrivateMountsRefusal(left);
  if (!refusal.empty()) GTEST_SKIP() << "no private mount namespaces: " << refusal;
  profile.LeftToRight = profile.MoveFiles = profile.RemoveEmptiedFolders = true;
  profile.IncludeSubfolders = true;
  profile.logMode = 0;
  BuildTree(left, {Folder("busy")});
  const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
    // Mounting on busy makes that folder impossible to remove while the mount is there.
    if (!test::MountPrivateTmpfs(left + "/busy", "64k").empty()) return "mount failed";
    // Built after mounting, so a.txt lies on the tmpfs inside busy.
    BuildTree(left, {File("busy/a.txt", "a")});
    // Attended, so the message about the folder goes to the result window.
    test::RunCopyPhase(profile, false);
    std::string text;
    for (const std::string& line : profile.resultLines) text += line + "\n";
    return text + profile.LastResult + "\n" + ReadFile(right + "/busy/a.txt") + "\n" +
           std::to_string(profile.Driver.SharingViolations) + "\n";
  });
  ASSERT_TRUE(report.has_value());
  // The move itself succeeds (1 copied, the source deleted), but busy cannot be removed: the
  // result window has the message, and SharingViolations is 1.
  EXPECT_EQ(*report,
            "Some folders could not be removed due to a Windows \"sharing violation\" error, "
            "which is probably just a bogus error message. Please run this profile again after "
            "exiting and restarting the program in order to remove the folders remaining to be "
            "deleted.\n"
            "1 copied, 1 deleted\na\n1\n");
}

// The label of the volume holding the right path; empty for a volume without one and for one
// that cannot be read.
TEST_F(RunDriverTest, TheRightVolumeLabelIsThatOfItsVolume) {
  // Resolved so the paths written into the mount table match the paths the label lookup gets.
  const std::string base = std::filesystem::canonical(temp().path()).string();
  // The fake mount table mounts stick from zzsdb1 and data from zzsda1, and the fake fstab lists
  // gone without mounting it.
  BuildTree(base, {Folder("stick/backup"), Folder("data"), Folder("gone"),
                   File("etc/mountinfo", "1 0 254:0 / / rw - ext4 /dev/zzroot rw\n"
                                         "2 1 8:17 / " + base +
                                         "/stick rw - vfat /dev/zzsdb1 rw\n"
                                         "3 1 8:1 / " + base +
                                         "/data rw - ext4 /dev/zzsda1 rw\n"),
                   File("etc/fstab", "/dev/zzsdc1 " + base + "/gone vfat noauto 0 0\n")});
  std::filesystem::create_directories(base + "/dev/disk/by-label");
  // A by-label link to zzsdb1; the case below expects the label "MY STICK" from this escaped name.
  ASSERT_EQ(::symlink("../../zzsdb1", (base + "/dev/disk/by-label/MY\\x20STICK").c_str()), 0);
  // The label lookup reads these fake files instead of the system's.
  platform::SetSystemRoots(
      {base + "/etc/mountinfo", base + "/etc/fstab", base + "/sys", base + "/dev/disk"});
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/stick/backup", "MY STICK"}, {"/data", ""}, {"/gone/x", ""}};
  for (const auto& [path, label] : cases) {
    profile.RightPath = base + path;
    EXPECT_EQ(profile.RightVolumeLabel(), label) << path;
  }
  // Reset after the cases, so later tests use the system's real files; a failed EXPECT does not
  // stop the test, so this line still runs.
  platform::ResetSystemRoots();
}

// A file's DOS attribute value arrives with its copy (here one that clears the archive mark);
// a file without one gets none.
TEST_F(RunDriverTest, TheDosAttributeValueTravelsWithTheCopy) {
  profile.LeftToRight = true;
  BuildTree(left, {File("marked.txt", "m"), File("plain.txt", "p")});
  // The attribute value 0 has no archive mark.
  ASSERT_EQ(platform::SetFileAttributes(left + "/marked.txt", 0), platform::kOk);
  std::uint32_t stored = 0;
  ASSERT_EQ(platform::GetFileAttributes(left + "/marked.txt", stored), platform::kOk);
  // If the archive mark is still there after it was cleared, the attribute was not stored, so
  // there is nothing to check.
  if ((stored & platform::kAttributeArchive) != 0) {
    GTEST_SKIP() << "this file system keeps no user attributes";
  }
  Run();
  std::uint32_t attributes = 0;
  ASSERT_EQ(platform::GetFileAttributes(right + "/marked.txt", attributes), platform::kOk);
  // The copy keeps the cleared archive mark instead of getting a new one.
  EXPECT_EQ(attributes & platform::kAttributeArchive, 0u);
  char value[64];
  // A negative return means plain.txt's copy has no DOSATTRIB value at all.
  EXPECT_LT(::getxattr((right + "/plain.txt").c_str(), "user.DOSATTRIB", value, sizeof value), 0);
}

TEST(RunResultLineTest, TellsCopiesMovesDeletionsFailuresUnreadFoldersAndCancel) {
  struct Case {
    tSyncResults results;
    tCopyPhaseFacts facts;
    const char* line;
    RunOutcome outcome;
  };
  // twelve has 7 files added right and 5 left, giving 12 copied against the 12 planned in the
  // facts.
  tSyncResults twelve;
  twelve.AddedRight = 7;
  twelve.AddedLeft = 5;
  tSyncResults ten;
  ten.AddedRight = 10;
  tSyncResults mixed;
  mixed.AddedLeft = 3;
  // The moves on both sides add up to "2 moved"; DeletedRight gives "5 deleted".
  mixed.MovedLeft = mixed.MovedRight = 1;
  mixed.DeletedRight = 5;
  // The facts give the planned count, a problem text, failures, folders not read and cancel.
  // Copying fewer than planned (10 of 12) adds "INCOMPLETE" and "of 12". Folders not read alone
  // give kDoneWithFailures. Cancel is written last and gives kCanceledDuringCopy. With all zero
  // the line is "0 copied" and kDone.
  const std::vector<Case> cases = {
      {twelve, {12, "", 0, 0, false}, "12 copied", RunOutcome::kDone},
      {ten, {12, "writing problems (full?)", 2, 0, false},
       "INCOMPLETE: 10 copied of 12, writing problems (full?), 2 failed",
       RunOutcome::kDoneWithFailures},
      {mixed, {3, "", 0, 0, false}, "3 copied, 2 moved, 5 deleted", RunOutcome::kDone},
      {mixed, {3, "", 0, 2, false}, "3 copied, 2 moved, 5 deleted, 2 folders not read",
       RunOutcome::kDoneWithFailures},
      {ten, {12, "", 1, 1, true}, "INCOMPLETE: 10 copied of 12, 1 failed, 1 folders not read, canceled",
       RunOutcome::kCanceledDuringCopy},
      {tSyncResults{}, {0, "", 0, 0, false}, "0 copied", RunOutcome::kDone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CopyPhaseResultLine(c.results, c.facts), c.line);
    EXPECT_EQ(CopyPhaseOutcome(c.facts), c.outcome) << c.line;
  }
}

// The test host program runs a stored profile's copy phase and prints its result and outcome.
TEST_F(RunDriverTest, TheTestHostRunsAStoredProfile) {
  const std::string ini = temp() / "settings.ini";
  // The profile is saved to this file, which the host program later gets as its first argument.
  ASSERT_TRUE(OpenSettingsFile(ini));
  test::RecordingOwner storeOwner;
  test::HostedProfile stored(&storeOwner, "Stored");
  stored.LeftPath = left;
  stored.RightPath = right;
  // An exact mirror without UADeleteFiles: an unattended run refuses to delete old.txt.
  stored.LeftToRight = stored.ExactMirror = stored.IncludeSubfolders = true;
  ASSERT_TRUE(SaveProfile(stored));
  UseRegistrySettings();
  BuildTree(left, {File("a.txt", "a"), File("d/b.txt", "b")});
  BuildTree(right, {File("old.txt", "x")});
  struct HostCase {
    std::vector<std::string> args;
    std::string out;
    int exitCode;
  };
  // Attended, the deletion question is answered No (1); unattended, the profile's permission
  // (off) refuses it.
  const std::vector<HostCase> cases = {
      {{"--answer", "1"},
       "line: /old.txt (confirmation denied by user)\nresult: 2 copied, 1 failed\n"
       "outcome: done with failures\n",
       1},
      {{"--unattended"},
       "line: /old.txt (confirmation denied by user)\nresult: 0 copied, 1 failed\n"
       "outcome: done with failures\n",
       1},
  };
  for (const HostCase& c : cases) {
    // The settings file, the profile name and a log folder, followed by the case's options.
    std::vector<std::string> args = {ini, "Stored", "--log", temp() / "hostlogs"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::ProcessResult result = test::RunProcess(test::BuiltProgram("run_host"), args);
    // The error stream is shown if the output differs.
    EXPECT_EQ(result.out, c.out) << result.err;
    // Exit code 1 goes with the outcome "done with failures".
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
  // old.txt survives both runs. The first run copied a.txt and d/b.txt, so the second run finds
  // nothing to copy and reports 0 copied.
  EXPECT_EQ(FilesIn(right), (std::vector<std::string>{"a.txt=a", "d/", "d/b.txt=b", "old.txt=x"}));
  // The host writes its log as vede.log in the folder given with --log.
  EXPECT_NE(ReadFile(temp() / "hostlogs/vede.log").find("COPY L->R " + left + "/a.txt"),
            std::string::npos);
}

}  // namespace
}  // namespace zezivov
