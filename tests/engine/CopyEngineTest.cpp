// The copy engine on real files: what arrives (content, times, mode, links), what stays (the old
// destination, the source), what is counted and logged, and that no temporary name is ever left.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/TemporaryNames.h"
#include "engine/RunTestSupport.h"
#include "engine/run/ResultCodes.h"
#include "engine/run/TemporaryDestination.h"
#include "platform/PlatformTestSupport.h"
#include "platform/Volumes.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;
using test::Folder;
using test::Link;
using test::ReadFile;

constexpr std::int64_t kSourceTime = 1400000000;
constexpr std::int64_t kOldTime = 1300000000;

struct FileState {
  bool exists = false;
  bool isLink = false;
  std::string content;  // or a link's target
  std::int64_t mtime = 0;
  unsigned mode = 0;
};

FileState StateOf(const std::string& path) {
  FileState state;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return state;
  state.exists = true;
  state.isLink = S_ISLNK(st.st_mode);
  state.mtime = st.st_mtim.tv_sec;
  state.mode = st.st_mode & 07777;
  if (state.isLink) {
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    state.content.assign(target, n > 0 ? static_cast<size_t>(n) : 0);
  } else if (S_ISREG(st.st_mode)) {
    state.content = ReadFile(path);
  }
  return state;
}

// Every temporary name left in folder.
std::vector<std::string> TemporaryNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      if (IsTemporaryName(entry->d_name)) names.push_back(entry->d_name);
    }
    ::closedir(dir);
  }
  return names;
}

class CopyEngineTest : public test::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    BuildTree(temp().path(), {Folder("left"), Folder("right"), Folder("outside")});
    profile.SetUpConfirmations();
  }

  // The job for the file name in subFolder ("" or "/sub"), from the left unless leftward.
  tCopyJob Job(const std::string& name, bool toRight = true, const std::string& subFolder = "") {
    const std::string& from = toRight ? left : right;
    const std::string& to = toRight ? right : left;
    tCopyJob job;
    job.Direction = toRight ? "L->R" : "L<-R";
    job.Name = name;
    job.SourcePath = from + subFolder + "/" + name;
    job.SourceBase = from;
    job.SourceSubFolder = subFolder;
    job.SourceTime = platform::FileTimeFromUnix(kSourceTime, 0);
    job.DestTime = platform::FileTimeFromUnix(kOldTime, 0);
    job.DeletedCounter = toRight ? &profile.Results.DeletedLeft : &profile.Results.DeletedRight;
    job.RenamedCounter = toRight ? &profile.Results.RenamedRight : &profile.Results.RenamedLeft;
    job.FoldersCounter =
        toRight ? &profile.Results.FoldersCreatedRight : &profile.Results.FoldersCreatedLeft;
    job.DestBase = to;
    job.DestSubFolder = subFolder;
    job.DestFolder = to + subFolder;
    job.DestPath = job.DestFolder + "/" + name;
    return job;
  }

  void ExpectNoTemporaryNames() {
    for (const std::string& folder : {left, right, right + "/sub", left + "/sub"}) {
      EXPECT_EQ(TemporaryNamesIn(folder), std::vector<std::string>{}) << folder;
    }
  }

  // The block lengths of the copy, from the progress shown after each block.
  std::vector<std::int64_t> BlockLengths(std::int64_t size) const {
    std::vector<std::int64_t> shown;
    const std::string tail = "," + std::to_string(size) + ")";
    for (const std::string& call : profile.calls) {
      if (call.starts_with("ShowFileProgress(") && call.ends_with(tail)) {
        shown.push_back(std::stoll(call.substr(17)));
      }
    }
    // Each block shows: before, halfway, after; the "after" of one is the "before" of the next.
    std::vector<std::int64_t> lengths;
    for (size_t i = 2; i < shown.size(); i += 3) lengths.push_back(shown[i] - shown[i - 2]);
    return lengths;
  }
};

// A copy in either direction arrives whole with the source's time and mode, whatever was at the
// destination, and leaves no temporary name.
TEST_F(CopyEngineTest, ACopyArrivesWholeWithTimeAndMode) {
  const std::string longName = std::string(230, 'n') + "\xC3\xA4" + std::string(18, 'x');
  struct Case {
    std::string name;
    bool toRight = true;
    std::string content;
    unsigned mode = 0644;
    std::string oldContent;  // empty: no destination
    std::string fileName = "a.txt";
  };
  const std::vector<Case> cases = {
      {.name = "to the right", .content = "hello"},
      {.name = "to the left", .toRight = false, .content = "from the right"},
      {.name = "an empty file", .content = ""},
      {.name = "over an existing file", .content = "new", .oldContent = "old and longer"},
      {.name = "a read-only source", .content = "ro", .mode = 0444},
      {.name = "a 250-byte name", .content = "long", .fileName = longName},
      {.name = "a file of several blocks", .content = std::string(300000, 'b')},
  };
  ASSERT_EQ(longName.size(), 250u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& from = c.toRight ? left : right;
    const std::string& to = c.toRight ? right : left;
    BuildTree(from, {File(c.fileName, c.content, kSourceTime, c.mode)});
    if (!c.oldContent.empty()) BuildTree(to, {File(c.fileName, c.oldContent, kOldTime)});
    profile.CopyPhase.CopyBufferSize = 102400;
    const size_t header = OpenCommonLog();

    EXPECT_EQ(profile.CopyOrMove(Job(c.fileName, c.toRight)), 0);

    const FileState state = StateOf(to + "/" + c.fileName);
    EXPECT_EQ(state.content, c.content);
    EXPECT_EQ(state.mtime, kSourceTime);
    EXPECT_EQ(state.mode, c.mode);
    EXPECT_EQ(StateOf(from + "/" + c.fileName).content, c.content);
    EXPECT_EQ(LogAfter(header), "COPY " + std::string(c.toRight ? "L->R " : "L<-R ") + from +
                                    "/" + c.fileName + "\r\n");
    ExpectNoTemporaryNames();
    ::unlink((from + "/" + c.fileName).c_str());
    ::unlink((to + "/" + c.fileName).c_str());
    profile.FinishLog();
    ::unlink(LogFile().c_str());
  }
}

TEST_F(CopyEngineTest, TheOldDestinationBecomesAVersionOrGoesToTheTrash) {
  BuildTree(left, {File("a.txt", "new", kSourceTime), File("b.txt", "new b", kSourceTime)});
  BuildTree(right, {File("a.txt", "old a", kOldTime), File("b.txt", "old b", kOldTime)});
  profile.MultipleVersions = true;
  profile.MaxVersions = 2;
  EXPECT_EQ(profile.CopyOrMove(Job("a.txt")), 0);
  EXPECT_EQ(ReadFile(right + "/a.txt"), "new");
  EXPECT_EQ(ReadFile(right + "/a.$1$.txt"), "old a");
  EXPECT_EQ(profile.Results.RenamedRight, 1);

  profile.MultipleVersions = false;
  profile.RecycleOverwritten = true;
  // In a child: GLib keeps the first home it sees for the rest of the process.
  const std::optional<std::string> code =
      test::RunInChild([&] { return std::to_string(profile.CopyOrMove(Job("b.txt"))); });
  EXPECT_EQ(code, "0");
  EXPECT_EQ(ReadFile(right + "/b.txt"), "new b");
  EXPECT_EQ(ReadFile(home() + "/.local/share/Trash/files/b.txt"), "old b");
  ExpectNoTemporaryNames();
}

// A version that cannot be made keeps the old file and writes nothing over it.
TEST_F(CopyEngineTest, AVersionThatCannotBeMadeKeepsTheOldFile) {
  BuildTree(left, {File("a.txt", "new", kSourceTime)});
  // The oldest version is a folder that holds something: the rotation cannot drop it.
  BuildTree(right, {File("a.txt", "old", kOldTime), File("a.$1$.txt/x", "x")});
  profile.MultipleVersions = true;
  profile.MaxVersions = 1;
  const size_t header = OpenCommonLog();
  EXPECT_EQ(profile.CopyOrMove(Job("a.txt")), kResultDestReadOnlyOrFull);
  EXPECT_EQ(ReadFile(right + "/a.txt"), "old");
  const std::string log = LogAfter(header);
  EXPECT_TRUE(log.starts_with("Backup version failed, file kept: " + right + "/a.txt (")) << log;
  EXPECT_NE(log.find("COPY L->R " + left + "/a.txt\r\n"), std::string::npos) << log;
  ExpectNoTemporaryNames();
}

// A read-only destination that the user will not have overwritten stays: a copy reports it as
// read-only (101), a move as refused (218), so the pass goes on.
TEST_F(CopyEngineTest, ARefusedReadOnlyDestinationStays) {
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    BuildTree(left, {File("a.txt", "new", kSourceTime)});
    BuildTree(right, {File("a.txt", "old", kOldTime, 0444)});
    profile.MoveFiles = move;
    questions->answers = {1};  // do not overwrite this file
    EXPECT_EQ(profile.CopyOrMove(Job("a.txt")),
              move ? kResultConfirmationDenied : kResultDestReadOnlyOrFull);
    EXPECT_EQ(ReadFile(right + "/a.txt"), "old");
    EXPECT_EQ(ReadFile(left + "/a.txt"), "new");
    EXPECT_FALSE(profile.Canceled());
    ExpectNoTemporaryNames();
    ::unlink((right + "/a.txt").c_str());
  }

  // Allowed, a move replaces the read-only file (its mark is not in the way).
  BuildTree(right, {File("a.txt", "old", kOldTime, 0444)});
  questions->answers = {2};  // overwrite this file
  EXPECT_EQ(profile.CopyOrMove(Job("a.txt")), 0);
  EXPECT_EQ(ReadFile(right + "/a.txt"), "new");
  EXPECT_FALSE(StateOf(left + "/a.txt").exists);
  profile.MoveFiles = false;

  // Cancel in the question cancels the run.
  BuildTree(left, {File("a.txt", "new", kSourceTime)});
  BuildTree(right, {File("a.txt", "old", kOldTime, 0444)});
  questions->answers = {0};
  EXPECT_EQ(profile.CopyOrMove(Job("a.txt")), kResultCanceled);
  EXPECT_TRUE(profile.IsCanceled());
  EXPECT_EQ(ReadFile(right + "/a.txt"), "old");
  EXPECT_EQ(questions->asked.size(), 4u);
}

// On one volume a move is the system's rename; a missing destination folder is made and counted.
TEST_F(CopyEngineTest, AMoveOnOneVolumeRenamesTheFile) {
  struct Case {
    std::string name;
    std::string subFolder;
    std::string oldContent;
    std::int32_t foldersCreated = 0;
    bool versions = false;
  };
  const std::vector<Case> cases = {
      {.name = "into an existing folder"},
      {.name = "over an old file", .oldContent = "old"},
      {.name = "over an old file that becomes a version", .oldContent = "old", .versions = true},
      {.name = "into a missing folder", .subFolder = "/sub", .foldersCreated = 1},
  };
  profile.MoveFiles = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile.MultipleVersions = c.versions;
    profile.MaxVersions = 1;
    BuildTree(left, {File(c.subFolder.empty() ? "a.txt" : c.subFolder.substr(1) + "/a.txt",
                          "moved", kSourceTime)});
    if (!c.oldContent.empty()) BuildTree(right, {File("a.txt", c.oldContent, kOldTime)});
    profile.Results = tSyncResults();
    const size_t header = OpenCommonLog();
    EXPECT_EQ(profile.CopyOrMove(Job("a.txt", true, c.subFolder)), 0);
    const FileState state = StateOf(right + c.subFolder + "/a.txt");
    EXPECT_EQ(state.content, "moved");
    EXPECT_EQ(state.mtime, kSourceTime);
    EXPECT_FALSE(StateOf(left + c.subFolder + "/a.txt").exists);
    EXPECT_EQ(profile.Results.DeletedLeft, 1);
    EXPECT_EQ(profile.Results.FoldersCreatedRight, c.foldersCreated);
    EXPECT_EQ(LogAfter(header), "MOVE L->R " + left + c.subFolder + "/a.txt\r\n");
    EXPECT_EQ(StateOf(right + "/a.$1$.txt").content, c.versions ? "old" : "");
    EXPECT_EQ(profile.Results.RenamedRight, c.versions ? 1 : 0);
    ::unlink((right + c.subFolder + "/a.txt").c_str());
    ::unlink((right + "/a.$1$.txt").c_str());
    profile.FinishLog();
    ::unlink(LogFile().c_str());
  }
}

TEST_F(CopyEngineTest, AMoveWithinASide) {
  struct Case {
    std::string name;
    std::string existing;  // a file already at the new place
    std::string destFolder;
    std::int32_t code = 0;
    std::int32_t foldersCreated = 0;
  };
  const std::vector<Case> cases = {
      {.name = "renamed", .destFolder = "/new"},
      {.name = "the new place is taken", .existing = "new/a.txt", .destFolder = "/new",
       .code = 9},
      {.name = "a missing folder is made", .destFolder = "/deep/er", .foldersCreated = 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = temp() / c.name;
    BuildTree(base, {File("old/a.txt", "a", kSourceTime), Folder("new")});
    if (!c.existing.empty()) BuildTree(base, {File(c.existing, "there")});
    std::int32_t folders = 0;
    const size_t header = OpenCommonLog();
    EXPECT_EQ(profile.MoveWithinSide('R', "a.txt", base + "/old/a.txt",
                                     base + c.destFolder + "/a.txt", base + c.destFolder,
                                     folders, base),
              c.code);
    EXPECT_EQ(folders, c.foldersCreated);
    EXPECT_EQ(ReadFile(base + c.destFolder + "/a.txt"), c.code == 0 ? "a" : "there");
    EXPECT_EQ(StateOf(base + "/old/a.txt").exists, c.code != 0);
    const std::string line = "MOVE on R a.txt to " + base + c.destFolder + "\r\n";
    const std::string log = LogAfter(header);
    EXPECT_TRUE(log.starts_with(line)) << log;
    EXPECT_EQ(log == line, c.code == 0) << log;
    profile.FinishLog();
    ::unlink(LogFile().c_str());
  }
}

// Below the base a link is never a folder of a move within a side: a folder swapped for a link
// to outside is neither moved into nor out of, and nothing is made through it.
TEST_F(CopyEngineTest, AMoveWithinASideGoesThroughNoLink) {
  struct Case {
    std::string name;
    std::string link;        // the folder below the base that is a link to outside
    std::string destFolder;  // below the base
  };
  const std::vector<Case> cases = {
      {"the new folder", "/new", "/new"},
      {"a folder above the new one", "/via", "/via/deeper"},
      {"the old folder", "/old", "/new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = temp() / c.name;
    const std::string outside = temp() / (c.name + " outside");
    BuildTree(base, {File("old/a.txt", "a", kSourceTime), Folder("new")});
    BuildTree(outside, {File("a.txt", "outside", kOldTime)});
    std::filesystem::remove_all(base + c.link);
    ASSERT_EQ(::symlink(outside.c_str(), (base + c.link).c_str()), 0);
    std::int32_t folders = 0;
    EXPECT_EQ(profile.MoveWithinSide('R', "a.txt", base + "/old/a.txt",
                                     base + c.destFolder + "/a.txt", base + c.destFolder,
                                     folders, base),
              platform::kCantResolveFilename);
    EXPECT_EQ(folders, 0);
    // Only its own file: nothing moved in, no folder made.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(ReadFile(outside + "/a.txt"), "outside");
    if (c.link != "/old") {
      EXPECT_EQ(ReadFile(base + "/old/a.txt"), "a");
    }
  }
}

// With the speed limit each block is one second's worth, at least 1 kB; a limit below 0.01 MB/s
// is raised to it at the first progress update.
TEST_F(CopyEngineTest, TheSpeedLimitSetsTheBlockSize) {
  struct Case {
    std::string name;
    double limit;
    std::int64_t size;
    std::vector<std::int64_t> blocks;
  };
  const std::vector<Case> cases = {
      {"0.001 MB/s", 0.001, 1048 + 2 * 10485 + 7, {1048, 10485, 10485, 7}},
      {"0.0005 MB/s", 0.0005, 1024 + 10, {1024, 10}},
      {"1 MB/s", 1, 200000, {102400, 97600}},
  };
  // A day passes between updates, so the pacing never has to wait.
  SetProfileClock([this] { return now += 1; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildTree(left, {File("a.bin", std::string(static_cast<size_t>(c.size), 's'), kSourceTime)});
    profile.SpeedLimit = true;
    profile.SpeedLimitMBps = c.limit;
    profile.CopyPhase.CopyBufferSize = 102400;
    profile.calls.clear();
    EXPECT_EQ(profile.CopyFileData(Job("a.bin")), 0);
    EXPECT_EQ(BlockLengths(c.size), c.blocks);
    EXPECT_EQ(profile.SpeedLimitMBps, std::max(c.limit, 0.01));
    EXPECT_EQ(ReadFile(right + "/a.bin").size(), static_cast<size_t>(c.size));
    ::unlink((right + "/a.bin").c_str());
  }
}

// Cancel in the middle of a file: the old destination is intact, a new one does not appear, and
// no temporary file is left.
TEST_F(CopyEngineTest, CancelMidFileKeepsTheOldFile) {
  for (const bool old : {true, false}) {
    SCOPED_TRACE(old ? "replacing" : "new");
    BuildTree(left, {File("a.bin", std::string(300000, 'n'), kSourceTime)});
    if (old) BuildTree(right, {File("a.bin", "old", kOldTime)});
    profile.CopyPhase.CopyBufferSize = 102400;
    profile.cancelFlag = false;
    profile.ClearCanceled();
    profile.onFileProgress = [this](std::int64_t done, std::int64_t) {
      if (done >= 102400) profile.cancelFlag = true;
    };
    EXPECT_EQ(profile.CopyOrMove(Job("a.bin")), kResultCanceled);
    EXPECT_EQ(StateOf(right + "/a.bin").exists, old);
    if (old) {
      EXPECT_EQ(ReadFile(right + "/a.bin"), "old");
      EXPECT_EQ(StateOf(right + "/a.bin").mtime, kOldTime);
    }
    ExpectNoTemporaryNames();
    ::unlink((right + "/a.bin").c_str());
  }
}

// While a file is written, a new destination has no name at all where the file system allows
// it, so nothing can be left under a temporary name; one that replaces a file has a temporary
// name beside it until it is complete.
TEST_F(CopyEngineTest, ANewFileHasNoNameUntilItIsComplete) {
  platform::FolderHandle probe;
  platform::FileHandle unnamed;
  ASSERT_EQ(probe.Open(right, ""), platform::kOk);
  const bool namelessFiles = probe.CreateUnnamedFile(0600, unnamed) == platform::kOk;
  (void)unnamed.Close();
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old ? "replacing" : "new");
    BuildTree(left, {File("a.bin", std::string(300000, 'n'), kSourceTime)});
    if (old) BuildTree(right, {File("a.bin", "old", kOldTime)});
    profile.CopyPhase.CopyBufferSize = 102400;
    std::size_t mostTemporaryNames = 0;
    profile.onFileProgress = [&](std::int64_t, std::int64_t) {
      mostTemporaryNames = std::max(mostTemporaryNames, TemporaryNamesIn(right).size());
      EXPECT_EQ(StateOf(right + "/a.bin").exists, old);
    };
    EXPECT_EQ(profile.CopyOrMove(Job("a.bin")), kResultDone);
    EXPECT_EQ(mostTemporaryNames, old || !namelessFiles ? 1u : 0u);
    EXPECT_EQ(ReadFile(right + "/a.bin"), std::string(300000, 'n'));
    EXPECT_EQ(StateOf(right + "/a.bin").mtime, kSourceTime);
    ExpectNoTemporaryNames();
    ::unlink((right + "/a.bin").c_str());
  }
}

// A file that appears at the destination while the copy is written is not replaced (183).
TEST_F(CopyEngineTest, AFileThatAppearsAtTheDestinationIsKept) {
  BuildTree(left, {File("a.txt", "copy", kSourceTime)});
  profile.onFileProgress = [this](std::int64_t, std::int64_t) {
    if (!test::FileExists(right + "/a.txt")) test::WriteFile(right + "/a.txt", "appeared");
  };
  EXPECT_EQ(profile.CopyOrMove(Job("a.txt")), platform::kAlreadyExists);
  EXPECT_EQ(ReadFile(right + "/a.txt"), "appeared");
  ExpectNoTemporaryNames();
}

// A file that another program put at the destination after the scan found none there is kept,
// copying and moving alike (183), even where versions or the trash would have kept a copy of it.
TEST_F(CopyEngineTest, AFileThatAppearedSinceTheScanIsKept) {
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    profile.MoveFiles = move;
    BuildTree(left, {File("a.txt", "copy", kSourceTime)});
    BuildTree(right, {File("a.txt", "appeared", kOldTime)});
    tCopyJob job = Job("a.txt");
    job.DestListed = false;
    EXPECT_EQ(profile.CopyOrMove(job), platform::kAlreadyExists);
    EXPECT_EQ(ReadFile(right + "/a.txt"), "appeared");
    EXPECT_EQ(ReadFile(left + "/a.txt"), "copy");
    ExpectNoTemporaryNames();
    std::filesystem::remove_all(left);
    std::filesystem::remove_all(right);
  }
  profile.MoveFiles = false;
}

// A file that grows while it is copied would arrive cut: it fails as busy (32), without a box,
// and the old destination stays.
TEST_F(CopyEngineTest, ASourceThatChangesDuringTheCopyIsNotCopied) {
  {
    const std::string content(250000, 'g');
    BuildTree(left, {File("a.bin", content, kSourceTime)});
    BuildTree(right, {File("a.bin", "old", kOldTime)});
    profile.CopyPhase.CopyBufferSize = 102400;
    bool appended = false;
    profile.onFileProgress = [&](std::int64_t done, std::int64_t) {
      if (done > 0 && !appended) {
        appended = true;
        std::ofstream(left + "/a.bin", std::ios::app) << "more";
      }
    };
    EXPECT_EQ(profile.CopyFileData(Job("a.bin")), platform::kSharingViolation);
    EXPECT_EQ(ReadFile(left + "/a.bin"), content + "more");
    EXPECT_EQ(ReadFile(right + "/a.bin"), "old");
    EXPECT_TRUE(questions->asked.empty());
    ExpectNoTemporaryNames();
  }
}

TEST_F(CopyEngineTest, LinksAreCopiedAsLinksAndNeverWrittenThrough) {
  BuildTree(temp().path(), {File("outside/target.txt", "outside", kOldTime),
                            File("outside/folder/keep.txt", "keep")});
  BuildTree(left, {File("a.txt", "new", kSourceTime), Link("link", "../somewhere/else"),
                   File("sub/b.txt", "b", kSourceTime)});
  // The destination is a link to a file outside: it is replaced, the outside file stays.
  BuildTree(right, {Link("a.txt", temp() / "outside/target.txt")});
  ASSERT_EQ(profile.CopyOrMove(Job("a.txt")), 0);
  EXPECT_FALSE(StateOf(right + "/a.txt").isLink);
  EXPECT_EQ(ReadFile(right + "/a.txt"), "new");
  EXPECT_EQ(ReadFile(temp() / "outside/target.txt"), "outside");

  // A source link arrives as a link with its own text.
  ASSERT_EQ(profile.CopyOrMove(Job("link")), 0);
  const FileState link = StateOf(right + "/link");
  EXPECT_TRUE(link.isLink);
  EXPECT_EQ(link.content, "../somewhere/else");

  // The destination folder became a link after the job was made: nothing goes through it.
  const tCopyJob job = Job("b.txt", true, "/sub");
  ASSERT_EQ(::symlink((temp() / "outside/folder").c_str(), (right + "/sub").c_str()), 0);
  EXPECT_EQ(profile.CopyOrMove(job), kResultDestReadOnlyOrFull);
  EXPECT_FALSE(StateOf(temp() / "outside/folder/b.txt").exists);
  EXPECT_TRUE(TemporaryNamesIn(temp() / "outside/folder").empty());
  profile.MoveFiles = true;
  EXPECT_EQ(profile.CopyOrMove(job), kResultDestReadOnlyOrFull);
  EXPECT_FALSE(StateOf(temp() / "outside/folder/b.txt").exists);
  EXPECT_EQ(ReadFile(left + "/sub/b.txt"), "b");
  ExpectNoTemporaryNames();
}

// The source is opened in its folder, held for the copies that follow from it. A folder removed
// meanwhile is not read from: the path decides, and the copy takes what it names now. A job
// without a base opens its source by path.
TEST_F(CopyEngineTest, ASourceFolderRemovedMeanwhileIsNotReadFrom) {
  BuildTree(left, {File("sub/a.txt", "a", kSourceTime), File("sub/b.txt", "old b", kSourceTime)});
  ASSERT_EQ(profile.CopyOrMove(Job("a.txt", true, "/sub")), 0);
  std::filesystem::remove_all(left + "/sub");
  BuildTree(left, {File("sub/b.txt", "new b", kSourceTime)});
  ASSERT_EQ(profile.CopyOrMove(Job("b.txt", true, "/sub")), 0);
  EXPECT_EQ(ReadFile(right + "/sub/a.txt"), "a");
  EXPECT_EQ(ReadFile(right + "/sub/b.txt"), "new b");

  // A source that is a link is copied as a link, held folder or not.
  ASSERT_EQ(::symlink("b.txt", (left + "/sub/c.txt").c_str()), 0);
  tCopyJob byPath = Job("c.txt", true, "/sub");
  byPath.SourceBase.clear();
  for (const tCopyJob& job : {Job("c.txt", true, "/sub"), byPath}) {
    std::filesystem::remove(right + "/sub/c.txt");
    ASSERT_EQ(profile.CopyOrMove(job), 0);
    EXPECT_TRUE(StateOf(right + "/sub/c.txt").isLink);
    EXPECT_EQ(StateOf(right + "/sub/c.txt").content, "b.txt");
  }
  ExpectNoTemporaryNames();
}

// The DOS attribute value travels with the file; a file without one gets none.
TEST_F(CopyEngineTest, TheDosAttributesTravelWithTheFile) {
  BuildTree(left, {File("s.txt", "s", kSourceTime), File("p.txt", "p", kSourceTime)});
  const std::uint32_t marks = platform::kAttributeSystem | platform::kAttributeHidden;
  ASSERT_EQ(platform::SetFileAttributes(left + "/s.txt", marks), platform::kOk);
  if ((test::AttributesOf(left + "/s.txt") & platform::kAttributeSystem) == 0) {
    GTEST_SKIP() << "this file system keeps no user attributes";
  }
  EXPECT_EQ(profile.CopyOrMove(Job("s.txt")), 0);
  EXPECT_EQ(profile.CopyOrMove(Job("p.txt")), 0);
  EXPECT_EQ(test::AttributesOf(right + "/s.txt") & marks, marks);
  char value[64];
  EXPECT_LT(::getxattr((right + "/p.txt").c_str(), "user.DOSATTRIB", value, sizeof value), 0);
}

// A name too long for the suffix is cut at a character boundary and still a temporary name.
TEST(TemporaryFileNameTest, ALongNameIsCutAtACharacterBoundary) {
  const std::string name = std::string(231, 'n') + "\xC3\xA4" + "tail";
  const std::string temporary = TemporaryFileName(name, 0x1234);
  EXPECT_LE(temporary.size(), 255u);
  EXPECT_TRUE(IsTemporaryName(temporary));
  EXPECT_EQ(temporary, std::string(231, 'n') + ".0000000000001234.zztmp");
  EXPECT_EQ(TemporaryFileName("a.txt", 1), "a.txt.0000000000000001.zztmp");
}

TEST_F(CopyEngineTest, FreeSpaceNeedsTheWholeSizeAndTheReserve) {
  std::uint64_t available = 0;
  std::uint64_t total = 0;
  ASSERT_EQ(platform::QueryVolumeSpace(right, available, total), platform::kOk);
  const auto free = static_cast<std::int64_t>(available);
  EXPECT_TRUE(profile.HasFreeSpace(right, 1, 0));
  EXPECT_FALSE(profile.HasFreeSpace(right, free, free));
}

TEST_F(CopyEngineTest, ThePlainCopyCreatesOrAppendsWithTheDosTime) {
  BuildTree(left, {File("a.txt", "one", kSourceTime + 1), File("b.txt", "two", kSourceTime)});
  EXPECT_EQ(profile.CopyFilePlain(left + "/a.txt", right + "/a.txt", false, nullptr, true), 0);
  EXPECT_EQ(ReadFile(right + "/a.txt"), "one");
  // DOS times have two-second steps.
  EXPECT_EQ(StateOf(right + "/a.txt").mtime % 2, 0);
  EXPECT_EQ(profile.CopyFilePlain(left + "/b.txt", right + "/a.txt", true, nullptr, true), 0);
  EXPECT_EQ(ReadFile(right + "/a.txt"), "onetwo");
  EXPECT_EQ(profile.CopyFilePlain(left + "/missing", right + "/c.txt", false, nullptr, true),
            platform::kFileNotFound);
  // A plain copy over a file replaces it whole.
  EXPECT_EQ(profile.CopyFilePlain(left + "/b.txt", right + "/a.txt", false, nullptr, true), 0);
  EXPECT_EQ(ReadFile(right + "/a.txt"), "two");
  ExpectNoTemporaryNames();
}

}  // namespace
}  // namespace zezivov
