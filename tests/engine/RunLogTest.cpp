// The run's log: every line the copy phase writes, the results that complete operation lines,
// the header, the closing lines, the file's name and place, and the summary of the counters.
#include <sys/stat.h>

#include <functional>

#include "RunTestSupport.h"
#include "engine/EntryTexts.h"
#include "engine/run/LogLines.h"
#include "platform/Errors.h"
#include "platform/PlatformTestSupport.h"

namespace zezivov {
namespace {

using test::LoggingProfile;
using test::ReadFile;
using test::WriteFile;

using test::kTwenty;

// Each test gets the shared fixture: a LoggingProfile named "Daily: A/B" whose log folder lies in
// the test's own temporary folder, with a fixed clock at 17/05/2004 14:05:09 and formats of
// dd/MM/yyyy and hh:nn:ss.
class RunLogTest : public test::RunTest {};

using LogWriter = std::function<void(LoggingProfile&)>;

// One table row: the writer is run against a freshly opened common log, and bytes must equal
// everything the log gained after its header.
struct LineCase {
  const char* name;
  LogWriter write;
  std::string bytes;
};

// An operation line completed with code, the thread's last error being lastError.
LogWriter Operation(const std::string& line, std::int32_t code, std::uint32_t lastError = 0) {
  // Captures by value because the writer runs after this call returns. The last error is set
  // between the two calls so that WriteLogResult finds it when it builds the text for a nonzero
  // code.
  return [=](LoggingProfile& p) {
    p.BeginLogOperation(line);
    platform::SetLastError(lastError);
    p.WriteLogResult(code);
  };
}

// A writer for a line that needs no result and goes to the log at once.
LogWriter Line(const std::string& line) {
  return [=](LoggingProfile& p) { p.WriteLogLine(line); };
}

// Each case's text must match byte for byte, including the CRLF endings and the 20-blank indent of
// result lines.
TEST_F(RunLogTest, EveryLineOfTheCopyPhaseAndEveryResult) {
  // Code 217 is written as "ERROR 217" unless the cancel flag is set, and then as "OPERATION
  // CANCELED". This writer sets the flag before the operation so the two cases differ in that
  // alone.
  const LogWriter canceledMove = [](LoggingProfile& p) {
    p.cancelFlag = true;
    Operation(MoveOnSideLogLine(false, "m.txt", "/r/new"), 217)(p);
  };
  // 1536 bytes is 1536/1024 = 1.5, written "1.500 kB". 12582912/1048576 = 12, written "12.000 MB".
  // 68719476736 is 64 GB, and a need of zero is written "0.000 kB".
  const LogWriter freeSpace = [](LoggingProfile& p) {
    p.WriteLogLine(FreeSpaceLogLine(true, 1536, 12582912));
    p.WriteLogLine(FreeSpaceLogLine(false, 68719476736, 0));
  };
  // A whole line written while an operation waits for its result lands first. The operation line
  // follows it intact once its result arrives.
  const LogWriter retryDuringCopy = [](LoggingProfile& p) {
    p.BeginLogOperation(CopyLogLine(true, "/l/a"));
    p.WriteLogLine(WriteErrorRetryLogLine("/r/a"));
    p.WriteLogResult(0);
  };
  const std::vector<LineCase> cases = {
      {"copy done", Operation(CopyLogLine(true, "/l/a.txt"), 0), "COPY L->R /l/a.txt\r\n"},
      {"copy to a read-only or full side", Operation(CopyLogLine(false, "/r/a.txt"), 101),
       "COPY L<-R /r/a.txt\r\n" + kTwenty + "** ERROR: dest. R/O or full **\r\n"},
      {"moved by the system", Line(MoveLogLine(true, "/l/m.txt")), "MOVE L->R /l/m.txt\r\n"},
      {"moved by copying, 217 without a cancel", Operation(MoveLogLine(false, "/r/m.txt"), 217),
       "MOVE L<-R /r/m.txt\r\n" + kTwenty + "* ERROR 217 *\r\n"},
      {"move on one side, 217 in a canceled run", canceledMove,
       "MOVE on R m.txt to /r/new\r\n" + kTwenty + "* OPERATION CANCELED *\r\n"},
      {"another code with the text of the last error",
       Operation(MoveOnSideLogLine(true, "m.txt", "/l/new"), 32, 32),
       "MOVE on L m.txt to /l/new\r\n" + kTwenty + "* ERROR 32, " + SystemErrorText(32) + "\r\n"},
      {"deletion refused", Operation(DeleteLogLine("/r/d.txt"), 5, 5),
       "DELETE /r/d.txt\r\n" + kTwenty + "* ERROR 5, Access is denied.\r\n"},
      {"folder removed", Line(FolderRemovedLogLine("/r/old")), "DELETE FOLDER /r/old\r\n"},
      {"folder not removed", Line(FolderNotRemovedLogLine("/r/old", 5)),
       "DELETE FOLDER /r/old ERROR: 5\r\n"},
      {"larger kept", Line(LargerKeptLogLine("/r/big")),
       "Larger file is not being overwritten: /r/big\r\n"},
      {"newer kept", Line(NewerKeptLogLine("/r/new")),
       "Newer file is not being replaced: /r/new\r\n"},
      {"low disk space", Line(LowDiskSpaceLogLine("a.txt")),
       "Not copied due to low disk space: a.txt\r\n"},
      {"write error retried", Line(WriteErrorRetryLogLine("/r/a")),
       "error writing to /r/a - RETRYING\r\n"},
      {"write error given up", Line(WriteErrorSkipLogLine("/r/a")),
       "error writing to /r/a - skipping this file\r\n\r\n"},
      {"zip failed", Line(kZipPackageFailedLogLine),
       "Error creating or writing to ZIP package, switching to normal copying mode.\r\n"},
      {"zip transfer", Line(ZipTransferStartLogLine("/r/in")),
       "Starting ZIP Package transfer, destination=/r/in\r\n"},
      {"zip transfer error", Line(ZipTransferErrorLogLine(3, "/r/in")),
       "ZIP Package transfer error code 3\r\n      destination was /r/in\r\n"},
      {"free space", freeSpace,
       "Free Space on left side :   1.500 kB, needed:  12.000 MB\r\n"
       "Free Space on right side :  64.000 GB, needed:   0.000 kB\r\n"},
      {"nothing to do", Line(kNothingToBeDoneLogLine), "Nothing to be done\r\n"},
      {"backup failed", Line(BackupFailedLogLine("/r/a", "why")),
       "Backup version failed, file kept: /r/a (why)\r\n"},
      {"recycling failed", Line(RecyclingFailedLogLine("/r/a", "why")),
       "Recycling failed, file kept: /r/a (why)\r\n"},
      {"a complete line while an operation waits: the operation stays whole", retryDuringCopy,
       "error writing to /r/a - RETRYING\r\nCOPY L->R /l/a\r\n"},
  };
  // The cases share one profile, so the per-case state is reset before each one.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is deleted so that the case starts a new file; OpenLog otherwise appends after the
    // earlier run's separator.
    std::filesystem::remove(LogFile());
    // A canceled case would otherwise turn the next case's code 217 into "OPERATION CANCELED".
    profile.cancelFlag = false;
    profile.ClearCanceled();
    // Only the bytes past the header are compared, so the header's exact text cannot affect these
    // cases.
    const size_t header = OpenCommonLog();
    c.write(profile);
    EXPECT_EQ(LogAfter(header), c.bytes);
  }
}

// BeginLogOperation alone writes nothing. The line appears, with no result text, when code 0
// arrives.
TEST_F(RunLogTest, AnOperationLineWaitsForItsResult) {
  const size_t header = OpenCommonLog();
  profile.BeginLogOperation(CopyLogLine(true, "/l/a"));
  EXPECT_EQ(LogAfter(header), "");
  profile.WriteLogResult(0);
  EXPECT_EQ(LogAfter(header), "COPY L->R /l/a\r\n");
}

TEST_F(RunLogTest, TheHeaderNamesTheProfileTheSidesAndTheUnreadFolders) {
  // Mode 2 names the file after the profile instead of the common "vede.log".
  profile.logMode = 2;
  // Each failure is {right side?, path, code, text}. The header lists them under the sides,
  // prefixed "left: " or "right: ", with the text in parentheses.
  profile.ScanFailures = {{false, left + "/locked", 5, SystemErrorText(5)},
                          {true, right + "/gone", 3, SystemErrorText(3)}};
  profile.OpenLog();
  ASSERT_TRUE(profile.LogIsOpen()) << profile.LogOpenFailure;
  EXPECT_EQ(profile.LogPath(), profile.logFolder + "/Daily. A-B.log");
  EXPECT_EQ(ReadFile(profile.LogPath()),
            tSyncProfileRun::LogHeaderText() +
                "\r\n"
                "Log for profile Daily: A/B, started at 14:05:09 on 17/05/2004\r\n"
                "\r\n"
                "LEFT: " + left + "\r\n"
                "RIGHT: " + right + "\r\n"
                "\r\n"
                "These folders could not be read, so nothing inside them will be changed:\r\n"
                "left: " + left + "/locked (Access is denied.)\r\n"
                "right: " + right + "/gone (" + SystemErrorText(3) + ")\r\n"
                "\r\n");
  // OpenLog records the start time from the profile clock, which is the fixed sample moment here.
  EXPECT_EQ(profile.StartTime, test::SampleMoment());
}

struct NameCase {
  int mode;
  const char* profileName;
  const char* fileName;
};

// "Daily: A/B" becomes "Daily. A-B": ':' turns into '.', and '/' and '\' into '-'. In the last row
// '"' turns into a quote, and <, >, *, ? and | are dropped. Mode 3 adds the start date and time
// with dots in the time.
TEST_F(RunLogTest, TheFileNameFollowsTheLogMode) {
  for (const NameCase& c : {NameCase{1, "Daily: A/B", "vede.log"},
                            NameCase{2, "Daily: A/B", "Daily. A-B.log"},
                            NameCase{3, "Daily: A/B", "Daily. A-B - 2004-05-17 14.05.09.log"},
                            NameCase{2, "a\"b\\c<d>e*f?g|h", "a'b-cdefgh.log"}}) {
    SCOPED_TRACE(c.fileName);
    profile.ProfileName = c.profileName;
    profile.logMode = c.mode;
    profile.OpenLog();
    EXPECT_TRUE(profile.LogIsOpen());
    EXPECT_EQ(profile.LogPath(), profile.logFolder + "/" + c.fileName);
    EXPECT_TRUE(test::FileExists(profile.logFolder + "/" + c.fileName));
    // The log is closed before the next mode opens another file.
    profile.FinishLog();
  }
  // The doubled trailing slash collapses to one, and mode 1 ignores the profile name "x".
  EXPECT_EQ(LogFilePath("/logs//", 1, "x", 0), "/logs/vede.log");
}

struct LeftCase {
  const char* name;
  std::vector<std::string> folders;
  std::string lines;
};

// A left path of "*" makes the header list LeftFolders. One folder is quoted when it holds a blank
// or a comma, with its quotes doubled. Several folders get a "LEFT FOLDERS:" block with no
// quoting, ended by a blank line.
TEST_F(RunLogTest, SeveralLeftFoldersAreListed) {
  profile.LeftPath = "*";
  for (const LeftCase& c : {
           LeftCase{"plain", {"/l/docs"}, "LEFT: /l/docs\r\n"},
           LeftCase{"with a blank", {"/l/my docs"}, "LEFT: \"/l/my docs\"\r\n"},
           LeftCase{"with a comma and quotes", {"/l/a,\"b\""}, "LEFT: \"/l/a,\"\"b\"\"\"\r\n"},
           LeftCase{"several", {"/l/a", "/l/b c"}, "LEFT FOLDERS:\r\n/l/a\r\n/l/b c\r\n\r\n"},
       }) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(LogFile());
    profile.LeftFolders = c.folders;
    OpenCommonLog();
    const std::string log = ReadFile(LogFile());
    const std::string expected = c.lines + "RIGHT: " + right + "\r\n\r\n";
    // Guards the substr below, which would throw if the log were shorter than the expected tail.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(log.substr(log.size() - expected.size()), expected);
    // The folder lines must follow the date line and its blank line directly.
    EXPECT_NE(log.find("on 17/05/2004\r\n\r\n" + c.lines), std::string::npos);
  }
}

// A log that already holds a run gets the next run appended after it. Nothing is truncated.
TEST_F(RunLogTest, ASecondRunIsAppendedAfterTheSeparator) {
  profile.logMode = 1;
  std::string expected;
  for (int run = 1; run <= 2; ++run) {
    // TDateTime counts days, so adding run moves the date to 18/05 and then 19/05 while the time
    // stays 14:05:09.
    now = test::SampleMoment() + run;  // a day later each
    profile.OpenLog();
    profile.WriteLogLine(kNothingToBeDoneLogLine);
    // Five seconds on the clock give "completed at 14:05:14" and a duration of 00:00:05.
    now += EncodeTime(0, 0, 5);
    profile.FinishLog();
    // FinishLog closes the log, so the next OpenLog reopens the same file.
    EXPECT_FALSE(profile.LogIsOpen());
    const std::string date = run == 1 ? "18/05/2004" : "19/05/2004";
    expected += tSyncProfileRun::LogHeaderText() +
                "\r\nLog for profile Daily: A/B, started at 14:05:09 on " + date +
                "\r\n\r\nLEFT: " + left + "\r\nRIGHT: " + right +
                "\r\n\r\nNothing to be done\r\n\r\n" +
                "Operation completed at 14:05:14 on " + date + "\r\nTotal duration: 00:00:05\r\n" +
                "\r\n\r\n--------\r\n\r\n\r\n";
  }
  EXPECT_EQ(ReadFile(LogFile()), expected);
}

struct FooterCase {
  const char* name;
  bool canceled, lowDiskSpace, zip, copyError, createError;
  std::string lines;
};

// Between the blank line and the completion lines comes at most one of the cancel texts or one ZIP
// error line. With ZIP packages, the count line follows any error line.
TEST_F(RunLogTest, TheClosingLines) {
  const std::string end = "Operation completed at 15:07:12 on 17/05/2004\r\n"
                          "Total duration: 01:02:03\r\n\r\n\r\n--------\r\n\r\n\r\n";
  for (const FooterCase& c : {
           FooterCase{"plain", false, false, false, false, false, ""},
           FooterCase{"canceled", true, false, false, false, false, "OPERATION CANCELED\r\n\r\n"},
           FooterCase{"canceled for lack of space", true, true, false, false, false,
                      "Operation canceled due to lack of disk space\r\n\r\n"},
           FooterCase{"zip fine", false, false, true, false, false,
                      "Number of ZIP packages copied to destination: 2\r\n"},
           FooterCase{"zip copy and create failed", false, false, true, true, true,
                      "Error creating ZIP package(s) and copying to destination. Operation may be "
                      "incomplete!\r\n\r\nNumber of ZIP packages copied to destination: 2\r\n"},
           FooterCase{"zip copy failed", false, false, true, true, false,
                      "Error copying ZIP package(s) to destination. Operation incomplete!\r\n\r\n"
                      "Number of ZIP packages copied to destination: 2\r\n"},
           FooterCase{"zip create failed", false, false, true, false, true,
                      "Error creating ZIP package(s) in TEMP folder. Operation may be "
                      "incomplete!\r\n\r\nNumber of ZIP packages copied to destination: 2\r\n"},
       }) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(LogFile());
    now = test::SampleMoment();
    profile.ClearCanceled();
    profile.cancelFlag = c.canceled;
    profile.LowDiskSpace = c.lowDiskSpace;
    profile.UseZipPackages = c.zip;
    profile.ZipCopyError = c.copyError;
    profile.ZipCreateError = c.createError;
    profile.PackagesCopied = 2;
    const size_t header = OpenCommonLog();
    // 14:05:09 plus 1:02:03 gives 15:07:12, and the duration is written 01:02:03.
    now += EncodeTime(1, 2, 3);
    profile.FinishLog();
    EXPECT_EQ(LogAfter(header), "\r\n" + c.lines + end);
    // FinishLog stamps the end time from the clock.
    EXPECT_EQ(profile.EndTime, now);
  }
}

// An operation still waiting at FinishLog is written without a result before the closing lines.
TEST_F(RunLogTest, TheClosingLinesEndAnInterruptedOperationLine) {
  const size_t header = OpenCommonLog();
  profile.BeginLogOperation(CopyLogLine(true, "/l/a"));
  profile.FinishLog();
  const std::string log = LogAfter(header);
  EXPECT_EQ(log.substr(0, log.find("Operation completed")), "COPY L->R /l/a\r\n");
}

// With mode 0 nothing is created, no failure reason is left, and writes and FinishLog on the
// absent log must not throw.
TEST_F(RunLogTest, NoLogWhenTheOptionsSayNone) {
  profile.logMode = 0;
  profile.OpenLog();
  EXPECT_FALSE(profile.LogIsOpen());
  EXPECT_EQ(profile.LogOpenFailure, "");
  EXPECT_FALSE(test::FileExists(profile.logFolder));
  profile.WriteLogLine("nothing");
  profile.FinishLog();
}

// A file stands where a folder of the log path should be, so the folder cannot be created. The
// reason names the folder and the already-exists error.
TEST_F(RunLogTest, ALogThatCannotBeHadLeavesItsReason) {
  WriteFile(temp() / "blocker", "a file, not a folder");
  profile.logFolder = temp() / "blocker/logs";
  profile.logMode = 1;
  profile.OpenLog();
  EXPECT_FALSE(profile.LogIsOpen());
  // The file stands where a folder of the path should be.
  EXPECT_EQ(profile.LogOpenFailure, "The log could not be opened: " + profile.logFolder + " (" +
                                        SystemErrorText(platform::kAlreadyExists) + ")");
  // Every write on a log that failed to open must pass without throwing.
  profile.WriteLogLine("nothing");
  profile.BeginLogOperation("nothing");
  profile.WriteLogResult(5);
  profile.FinishLog();

  // A log file that may not be written.
  profile.logFolder = temp() / "logs";
  WriteFile(LogFile(), "older runs\r\n");
  // A read-only existing log must not be opened, and its earlier contents stay untouched.
  ASSERT_EQ(::chmod(LogFile().c_str(), 0444), 0);
  profile.OpenLog();
  EXPECT_FALSE(profile.LogIsOpen());
  EXPECT_EQ(profile.LogOpenFailure,
            "The log could not be opened: " + LogFile() + " (Access is denied.)");
  EXPECT_EQ(ReadFile(LogFile()), "older runs\r\n");

  // A good log clears the reason.
  ASSERT_EQ(::chmod(LogFile().c_str(), 0644), 0);
  // Reopening after write permission returns clears the earlier reason.
  profile.OpenLog();
  EXPECT_TRUE(profile.LogIsOpen());
  EXPECT_EQ(profile.LogOpenFailure, "");
}

// A 64k tmpfs fills long before 10000 lines of 1000 bytes, so WriteLogLine must throw
// LogWriteError with code 112. FinishLog must still run and leave the log closed.
TEST_F(RunLogTest, ALineThatCannotBeWrittenEndsTheCopyPhaseAndTheFooterGoesOnRegardless) {
  const std::string mnt = temp() / "mnt";
  ASSERT_EQ(::mkdir(mnt.c_str(), 0755), 0);
  // The private tmpfs needs its own mount namespace, so the test is skipped where one is refused.
  if (!test::PrivateMountsRefusal(mnt).empty()) {
    GTEST_SKIP() << "this machine refuses private mount namespaces (unshare -m)";
  }
  profile.logFolder = mnt + "/logs";
  // The mount and all writing happen in a child, so the mount never reaches the test process. The
  // child reports back through the returned string.
  const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
    if (!test::MountPrivateTmpfs(mnt, "64k").empty()) return "mount failed";
    OpenCommonLog();
    std::string text;
    try {
      for (int i = 0; i < 10000; ++i) profile.WriteLogLine(std::string(1000, 'x'));
      text = "never full";
    } catch (const LogWriteError& error) {
      text = std::to_string(error.code()) + " " + error.what();
    }
    profile.FinishLog();
    return text + (profile.LogIsOpen() ? " open" : " closed");
  });
  // An empty result means the child gave no report, so nothing is compared.
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(*report, "112 Error writing to the log file " + LogFile() + ": " +
                         SystemErrorText(112) + " closed");
}

struct SummaryCase {
  const char* name;
  std::function<void(tSyncResults&)> set;
  std::string text;
};

// SummaryText writes one line for each counter above zero, in a fixed order, with byte sizes to
// one decimal. All zeros give an empty text.
TEST(SyncResultsTest, SummaryText) {
  const std::vector<SummaryCase> cases = {
      {"nothing changed", [](tSyncResults&) {}, ""},
      {"three files to the right",
       [](tSyncResults& r) {
         r.AddedRight = 3;
         // 1572864 / 1048576 = 1.5, written "1.5MB".
         r.BytesAddedRight = 1572864;
       },
       "Added On Right Side: 3 (1.5MB)\r\n"},
      {"every line in order",
       [](tSyncResults& r) {
         // The comma operator keeps each side's count and bytes on one line.
         r.AddedLeft = 1, r.BytesAddedLeft = 1024;
         r.AddedRight = 2, r.BytesAddedRight = 2048;
         r.MovedLeft = 3, r.BytesMovedLeft = 3072;
         r.MovedRight = 4, r.BytesMovedRight = 4096;
         r.DeletedLeft = 5, r.BytesDeletedLeft = 5120;
         // 1073741824 is 1024^3 bytes, written "1.0GB".
         r.DeletedRight = 6, r.BytesDeletedRight = 1073741824;
         r.RenamedLeft = 7, r.RenamedRight = 8;
         r.FoldersCreatedLeft = 9, r.FoldersCreatedRight = 10;
         r.FoldersRemovedLeft = 11, r.FoldersRemovedRight = 12;
         r.ErrorCount = 2;
       },
       "Added On Left Side: 1 (1.0kB)\r\nAdded On Right Side: 2 (2.0kB)\r\n"
       "Moved On Left Side: 3 (3.0kB)\r\nMoved On Right Side: 4 (4.0kB)\r\n"
       "Deleted On Left Side: 5 (5.0kB)\r\nDeleted On Right Side: 6 (1.0GB)\r\n"
       "Renamed On Left Side: 7\r\nRenamed On Right Side: 8\r\n"
       "Folders Created On Left Side: 9\r\nFolders Created On Right Side: 10\r\n"
       "Folders Removed On Left Side: 11\r\nFolders Removed On Right Side: 12\r\n"
       "Errors with 2 File(s).\r\n"},
      {"a negative error count is no error line",
       [](tSyncResults& r) {
         // The error line appears only for counts above zero, so -1 leaves just the rename line.
         r.ErrorCount = -1;
         r.RenamedRight = 1;
       },
       "Renamed On Right Side: 1\r\n"},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new results object per case starts every counter at zero, which is why the first case
    // expects an empty text.
    tSyncResults results;
    c.set(results);
    EXPECT_EQ(results.SummaryText(), c.text);
  }
}

}  // namespace
}  // namespace zezivov
