// The permission bits and the DOS attribute value of an open file, as a copy takes them over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstring>

#include "platform/FileHandle.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

// Each test gets its own temp folder from IsolatedTest.
class FileHandleAttributesTest : public test::IsolatedTest {};

TEST_F(FileHandleAttributesTest, PermissionsAndTheDosValueAreTakenOver) {
  const std::string source = temp() / "source";
  const std::string plain = temp() / "plain";
  test::WriteFile(source, "s");
  test::WriteFile(plain, "p");
  ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
  // The DOS value is kept as text in the user.DOSATTRIB extended attribute; the test only checks
  // that it arrives unchanged.
  const char value[] = "0x22";
  // File systems that refuse user extended attributes cannot run this test, so it is skipped
  // there.
  if (::setxattr(source.c_str(), "user.DOSATTRIB", value, std::strlen(value), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no user attributes";
  }
  FileHandle from;
  FileHandle fromPlain;
  FileHandle to;
  FileHandle toPlain;
  ASSERT_EQ(from.OpenRead(source, ShareMode::kShared), kOk);
  ASSERT_EQ(fromPlain.OpenRead(plain, ShareMode::kShared), kOk);
  // The targets are created with 0600, while Permissions reads the source's 0640, so the two
  // values cannot be confused.
  ASSERT_EQ(to.CreateNew(temp() / "to", 0600), kOk);
  ASSERT_EQ(toPlain.CreateNew(temp() / "to-plain", 0600), kOk);
  unsigned permissions = 0;
  ASSERT_EQ(from.Permissions(permissions), kOk);
  EXPECT_EQ(permissions, 0640u);
  EXPECT_EQ(to.CopyDosAttributesFrom(from), kOk);
  EXPECT_EQ(toPlain.CopyDosAttributesFrom(fromPlain), kOk);
  char read[16] = {};
  // getxattr returns the length of the value: 4 bytes, with no terminating null.
  EXPECT_EQ(::getxattr((temp() / "to").c_str(), "user.DOSATTRIB", read, sizeof read), 4);
  EXPECT_STREQ(read, "0x22");
  EXPECT_LT(::getxattr((temp() / "to-plain").c_str(), "user.DOSATTRIB", read, sizeof read), 0);
  // ENODATA means the attribute is absent, as opposed to a failure of the call.
  EXPECT_EQ(errno, ENODATA);
  FileHandle closed;
  // A handle that was never opened refuses Permissions with kInvalidHandle.
  EXPECT_EQ(closed.Permissions(permissions), kInvalidHandle);
}

}  // namespace
}  // namespace zezivov::platform
