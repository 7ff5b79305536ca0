// The run's file classes on real files: what each operation answers, what it keeps in LastError,
// and that the object owns its open file and its status objects.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/run/FileAccess.h"
#include "platform/Errors.h"
#include "platform/HoldingProcess.h"
#include "platform/ItemInfo.h"
#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

using test::HoldingProcess;
using test::ReadFile;
using test::WriteFile;

class FileAccessTest : public test::IsolatedTest {
 protected:
  // Each name is placed in the test's own temp folder.
  std::string PathOf(const std::string& name) const { return temp() / name; }
};

// The distinct times 1, 2 and 3 let the copy tests check that times survive while attributes
// change.
tWinFile64Stat StatWith(std::uint16_t attributes) {
  tWinFile64Stat stat;
  stat.CreationTime = 1;
  stat.LastAccessTime = 2;
  stat.LastWriteTime = 3;
  stat.Attributes = attributes;
  return stat;
}

TEST_F(FileAccessTest, SizeLeavesThePositionAtTheStart) {
  tWinFile64 file;
  file.Path = PathOf("data");
  ASSERT_TRUE(file.CreateNew());
  ASSERT_EQ(file.Write("0123456789", 10), 10);  // the position is now at the end
  // Size moves the position back to the start, not to where it was: both after the write that ends
  // at 10 and after a seek to 7, the next read yields "012".
  EXPECT_EQ(file.Size(), 10);
  char buffer[4] = {};
  EXPECT_EQ(file.Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "012");
  ASSERT_TRUE(file.Seek(7));
  EXPECT_EQ(file.Size(), 10);
  EXPECT_EQ(file.Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "012");
  EXPECT_TRUE(file.Close());
  // Once the file is closed, Size answers -1 and records the invalid handle code.
  EXPECT_EQ(file.Size(), -1);
  EXPECT_EQ(file.LastError, static_cast<std::int32_t>(platform::kInvalidHandle));
}

TEST_F(FileAccessTest, AnExclusiveReadFailsWhileAnotherProcessHoldsTheFile) {
  const std::string path = PathOf("database");
  WriteFile(path, "records");
  // A second process keeps the file open for reading and writing.
  HoldingProcess other(path, HoldingProcess::Hold::kReadWrite);
  ASSERT_TRUE(other.holding());
  tWinFile64 exclusive;
  exclusive.Path = path;
  // The exclusive open is refused with a sharing violation and no handle is kept. The shared open
  // beside the other process succeeds and reads all 7 bytes, although 8 were asked for.
  EXPECT_FALSE(exclusive.OpenRead(true));
  EXPECT_EQ(exclusive.LastError, static_cast<std::int32_t>(platform::kSharingViolation));
  EXPECT_FALSE(exclusive.IsOpen());
  tWinFile64 shared;
  shared.Path = path;
  EXPECT_TRUE(shared.OpenRead(false));
  EXPECT_EQ(shared.LastError, 0);
  char buffer[8] = {};
  EXPECT_EQ(shared.Read(buffer, 8), 7);
}

TEST_F(FileAccessTest, DestroyingAnOpenObjectClosesItsFile) {
  const std::string path = PathOf("held");
  WriteFile(path, "x");
  {
    auto file = std::make_unique<tWinFile64>();
    file->Path = path;
    ASSERT_TRUE(file->OpenReadWrite());
    // While the object holds the file, another process cannot take it for exclusive reading. Once
    // the unique_ptr is gone at the end of the block it can, which shows that the destructor
    // closed the file.
    EXPECT_FALSE(HoldingProcess(path, HoldingProcess::Hold::kExclusiveRead).holding());
  }
  EXPECT_TRUE(HoldingProcess(path, HoldingProcess::Hold::kExclusiveRead).holding());
}

struct OpenCase {
  const char* name;
  std::function<bool(tWinFile64&)> open;
  const char* file;  // the name opened; "" = an existing file "there"
  platform::ErrorCode code;
};

TEST_F(FileAccessTest, AFailedOpenKeepsThePlatformsCodeAndLeavesTheObjectClosed) {
  WriteFile(PathOf("there"), "kept");
  // The read-only mode makes the read-write open fail with access denied.
  ASSERT_EQ(::chmod(PathOf("there").c_str(), 0444), 0);
  // An absent file and an absent parent folder give different codes.
  const OpenCase cases[] = {
      {"read absent", [](tWinFile64& f) { return f.OpenRead(false); }, "absent",
       platform::kFileNotFound},
      {"read in an absent folder", [](tWinFile64& f) { return f.OpenRead(true); }, "none/absent",
       platform::kPathNotFound},
      {"create over a file", [](tWinFile64& f) { return f.CreateNew(); }, "there",
       platform::kFileExists},
      {"write a read-only file", [](tWinFile64& f) { return f.OpenReadWrite(); }, "there",
       platform::kAccessDenied},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    tWinFile64 file;
    file.Path = PathOf(c.file);
    EXPECT_FALSE(c.open(file));
    EXPECT_EQ(file.LastError, static_cast<std::int32_t>(c.code));
    EXPECT_FALSE(file.IsOpen());
  }
  EXPECT_EQ(ReadFile(PathOf("there")), "kept");  // CreateNew never truncates
}

TEST_F(FileAccessTest, SeekReadAndWriteAnswerAsCounts) {
  tWinFile64 file;
  file.Path = PathOf("f");
  ASSERT_TRUE(file.CreateNew());
  EXPECT_EQ(file.Write("abcdef", 6), 6);
  EXPECT_TRUE(file.Sync());
  EXPECT_TRUE(file.Seek(4));
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, 8), 2);
  EXPECT_EQ(file.Read(buffer, 8), 0);  // the end
  // A negative offset is refused with an invalid parameter code instead of being sought.
  EXPECT_FALSE(file.Seek(-1));
  EXPECT_EQ(file.LastError, static_cast<std::int32_t>(platform::kInvalidParameter));
  // Negative counts throw std::out_of_range rather than answering -1.
  EXPECT_THROW(file.Read(buffer, -1), std::out_of_range);
  EXPECT_THROW(file.Write(buffer, -1), std::out_of_range);
  EXPECT_TRUE(file.Close());
  EXPECT_TRUE(file.Close());  // nothing left to close
  // After closing, Read and Write answer -1 with the invalid handle code, and Sync fails.
  EXPECT_EQ(file.Read(buffer, 1), -1);
  EXPECT_EQ(file.Write(buffer, 1), -1);
  EXPECT_EQ(file.LastError, static_cast<std::int32_t>(platform::kInvalidHandle));
  EXPECT_FALSE(file.Sync());
}

struct AttributeCase {
  const char* name;
  const char* file;  // "" = the path does not exist
  unsigned mode;
  std::uint16_t attributes;
};

TEST_F(FileAccessTest, GetStatOfAClosedObjectGivesZeroTimesAndThePathsAttributes) {
  // A closed object reads only the path's attributes and leaves all three times at zero. Each
  // existing file has the archive bit, a mode without write bits adds read-only, a leading dot
  // adds hidden, and an absent path gives kUnknownAttributes.
  const AttributeCase cases[] = {
      {"plain", "plain.txt", 0644, platform::kAttributeArchive},
      {"read-only", "locked.txt", 0444, platform::kAttributeArchive | platform::kAttributeReadOnly},
      {"dot name", ".profile", 0644, platform::kAttributeArchive | platform::kAttributeHidden},
      {"absent", "", 0, kUnknownAttributes},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.name);
    tWinFile64 file;
    // When no file name is given, the path "absent" is used and nothing is written, so the status
    // is read from a missing path.
    file.Path = PathOf(*c.file ? c.file : "absent");
    if (*c.file) {
      WriteFile(file.Path, "x");
      ASSERT_EQ(::chmod(file.Path.c_str(), c.mode), 0);
    }
    const std::unique_ptr<tLxFileStat> stat = file.GetStat();
    // GetStat hands back the base class; AsWinFile64Stat gives the concrete status, and it throws
    // std::bad_cast for another class, as AStatusOfAnotherClassIsAnInvalidTypeCast shows.
    const tWinFile64Stat& facts = AsWinFile64Stat(*stat);
    EXPECT_EQ(facts.CreationTime, 0u);
    EXPECT_EQ(facts.LastAccessTime, 0u);
    EXPECT_EQ(facts.LastWriteTime, 0u);
    EXPECT_EQ(facts.Attributes, c.attributes);
  }
}

TEST_F(FileAccessTest, GetStatOfAnOpenFileReadsItsTimes) {
  tWinFile64 file;
  file.Path = PathOf("stamped");
  ASSERT_TRUE(file.CreateNew());
  tWinFile64Stat wanted = StatWith(0);
  // The nonzero second arguments of FileTimeFromUnix must survive the round trip through GetStat
  // and ReadTimes unchanged.
  wanted.LastAccessTime = platform::FileTimeFromUnix(1577880000, 500);
  wanted.LastWriteTime = platform::FileTimeFromUnix(1500000000, 1200);
  ASSERT_TRUE(file.WriteTimes(wanted));
  const std::unique_ptr<tLxFileStat> stat = file.GetStat();
  EXPECT_EQ(AsWinFile64Stat(*stat).LastWriteTime, wanted.LastWriteTime);
  EXPECT_EQ(AsWinFile64Stat(*stat).LastAccessTime, wanted.LastAccessTime);
  // The creation time is read from the open file, so it is no longer zero as it is for a closed
  // object.
  EXPECT_NE(AsWinFile64Stat(*stat).CreationTime, 0u);
  tWinFile64Stat read;
  EXPECT_TRUE(file.ReadTimes(read));
  EXPECT_EQ(read.LastWriteTime, wanted.LastWriteTime);
  ASSERT_TRUE(file.Close());
  // ReadTimes and WriteTimes both need the file to be open.
  EXPECT_FALSE(file.ReadTimes(read));  // not open
  EXPECT_FALSE(file.WriteTimes(wanted));
}

TEST_F(FileAccessTest, StatCopiesChangeOnlyTheirOwnAttributes) {
  tWinFile64 file;
  struct Case {
    // given is the input attribute word and the next two fields are the expected copies; the two
    // flags are the expected IsReadOnly and IsReadOnlyOrHidden answers.
    std::uint16_t given, withReadOnly, withoutReadOnlyHidden;
    bool readOnly, readOnlyOrHidden;
  };
  // From these cases, 0x01 is the read-only bit and 0x02 the hidden bit: 0x22 is hidden but not
  // read-only, and clearing both bits turns 0xFFFF into 0xFFFC.
  const Case cases[] = {
      {0x00, 0x01, 0x00, false, false},  {0x03, 0x03, 0x00, true, true},
      {0x22, 0x23, 0x20, false, true},   {0x21, 0x21, 0x20, true, true},
      {0xFFFF, 0xFFFF, 0xFFFC, true, true},  // unknown counts as both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const tWinFile64Stat given = StatWith(c.given);
    // The object has no path and is never opened. These helpers work only on the given status and
    // return new copies, leaving given unchanged.
    const std::unique_ptr<tLxFileStat> on = file.StatWithReadOnly(given);
    const std::unique_ptr<tLxFileStat> off = file.StatWithoutReadOnlyHidden(given);
    EXPECT_EQ(AsWinFile64Stat(*on).Attributes, c.withReadOnly);
    EXPECT_EQ(AsWinFile64Stat(*off).Attributes, c.withoutReadOnlyHidden);
    EXPECT_EQ(AsWinFile64Stat(*off).LastWriteTime, 3u);
    EXPECT_EQ(AsWinFile64Stat(*on).CreationTime, 1u);
    EXPECT_EQ(given.Attributes, c.given);
    EXPECT_EQ(file.IsReadOnly(given), c.readOnly);
    EXPECT_EQ(file.IsReadOnlyOrHidden(given), c.readOnlyOrHidden);
  }
}

TEST_F(FileAccessTest, WriteAttributesKeepsThePlatformsAnswer) {
  tWinFile64 file;
  file.Path = PathOf("doc");
  WriteFile(file.Path, "x");
  // A stale 99 shows that a successful write resets LastError to 0.
  file.LastError = 99;
  // Adding read-only clears every write bit of the mode; writing 0x20 again without read-only
  // gives the owner write back.
  EXPECT_TRUE(file.WriteAttributes(*file.StatWithReadOnly(StatWith(0x20))));
  EXPECT_EQ(file.LastError, 0);
  struct stat st {};
  ASSERT_EQ(::stat(file.Path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
  EXPECT_TRUE(file.WriteAttributes(StatWith(0x20)));
  ASSERT_EQ(::stat(file.Path.c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  file.Path = PathOf("absent");
  EXPECT_FALSE(file.WriteAttributes(StatWith(0x20)));
  EXPECT_EQ(file.LastError, static_cast<std::int32_t>(platform::kFileNotFound));
}

// Rename refuses an existing target, and on failure it keeps both Path and LastError. Replace
// overwrites the target, removes the source name and moves Path along. A failed Replace records
// its code but also keeps Path.
TEST_F(FileAccessTest, RenameNeverReplacesAndKeepsThePathWhenItFails) {
  const std::string from = PathOf("new.tmp"), to = PathOf("report.doc");
  WriteFile(from, "new");
  WriteFile(to, "old");
  tWinFile64 file;
  file.Path = from;
  file.LastError = 7;
  EXPECT_FALSE(file.Rename(to));
  EXPECT_EQ(file.Path, from);
  EXPECT_EQ(file.LastError, 7);  // left alone
  EXPECT_EQ(ReadFile(to), "old");
  EXPECT_TRUE(file.Replace(to));
  EXPECT_EQ(file.Path, to);
  EXPECT_EQ(ReadFile(to), "new");
  EXPECT_FALSE(test::FileExists(from));
  EXPECT_TRUE(file.Rename(PathOf("final.doc")));
  EXPECT_EQ(file.Path, PathOf("final.doc"));
  file.Path = PathOf("absent");
  EXPECT_FALSE(file.Replace(to));
  EXPECT_EQ(file.LastError, static_cast<std::int32_t>(platform::kFileNotFound));
  EXPECT_EQ(file.Path, PathOf("absent"));
}

TEST_F(FileAccessTest, DeleteRemovesTheFileAndLeavesLastErrorAlone) {
  tWinFile64 file;
  file.Path = PathOf("gone");
  WriteFile(file.Path, "x");
  EXPECT_TRUE(file.Delete());
  EXPECT_FALSE(test::FileExists(file.Path));
  // A second Delete of the missing file fails, yet it records no code in LastError.
  EXPECT_FALSE(file.Delete());
  EXPECT_EQ(file.LastError, 0);
}

// A status of another class is a programming error, never quietly read as zeros.
class OtherStat : public tLxFileStat {};

TEST_F(FileAccessTest, AStatusOfAnotherClassIsAnInvalidTypeCast) {
  tWinFile64 file;
  file.Path = PathOf("f");
  WriteFile(file.Path, "x");
  // The file is open, so each failure comes from the status class alone.
  ASSERT_TRUE(file.OpenRead(false));
  OtherStat other;
  const std::function<void()> uses[] = {
      [&] { (void)file.StatWithReadOnly(other); },
      [&] { (void)file.StatWithoutReadOnlyHidden(other); },
      [&] { (void)file.IsReadOnlyOrHidden(other); },
      [&] { (void)file.IsReadOnly(other); },
      [&] { (void)file.ReadTimes(other); },
      [&] { (void)file.WriteTimes(other); },
      [&] { (void)file.WriteAttributes(other); },
  };
  // Every method that takes a status throws std::bad_cast for a status of another class.
  for (const auto& use : uses) EXPECT_THROW(use(), std::bad_cast);
  // The throwing write methods leave the file's content as it was.
  EXPECT_EQ(ReadFile(file.Path), "x");
}

// Only a close can report some failures (a network file system, a quota, delayed write errors):
// strace makes the close of the probe's file fail as such a file system would.
TEST_F(FileAccessTest, AFailedCloseAnswersFalseWithItsCode) {
  const std::string strace = "/usr/bin/strace";
  // Without strace the failing close cannot be produced, so the test is skipped.
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  const std::string probe = test::BuiltProgram("file_close_probe");
  // An untraced run shows what a successful close prints: true, code 0 and closed.
  const test::ProcessResult normal = test::RunProcess(probe, {PathOf("plain")});
  EXPECT_EQ(normal.out, "true 0 0\n");
  const std::string path = PathOf("on-a-failing-disk");
  // -P limits tracing to the probe's path and -f follows child processes. Only close calls on that
  // path are made to fail with EIO, and -o /dev/null with -qq keeps strace's own output apart from
  // the probe's.
  const test::ProcessResult failed = test::RunProcess(
      strace, {"-f", "-qq", "-o", "/dev/null", "-P", path, "-e", "trace=close", "-e",
               "inject=close:error=EIO",
               // The leak check cannot run under a tracer.
               "-E", "ASAN_OPTIONS=detect_leaks=0", probe, path});
  EXPECT_EQ(failed.exitCode, 0) << failed.err;
  // Close answers false with the I/O device code, and yet it reports the file as no longer open.
  EXPECT_EQ(failed.out, "false " + std::to_string(platform::kIoDevice) + " 0\n");
}

}  // namespace
}  // namespace zezivov
