/*
 * Checks the host facts the platform layer gives: the computer name against uname, and a private
 * temporary folder with owner-only rights that is found again or remade. It also checks local time
 * against the C clock, and that PumpMessages calls the installed hook.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "platform/Machine.h"
#include "platform/MessagePump.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

class MachineTest : public test::IsolatedTest {};

TEST_F(MachineTest, TheComputerNameIsTheHostName) {
  struct utsname names {};
  ASSERT_EQ(::uname(&names), 0);
  EXPECT_EQ(ComputerName(), names.nodename);
  // Both calls return the same object, so the name is kept after the first read rather than
  // fetched anew.
  EXPECT_EQ(&ComputerName(), &ComputerName());  // read once
}

TEST_F(MachineTest, ThePrivateTempFolderIsClosedToOthersAndKept) {
  std::string folder;
  ASSERT_EQ(PrivateTempFolder(folder), kOk);
  // rfind with position 0 only matches at the start, so this is a prefix check on the folder's
  // path.
  EXPECT_EQ(folder.rfind(temp() / "tmp/zezivov-", 0), 0u) << folder;
  struct stat st {};
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::string again;
  ASSERT_EQ(PrivateTempFolder(again), kOk);
  EXPECT_EQ(again, folder);
  std::filesystem::remove_all(folder);
  ASSERT_EQ(PrivateTempFolder(again), kOk);
  EXPECT_TRUE(std::filesystem::is_directory(again));
}

TEST_F(MachineTest, APrivateTempFolderNeedsAnExistingTempFolder) {
  ::setenv("TEMP", (temp() / "absent").c_str(), 1);
  std::string folder;
  EXPECT_EQ(PrivateTempFolder(folder), kPathNotFound);
}

TEST_F(MachineTest, LocalNowLiesBetweenTwoReadingsOfTheClock) {
  auto localDay = [](std::time_t t) {
    struct tm fields {};
    ::localtime_r(&t, &fields);
    return EncodeDate(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday) +
           EncodeTime(fields.tm_hour, fields.tm_min, fields.tm_sec);
  };
  const TDateTime before = localDay(std::time(nullptr));
  const TDateTime now = LocalNow();
  // time() drops the fraction of a second, so LocalNow may run up to one second past the later
  // reading; one 86400th of a day allows for that.
  const TDateTime after = localDay(std::time(nullptr)) + 1.0 / 86400;  // whole seconds above
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
  SleepMilliseconds(1);
  SleepMilliseconds(0);
}

TEST(MessagePumpTest, TheInstalledHookRunsAtEachPump) {
  int pumped = 0;
  PumpMessages();  // nothing installed: nothing happens
  SetMessagePumpHook([&] { ++pumped; });
  PumpMessages();
  PumpMessages();
  EXPECT_EQ(pumped, 2);
  // This hook clears itself on its first run, so the second pump calls nothing and the count stays
  // at 2.
  SetMessagePumpHook([&] { SetMessagePumpHook(nullptr); });  // a hook may remove itself
  PumpMessages();
  PumpMessages();
  EXPECT_EQ(pumped, 2);
}

}  // namespace
}  // namespace zezivov::platform
