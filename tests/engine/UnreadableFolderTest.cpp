// A folder that cannot be read is incomplete, never empty: nothing below it from either side
// enters the list, it and every folder above it are marked incomplete, and the failure is
// recorded and shown. Root reads everything, so the scan runs as "nobody" in a child process.
#include <sys/stat.h>

#include "ScanTestSupport.h"
#include "engine/EntryTexts.h"
#include "platform/PlatformTestSupport.h"

namespace zezivov {
namespace {

using test::BuildTree;
using test::File;

// Chooses which side's "a/locked" folder gets mode 0000.
struct LockedCase {
  const char* name;
  bool lockRight;
};

class UnreadableFolderTest : public test::ScanTest {};

// The expected report shows only "a/" and "a/ok.txt" from outside, with "a/locked/" kept as an
// incomplete row and nothing from inside it.
TEST_F(UnreadableFolderTest, NothingBelowAnUnreadableFolderTakesPart) {
  // The user nobody must be able to enter the temporary tree, so it is opened to 0755.
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  for (const LockedCase& c : {LockedCase{"left locked", false}, LockedCase{"right locked", true}}) {
    SCOPED_TRACE(c.name);
    test::TempFolder folders;
    // Each case's own folder needs the same 0755 so nobody can reach both base paths.
    ASSERT_EQ(::chmod(folders.path().c_str(), 0755), 0);
    profile.LeftPath = folders / "l";
    profile.RightPath = folders / "r";
    test::Tree leftTree = {File("a/ok.txt"), File("a/locked/x.txt"), File("a/locked/d/y.txt")};
    test::Tree rightTree = {File("a/ok.txt"), File("a/locked/z.txt")};
    (c.lockRight ? rightTree : leftTree).push_back(test::Folder("a/locked", 0000));
    BuildTree(profile.LeftPath, leftTree);
    BuildTree(profile.RightPath, rightTree);
    // The right side's listing is cached and the run is automatic, so the cache check at the end
    // is meaningful.
    profile.CacheRightList = profile.AutomaticRun = true;
    const std::string locked = (c.lockRight ? profile.RightPath : profile.LeftPath) + "/a/locked";
    // The scan runs in a child that drops to nobody. Its results come back only as this text,
    // because nothing the child changes returns to the parent.
    const std::optional<std::string> report = test::RunInChild([&]() -> std::string {
      if (!test::BecomeNobody()) return "could not become nobody";
      std::string text = Build() ? "built\n" : "failed\n";
      for (const std::string& row : Rows()) text += row + "\n";
      for (const ScanFailure& failure : profile.ScanFailures) {
        text += std::string(failure.right ? "right " : "left ") + failure.path + " " +
                std::to_string(failure.code) + "\n";
      }
      for (const std::string& asked : questions->asked) text += asked + "\n";
      // The unreadable folder's listing must not be cached on the right, so no later run takes it
      // as empty.
      const bool cached = owner.RightListings().Find("scan", profile.RightPath + "/a/locked");
      text += cached ? "cached\n" : "not cached\n";
      return text;
    });
    ASSERT_TRUE(report.has_value());
    const std::string side = c.lockRight ? "right" : "left";
    // The same failure code appears in the failure row and, as system text, in the warning line.
    EXPECT_EQ(*report, "built\n"
                       "/a/ LR both incomplete\n"
                       "/a/ok.txt LR both\n"
                       "/a/locked/ LR both incomplete\n" +
                           side + " " + locked + " 5\n" +
                           "WARNING: These folders could not be read, so nothing inside them "
                           "will be changed:\r\n" +
                           side + ": " + locked + " (" + SystemErrorText(5) + ")\n" +
                           "not cached\n");
  }
}

}  // namespace
}  // namespace zezivov
