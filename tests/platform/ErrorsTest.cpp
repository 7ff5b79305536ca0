/*
 * Tests the mapping from errno values to the numeric result codes the program acts on. The same
 * errno can give different codes depending on the context, and ENOENT depends on whether the
 * parent folder exists. Each code must have English text. The last error is kept per thread: Fail
 * and FailFromErrno store it, and LastError reads it back only on the same thread.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "platform/Errors.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

// One row of the table: the errno value, the context of the call, and the code expected for them.
struct ErrnoCase {
  int err;
  ErrnoContext context;
  ErrorCode expected;
};

TEST(ErrorsTest, ErrnoMapsToTheCodesTheProgramActsOn) {
  // EEXIST appears twice to show that the context changes the result: 80 for an exclusive create,
  // 183 otherwise.
  const ErrnoCase cases[] = {
      {ENOENT, ErrnoContext::kGeneral, 2},          {ENOTDIR, ErrnoContext::kGeneral, 3},
      {EACCES, ErrnoContext::kGeneral, 5},          {EPERM, ErrnoContext::kGeneral, 5},
      {EISDIR, ErrnoContext::kGeneral, 5},          {EROFS, ErrnoContext::kGeneral, 19},
      {EAGAIN, ErrnoContext::kGeneral, 32},         {ETXTBSY, ErrnoContext::kGeneral, 32},
      {EBUSY, ErrnoContext::kGeneral, 33},          {ENOTCONN, ErrnoContext::kGeneral, 55},
      {EHOSTDOWN, ErrnoContext::kGeneral, 55},      {ESTALE, ErrnoContext::kGeneral, 55},
      {EEXIST, ErrnoContext::kExclusiveCreate, 80}, {EEXIST, ErrnoContext::kGeneral, 183},
      {EINVAL, ErrnoContext::kGeneral, 87},         {ENOSPC, ErrnoContext::kGeneral, 112},
      {EDQUOT, ErrnoContext::kGeneral, 112},        {ENOTEMPTY, ErrnoContext::kGeneral, 145},
      {ENAMETOOLONG, ErrnoContext::kGeneral, 206},  {EFBIG, ErrnoContext::kGeneral, 223},
      {EXDEV, ErrnoContext::kGeneral, 17},          {ELOOP, ErrnoContext::kGeneral, 1921},
  };
  for (const ErrnoCase& c : cases) {
    EXPECT_EQ(MapErrno(c.err, c.context), c.expected) << "errno " << c.err;
  }
}

TEST(ErrorsTest, NineAndFiftyFourAreNeverProduced) {
  // Scans errno values 0 to 199 in the default context; none of them may map to 9 or 54.
  for (int err = 0; err < 200; ++err) {
    const ErrorCode code = MapErrno(err);
    EXPECT_NE(code, 9u) << "errno " << err;
    EXPECT_NE(code, 54u) << "errno " << err;
  }
}

TEST(ErrorsTest, EveryMappedCodeHasEnglishText) {
  for (int err = 0; err < 200; ++err) {
    for (ErrnoContext context : {ErrnoContext::kGeneral, ErrnoContext::kExclusiveCreate}) {
      const ErrorCode code = MapErrno(err, context);
      // rfind with position 0 only matches at the start, so this checks that the text does not
      // begin with "Unknown error".
      EXPECT_EQ(SystemErrorText(code).rfind("Unknown error", 0), std::string::npos)
          << "code " << code;
    }
  }
  for (ErrorCode code : {kBadNetPath, kUnexpectedNetError, kNotReady}) {
    EXPECT_EQ(SystemErrorText(code).rfind("Unknown error", 0), std::string::npos);
  }
  EXPECT_EQ(SystemErrorText(5), "Access is denied.");
  // A code without text falls back to a text that contains the number itself.
  EXPECT_EQ(SystemErrorText(4711), "Unknown error (4711).");
}

class ErrorsPathTest : public test::IsolatedTest {};

TEST_F(ErrorsPathTest, AMissingParentFolderGivesThreeAMissingFileTwo) {
  // For ENOENT, the parent folder is checked: when only the file is missing, the code is
  // kFileNotFound; when the parent is missing too, it is kPathNotFound.
  EXPECT_EQ(MapErrnoForPath(ENOENT, temp() / "absent.txt"), kFileNotFound);
  EXPECT_EQ(MapErrnoForPath(ENOENT, temp() / "absent/file.txt"), kPathNotFound);
}

TEST(ErrorsTest, TheLastErrorBelongsToTheCallingThread) {
  EXPECT_EQ(Fail(kDiskFull), kDiskFull);
  // Starts at 1 so that the check below fails if the thread never writes it; a new thread's last
  // error must be kOk.
  ErrorCode seenByOther = 1;
  std::thread([&] { seenByOther = LastError(); }).join();
  EXPECT_EQ(seenByOther, kOk);
  EXPECT_EQ(LastError(), kDiskFull);
  // FailFromErrno maps ENOTEMPTY, stores the result as the last error and returns it.
  EXPECT_EQ(FailFromErrno(ENOTEMPTY), kDirNotEmpty);
  EXPECT_EQ(LastError(), kDirNotEmpty);
}

}  // namespace
}  // namespace zezivov::platform
