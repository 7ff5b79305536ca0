// The window-bound profile's copying-window operations on the offscreen platform: the waiting
// display driven by the engine's clock, the no-access box handed over between passes, and the
// operations that must change nothing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <chrono>

#include "engine/AccessWait.h"
#include "host/CopyingStatusForm.h"
#include "host/WindowProfile.h"

namespace zezivov {
namespace {

using namespace std::chrono_literals;

class WindowProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile.WaitMinutes = 1;
    profile.OpenProgressWindow();
    ASSERT_NE(CopyingWindow(), nullptr);
  }
  void TearDown() override { profile.CloseProgressWindow(); }

  tProfile profile{nullptr, nullptr, "W"};
};

TEST_F(WindowProfileTest, WaitingDisplayFollowsTheEnginesClock) {
  const auto start = std::chrono::steady_clock::time_point(1000s);
  auto now = start;
  AccessWait wait([&now] { return now; });
  TFCopyingStatus& w = *CopyingWindow();
  // The cancel flag ends each round after its first tick.
  w.setCancelFlag(true);
  profile.WaitForAccess(wait, 3);
  EXPECT_EQ(w.label("lbBytes")->text(), "Waiting For (Exclusive) Access To 3 File(s)");
  EXPECT_EQ(w.bar("pbBytes")->maximum(), 60);
  EXPECT_EQ(w.label("lbCopying")->text(), "Waiting For  0m  0s");
  now = start + 30s;
  profile.WaitForAccess(wait, 3);
  EXPECT_EQ(w.bar("pbBytes")->value(), 30);
  EXPECT_EQ(w.label("lbCopying")->text(), "Waiting For  0m 30s");
  // The waiting time is used up: the round only asks to cancel.
  w.setCancelFlag(false);
  now = start + 61s;
  profile.WaitForAccess(wait, 3);
  EXPECT_TRUE(profile.CancelRequested());
  EXPECT_EQ(w.label("lbCopying")->text(), "Waiting For  0m 30s");
}

TEST_F(WindowProfileTest, AVisibleNoAccessBoxKeepsItsLinesUntilTheNewListArrives) {
  TFCopyingStatus& w = *CopyingWindow();
  EXPECT_TRUE(profile.BeginAccessList().empty());
  profile.SetAccessList({"/a/locked.db"});
  profile.ShowAccessList();
  EXPECT_TRUE(profile.BeginAccessList().empty());
  EXPECT_EQ(w.accessList()->toPlainText(), "/a/locked.db");
  profile.SetAccessList({"/a/other.db"});
  EXPECT_EQ(w.accessList()->toPlainText(), "/a/other.db");
}

TEST_F(WindowProfileTest, DeletingWithoutShowingChangesNothing) {
  TFCopyingStatus& w = *CopyingWindow();
  profile.ShowCopying("x.txt");
  profile.ShowDeleting(false, "y.txt");
  EXPECT_EQ(w.label("lbCopying")->text(), "Copying x.txt");
  profile.ShowDeleting(true, "y.txt");
  EXPECT_EQ(w.label("lbCopying")->text(), "Deleting y.txt");
  profile.CloseProgressWindow();
  profile.ShowDeleting(true, "z.txt");
  EXPECT_FALSE(profile.CancelRequested());
}

}  // namespace
}  // namespace zezivov
