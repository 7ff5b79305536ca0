/*
 * Tests FileHandle, the handle through which the program reads, writes and copies files. Creating
 * and opening accept only regular files and never follow links, and each refusal leaves its code
 * in LastError. Locks held by another process give a sharing violation, which goes away when that
 * process ends. A closed handle refuses every operation. The handle also keeps the file's identity
 * and times as they were at the open, so that a copy can compare them with a later look and notice
 * changes made meanwhile.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "HoldingProcess.h"
#include "PlatformTestSupport.h"
#include "platform/FileHandle.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using test::HoldingProcess;
using test::ReadFile;
using test::WriteFile;

// Each test gets its own temp folder from IsolatedTest.
class FileHandleTest : public test::IsolatedTest {};

TEST_F(FileHandleTest, WritesReadsSeeksAndSizesA64BitFile) {
  const std::string path = temp() / "data.bin";
  FileHandle file;
  ASSERT_EQ(file.CreateNew(path), kOk);
  std::size_t done = 0;
  ASSERT_EQ(file.Write("hello world", 11, done), kOk);
  EXPECT_EQ(done, 11u);
  // 5 << 30 = 5368709120, more than a 32-bit offset can hold.
  const std::int64_t far = 5LL << 30;  // beyond 32 bits; sparse, costs no space
  ASSERT_EQ(file.Seek(far), kOk);
  ASSERT_EQ(file.Write("!", 1, done), kOk);
  std::int64_t size = 0, position = 0;
  ASSERT_EQ(file.Size(size), kOk);
  // The one byte written at offset far makes the size far + 1.
  EXPECT_EQ(size, far + 1);
  ASSERT_EQ(file.Position(position), kOk);
  EXPECT_EQ(position, far + 1);  // Size leaves the position alone
  ASSERT_EQ(file.Seek(6), kOk);
  char buffer[16] = {};
  // Seeking to 6 skips "hello " and leaves the position at the start of "world".
  ASSERT_EQ(file.Read(buffer, 5, done), kOk);
  EXPECT_EQ(std::string(buffer, done), "world");
  // Cuts away the sparse gap and the "!" so that the file holds exactly the first 11 bytes again.
  ASSERT_EQ(file.SetSize(11), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadFile(path), "hello world");
}

TEST_F(FileHandleTest, ReadingAtTheEndGivesNothing) {
  WriteFile(temp() / "a.txt", "abc");
  FileHandle file;
  ASSERT_EQ(file.OpenRead(temp() / "a.txt", ShareMode::kShared), kOk);
  char buffer[8];
  std::size_t done = 0;
  ASSERT_EQ(file.Read(buffer, sizeof buffer, done), kOk);
  EXPECT_EQ(done, 3u);
  // A read at the end of the file succeeds with 0 bytes; that is how the end is recognised, not
  // through an error.
  ASSERT_EQ(file.Read(buffer, sizeof buffer, done), kOk);
  EXPECT_EQ(done, 0u);
}

TEST_F(FileHandleTest, CopyFromMovesTheWholeContent) {
  std::string content(300000, 'x');
  // The letters cycle from a to z, so a chunk written in the wrong place would change the content;
  // 300000 bytes is four full 65536-byte chunks plus 37856 bytes.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
  WriteFile(temp() / "source", content);
  FileHandle source, target;
  ASSERT_EQ(source.OpenRead(temp() / "source", ShareMode::kShared), kOk);
  ASSERT_EQ(target.CreateNew(temp() / "target"), kOk);
  std::size_t done = 0;
  // CopyFrom reports the bytes moved in done; the loop stops at the first call that moves 0, which
  // means the source is at its end.
  do {
    ASSERT_EQ(target.CopyFrom(source, 65536, done), kOk);
  } while (done > 0);
  ASSERT_EQ(target.Close(), kOk);
  EXPECT_EQ(ReadFile(temp() / "target"), content);
}

TEST_F(FileHandleTest, TimesRoundTripToTheHundredNanoseconds) {
  const std::string path = temp() / "stamped";
  WriteFile(path, "x");
  FileHandle file;
  ASSERT_EQ(file.OpenReadWrite(path), kOk);
  FileTimes before;
  ASSERT_EQ(file.ReadTimes(before), kOk);
  FileTimes set;
  set.creation = FileTimeFromUnix(1000000000, 0);  // cannot be set: ignored
  // The nanosecond parts are multiples of 100, so they survive a round trip at 100 ns resolution
  // exactly.
  set.lastAccess = FileTimeFromUnix(1500000000, 987654300);
  set.lastWrite = FileTimeFromUnix(1600000000, 123456700);
  ASSERT_EQ(file.WriteTimes(set), kOk);
  FileTimes after;
  ASSERT_EQ(file.ReadTimes(after), kOk);
  EXPECT_EQ(after.lastWrite, set.lastWrite);
  EXPECT_EQ(after.lastAccess, set.lastAccess);
  EXPECT_EQ(after.creation, before.creation);

  FileTimes onlyAccess;
  // lastWrite stays 0 in this record, which leaves the file's write time as it was.
  onlyAccess.lastAccess = FileTimeFromUnix(1400000000, 100);
  ASSERT_EQ(file.WriteTimes(onlyAccess), kOk);  // 0 leaves the write time
  ASSERT_EQ(file.ReadTimes(after), kOk);
  EXPECT_EQ(after.lastWrite, set.lastWrite);
  EXPECT_EQ(after.lastAccess, onlyAccess.lastAccess);
}

TEST_F(FileHandleTest, CreateNewNeverReplacesAnythingNotEvenALink) {
  WriteFile(temp() / "exists", "keep");
  // The link points at a file that does not exist; CreateNew must not create that target through
  // the link.
  ASSERT_EQ(::symlink((temp() / "nowhere").c_str(), (temp() / "dangling").c_str()), 0);
  FileHandle file;
  EXPECT_EQ(file.CreateNew(temp() / "exists"), kFileExists);
  EXPECT_EQ(LastError(), kFileExists);
  EXPECT_EQ(file.CreateNew(temp() / "dangling"), kFileExists);
  EXPECT_FALSE(test::FileExists(temp() / "nowhere"));
  EXPECT_EQ(ReadFile(temp() / "exists"), "keep");
  // When the parent folder is missing, the result is kPathNotFound rather than kFileNotFound.
  EXPECT_EQ(file.CreateNew(temp() / "missing/new"), kPathNotFound);
}

struct RefusedOpen {
  const char* name;
  ErrorCode expected;
};

TEST_F(FileHandleTest, OnlyRegularFilesAreOpenedAndLinksAreNotFollowed) {
  WriteFile(temp() / "real", "data");
  ASSERT_EQ(::mkfifo((temp() / "fifo").c_str(), 0666), 0);
  ASSERT_EQ(::mkdir((temp() / "folder").c_str(), 0755), 0);
  ASSERT_EQ(::symlink((temp() / "real").c_str(), (temp() / "link").c_str()), 0);
  // One code for each kind of entry that is not a regular file, and one for each kind of missing
  // path.
  const RefusedOpen cases[] = {
      {"fifo", kInvalidParameter}, {"folder", kAccessDenied},  {"link", kCantResolveFilename},
      {"absent", kFileNotFound},   {"no/such", kPathNotFound},
  };
  for (const RefusedOpen& c : cases) {
    FileHandle reader, writer;
    EXPECT_EQ(reader.OpenRead(temp() / c.name, ShareMode::kShared), c.expected) << c.name;
    EXPECT_EQ(LastError(), c.expected) << c.name;
    EXPECT_EQ(writer.OpenReadWrite(temp() / c.name), c.expected) << c.name;
    EXPECT_FALSE(reader.IsOpen());
  }
  // Nobody holds the FIFO open for reading now: a writer finds no reader.
  const int fd = ::open((temp() / "fifo").c_str(), O_WRONLY | O_NONBLOCK);
  // ENXIO is what a non-blocking, write-only open of a FIFO reports when no process has it open
  // for reading, so the refused opens left no reader behind.
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(errno, ENXIO);
}

// Root bypasses the permission bits in the kernel, yet the read-write open is expected to be
// refused; a read-only open still succeeds.
TEST_F(FileHandleTest, AFileMarkedReadOnlyIsNotOpenedForWritingEvenByRoot) {
  const std::string path = temp() / "readonly";
  WriteFile(path, "x");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  FileHandle file;
  EXPECT_EQ(file.OpenReadWrite(path), kAccessDenied);
  EXPECT_EQ(file.OpenRead(path, ShareMode::kExclusive), kOk);
}

struct LockCase {
  HoldingProcess::Hold other;
  ErrorCode sharedRead, exclusiveRead, readWrite;
};

TEST_F(FileHandleTest, ALockHeldByAnotherProcessGivesSharingViolation) {
  const std::string path = temp() / "database";
  WriteFile(path, "records");
  using Hold = HoldingProcess::Hold;
  // Each row gives how the other process holds the file, followed by the expected results of a
  // shared read, an exclusive read and a read-write open.
  const LockCase cases[] = {
      {Hold::kShared, kOk, kOk, kOk},
      {Hold::kExclusiveRead, kOk, kSharingViolation, kSharingViolation},
      {Hold::kReadWrite, kOk, kSharingViolation, kSharingViolation},
  };
  for (const LockCase& c : cases) {
    // HoldingProcess keeps the file open and locked in a separate process for the duration of one
    // row.
    HoldingProcess other(path, c.other);
    ASSERT_TRUE(other.holding());
    EXPECT_EQ(FileHandle().OpenRead(path, ShareMode::kShared), c.sharedRead);
    EXPECT_EQ(FileHandle().OpenRead(path, ShareMode::kExclusive), c.exclusiveRead);
    EXPECT_EQ(FileHandle().OpenReadWrite(path), c.readWrite);
    if (c.readWrite != kOk) {
      EXPECT_EQ(LastError(), kSharingViolation);
    }
    // Once the other process lets go, its lock is gone and an exclusive open succeeds again.
    other.LetGo();
    FileHandle afterwards;
    EXPECT_EQ(afterwards.OpenRead(path, ShareMode::kExclusive), kOk);  // the lock died with it
  }
}

TEST_F(FileHandleTest, AClosedHandleRefusesEveryOperation) {
  FileHandle file;
  std::size_t done = 0;
  char buffer[4];
  FileTimes times;
  std::int64_t size = 0;
  EXPECT_EQ(file.Read(buffer, 4, done), kInvalidHandle);
  EXPECT_EQ(file.Write(buffer, 4, done), kInvalidHandle);
  EXPECT_EQ(file.Seek(0), kInvalidHandle);
  EXPECT_EQ(file.Size(size), kInvalidHandle);
  EXPECT_EQ(file.ReadTimes(times), kInvalidHandle);
  EXPECT_EQ(file.Close(), kInvalidHandle);
  WriteFile(temp() / "f", "x");
  ASSERT_EQ(file.OpenRead(temp() / "f", ShareMode::kShared), kOk);
  // A negative offset is refused even on an open handle.
  EXPECT_EQ(file.Seek(-1), kInvalidParameter);
  EXPECT_EQ(file.Close(), kOk);
  // After a successful Close, the handle is closed again, so a second Close gives kInvalidHandle.
  EXPECT_EQ(file.Close(), kInvalidHandle);
}

// A copy compares the source as it was opened with the source after: the open's look is kept,
// and a later look sees a change made meanwhile.
TEST_F(FileHandleTest, TheIdentityAtTheOpenStaysWhileTheFileChanges) {
  const std::string path = temp() / "source";
  WriteFile(path, "before");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  FileHandle file;
  ASSERT_EQ(file.OpenRead(path, ShareMode::kShared), kOk);
  FileIdentity now;
  unsigned permissions = 0;
  ASSERT_EQ(file.Identity(now, permissions), kOk);
  // As long as the file is unchanged, the identity read now equals the one recorded at the open.
  EXPECT_EQ(file.OpenedIdentity(), now);
  EXPECT_EQ(permissions, 0640u);
  FileTimes times;
  ASSERT_EQ(file.ReadTimes(times), kOk);
  EXPECT_EQ(file.OpenedTimes().lastWrite, times.lastWrite);
  EXPECT_EQ(file.OpenedTimes().lastAccess, times.lastAccess);
  EXPECT_EQ(file.OpenedTimes().creation, times.creation);
  FileIdentity byPath;
  // The identity looked up by path matches the one recorded by the handle, so either can be
  // compared with the other.
  ASSERT_EQ(IdentityAtPath(path, byPath), kOk);
  EXPECT_EQ(file.OpenedIdentity(), byPath);
  const FileIdentity opened = file.OpenedIdentity();
  WriteFile(path, "changed meanwhile");
  // A fresh look sees the new size, while OpenedIdentity keeps the values from the open; the inode
  // stays the same because the file was rewritten in place.
  ASSERT_EQ(file.Identity(now), kOk);
  EXPECT_EQ(file.OpenedIdentity(), opened);
  EXPECT_NE(now.size, opened.size);
  EXPECT_EQ(now.inode, opened.inode);
}

}  // namespace
}  // namespace zezivov::platform
