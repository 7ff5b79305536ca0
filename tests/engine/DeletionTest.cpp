// Deleting one file: for good (a read-only file included), into the trash, and what happens to
// links and to files that cannot be deleted or trashed.
#include <sys/stat.h>
#include <unistd.h>

#include "RunTestSupport.h"
#include "engine/EntryTexts.h"
#include "platform/PlatformTestSupport.h"
#include "platform/Trash.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;
using test::FileExists;
using test::ReadFile;

using test::kTwenty;
// The advice begins with CRLF so it sits on its own line below the platform's error text in each
// recycling warning.
constexpr const char* kRecyclingAdvice =
    "\r\nYou may need to turn off the two \"Use Recycle Bin For:\" options in this profile.";

// lstat reads the path itself, never a link's target. The mask keeps the special bits as well as
// the permission bits. A missing path gives ~0u, so it can never equal an expected mode.
unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : ~0u;
}

// Also uses lstat, so a link counts as a link even when its target exists.
bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The three counters are passed by reference to every deletion, so each test reads them directly
// afterwards.
class DeletionTest : public test::RunTest {
 protected:
  // The fourth argument, always true here, shows up as the first argument of the recorded
  // ShowDeleting call; the test at 254 passes false and sees ShowDeleting(false,...).
  std::int32_t Delete(const std::string& path, bool recycle, bool withVersionsAndLog = true) {
    return profile.DeleteOrRecycle(path, right, recycle, true, withVersionsAndLog, deleted,
                                   renamed, folders);
  }
  // Runs step in a child (the trash keeps the home folder it saw first for the whole process)
  // and returns what it reports.
  std::string InChild(const std::function<std::string()>& step) {
    // An empty optional means the child never reported back; it becomes a text so that EXPECT_EQ
    // prints it instead of failing on an empty optional.
    const std::optional<std::string> report = test::RunInChild(step);
    return report ? *report : "the child died";
  }
  // Counters changed inside a child process never reach the parent, so steps run in a child return
  // them as part of their report text.
  std::string Counts() const {
    return " deleted " + std::to_string(deleted) + " renamed " + std::to_string(renamed);
  }
  std::string TrashFolder() const { return home() + "/.local/share/Trash/files"; }
  std::int32_t deleted = 0;
  std::int32_t renamed = 0;
  std::int32_t folders = 0;
};

TEST_F(DeletionTest, AReadOnlyFileIsDeletedAfterItsMarkIsCleared) {
  BuildTree(right, {File("ro.txt", "x", test::kTreeTime, 0444)});
  const size_t header = OpenCommonLog();
  // A 0444 file returns 0 and is gone; the log holds exactly one DELETE line, and one ShowDeleting
  // call is recorded.
  EXPECT_EQ(Delete(right + "/ro.txt", false), 0);
  EXPECT_FALSE(FileExists(right + "/ro.txt"));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(LogAfter(header), "DELETE " + right + "/ro.txt\r\n");
  EXPECT_EQ(profile.calls, std::vector<std::string>{"ShowDeleting(true," + right + "/ro.txt)"});
}

TEST_F(DeletionTest, NothingToDeleteIsNoDeletion) {
  const size_t header = OpenCommonLog();
  // For an absent file, both deleting and recycling return -1. Each attempt logs a DELETE line
  // followed by an error line, so the log holds that pair twice and the deleted counter stays 0.
  EXPECT_EQ(Delete(right + "/absent.txt", false), -1);
  EXPECT_EQ(Delete(right + "/absent.txt", true), -1);
  EXPECT_EQ(deleted, 0);
  const std::string line = "DELETE " + right + "/absent.txt\r\n" + kTwenty + "* ERROR -1, " +
                           SystemErrorText(3) + "\r\n";
  EXPECT_EQ(LogAfter(header), line + line);
}

TEST_F(DeletionTest, WithoutVersionsAndLogNothingIsLogged) {
  BuildTree(right, {File("a.txt")});
  profile.MultipleVersions = true;
  profile.MaxVersions = 3;
  const size_t header = OpenCommonLog();
  // The versions setting would otherwise keep a.$1$.txt. With the fourth and fifth arguments
  // false, the file is deleted outright and nothing is logged.
  EXPECT_EQ(profile.DeleteOrRecycle(right + "/a.txt", right, false, false, false, deleted,
                                    renamed, folders),
            0);
  EXPECT_FALSE(FileExists(right + "/a.txt"));
  EXPECT_FALSE(FileExists(right + "/a.$1$.txt"));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(LogAfter(header), "");
  EXPECT_EQ(profile.calls, std::vector<std::string>{"ShowDeleting(false," + right + "/a.txt)"});
}

// A link is deleted, versioned and trashed as the link; its target outside the tree, marked
// read-only, keeps its content and its mode.
TEST_F(DeletionTest, ALinkGoesAndItsTargetStays) {
  // The target lies outside right, so remove_all(right) between passes never touches it.
  const std::string target = temp() / "outside/target.txt";
  BuildTree(temp() / "outside", {File("target.txt", "target", test::kTreeTime, 0444)});
  for (const char* way : {"delete", "version", "trash"}) {
    SCOPED_TRACE(way);
    // Right is rebuilt for every pass because the "version" pass leaves link.$1$.txt behind.
    std::filesystem::remove_all(right);
    BuildTree(right, {test::Link("link.txt", target)});
    const std::string link = right + "/link.txt";
    // MaxVersions 1 with versions on means the link is renamed to link.$1$.txt rather than
    // removed, and it must stay a link.
    profile.MultipleVersions = std::string(way) == "version";
    profile.MaxVersions = 1;
    const std::string report = InChild([&] {
      const std::int32_t code = Delete(link, std::string(way) == "trash");
      return std::to_string(code) + (FileExists(link) ? " link stays" : " link gone");
    });
    EXPECT_EQ(report, "0 link gone");
    EXPECT_EQ(ReadFile(target), "target");
    EXPECT_EQ(ModeOf(target), 0444u);
    if (std::string(way) == "version") {
      EXPECT_TRUE(IsLink(right + "/link.$1$.txt"));
    }
    if (std::string(way) == "trash") {
      EXPECT_TRUE(IsLink(TrashFolder() + "/link.txt"));
    }
  }
}

// As "nobody" in a folder it may not change: the file stays, with its read-only mark back, and
// a link's target is never touched.
TEST_F(DeletionTest, AFileThatCannotBeDeletedStaysAsItWas) {
  // Opens temp() to others so the child, once it has dropped its identity, can still walk down to
  // right and to the target.
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  const std::string target = temp() / "outside/target.txt";
  BuildTree(temp() / "outside", {File("target.txt", "target", test::kTreeTime, 0444)});
  BuildTree(right, {File("ro.txt", "x", test::kTreeTime, 0444), test::Link("link.txt", target)});
  // The file and the target are handed to uid and gid 65534. The 0444 checks at 315 and 317 then
  // show that their modes ended as they began, even though the deletion failed.
  ASSERT_EQ(::chown((right + "/ro.txt").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  const size_t header = OpenCommonLog();
  const std::string report = InChild([&]() -> std::string {
    if (!test::BecomeNobody()) return "could not become nobody";
    const std::int32_t file = Delete(right + "/ro.txt", false);
    const std::int32_t link = Delete(right + "/link.txt", false);
    return std::to_string(file) + " " + std::to_string(link) + Counts();
  });
  // Both the file and the link return 5, and neither counter moves.
  EXPECT_EQ(report, "5 5 deleted 0 renamed 0");
  EXPECT_EQ(ReadFile(right + "/ro.txt"), "x");
  EXPECT_EQ(ModeOf(right + "/ro.txt"), 0444u);
  EXPECT_TRUE(IsLink(right + "/link.txt"));
  EXPECT_EQ(ModeOf(target), 0444u);
  const std::string denied = kTwenty + "* ERROR 5, Access is denied.\r\n";
  EXPECT_EQ(LogAfter(header), "DELETE " + right + "/ro.txt\r\n" + denied + "DELETE " + right +
                                  "/link.txt\r\n" + denied);
}

TEST_F(DeletionTest, AFileGoesIntoTheHomeTrash) {
  BuildTree(right, {File("docs/a.txt", "a")});
  const size_t header = OpenCommonLog();
  const std::string report = InChild([&] {
    const std::int32_t code = Delete(right + "/docs/a.txt", true);
    return std::to_string(code) + Counts();
  });
  EXPECT_EQ(report, "0 deleted 1 renamed 0");
  EXPECT_FALSE(FileExists(right + "/docs/a.txt"));
  EXPECT_EQ(ReadFile(TrashFolder() + "/a.txt"), "a");
  EXPECT_EQ(LogAfter(header), "DELETE " + right + "/docs/a.txt\r\n");
  EXPECT_TRUE(questions->asked.empty());
}

// The trash cannot be had on a tmpfs of its own: the file stays, attended runs are warned, every
// run logs it. The same for the oldest version of a rotation, which then keeps the file too.
TEST_F(DeletionTest, AFileTheTrashRefusesIsKept) {
  const std::string mnt = temp() / "mnt";
  ASSERT_EQ(::mkdir(mnt.c_str(), 0755), 0);
  // Skips the test when the machine refuses private mount namespaces, since the tmpfs can only be
  // mounted in one.
  if (!test::PrivateMountsRefusal(mnt).empty()) {
    GTEST_SKIP() << "this machine refuses private mount namespaces (unshare -m)";
  }
  // Both the profile and the fixture's right must point at the mount, because Delete passes right
  // as the base folder.
  profile.RightPath = right = mnt;
  const size_t header = OpenCommonLog();
  const std::string report = InChild([&]() -> std::string {
    // The tmpfs is mounted only inside the child's private namespace, so everything the test
    // learns about it has to come back in the report text.
    if (!test::MountPrivateTmpfs(mnt, "256k").empty()) return "mount failed";
    BuildTree(mnt, {File("probe.txt"), File("a.txt", "a"), File("b.txt", "b"),
                    File("v.txt", "v"), File("v.$1$.txt", "v1")});
    // A probe file shows whether the trash really refuses this mount. Its error text becomes the
    // reason that every expectation is built from, so the test holds whatever error the platform
    // returns.
    const platform::ErrorCode refusal = platform::MoveToTrash(mnt + "/probe.txt");
    if (refusal == platform::kOk) return "the trash took the probe";
    const std::string reason = SystemErrorText(static_cast<std::int32_t>(refusal));
    std::string text = reason + "\n";
    text += std::to_string(Delete(mnt + "/a.txt", true)) + "\n";
    // The same refusal in an unattended run still returns 5 but asks no question; this is why the
    // expected report warns about a.txt and not b.txt.
    profile.UnattendedRun = true;
    text += std::to_string(Delete(mnt + "/b.txt", true)) + "\n";
    profile.UnattendedRun = false;
    // With versions and RecycleDeleted on, deleting v.txt first tries to trash the old v.$1$.txt.
    // That fails, so v.txt is kept as well: the result is 5 and the counters stay 0.
    profile.MultipleVersions = true;
    profile.MaxVersions = 1;
    profile.RecycleDeleted = true;
    const std::int32_t versioned = Delete(mnt + "/v.txt", false);
    text += std::to_string(versioned) + Counts() + "\n";
    // All four files are read back; "abvv1" means none of them was removed.
    for (const char* name : {"a.txt", "b.txt", "v.txt", "v.$1$.txt"}) {
      text += ReadFile(mnt + "/" + name);
    }
    for (const std::string& asked : questions->asked) text += "\n" + asked;
    return text;
  });
  // The reason is the report's first line. If the report holds no newline, the child stopped
  // before the deletions, and the ASSERT_NE stops the test with the whole report printed.
  const std::string reason = report.substr(0, report.find('\n'));
  ASSERT_NE(reason, report) << report;
  auto warning = [&](const std::string& name) {
    return "\nWARNING: Recycling " + mnt + "/" + name +
           " failed.\r\n\r\nWindows error message: " + reason + kRecyclingAdvice;
  };
  EXPECT_EQ(report, reason + "\n5\n5\n5 deleted 0 renamed 0\nabvv1" + warning("a.txt") +
                        warning("v.$1$.txt"));
  auto kept = [&](const std::string& name) {
    return "Recycling failed, file kept: " + mnt + "/" + name + " (" + reason + ")\r\n";
  };
  auto deletion = [&](const std::string& name) {
    return "DELETE " + mnt + "/" + name + "\r\n" + kTwenty + "* ERROR 5, " + reason + "\r\n";
  };
  // Each refused trashing logs a "file kept" line before its DELETE and error pair. For v.txt, the
  // failed rotation of v.$1$.txt is logged first, then "Backup version failed".
  EXPECT_EQ(LogAfter(header), kept("a.txt") + deletion("a.txt") + kept("b.txt") +
                                  deletion("b.txt") + kept("v.$1$.txt") +
                                  "Backup version failed, file kept: " + mnt + "/v.txt (" +
                                  reason + ")\r\n" + deletion("v.txt"));
}

}  // namespace
}  // namespace zezivov
