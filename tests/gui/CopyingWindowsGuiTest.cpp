// The copying and result windows and the progress dialog on the offscreen platform: byte
// progress beyond 32 bits, the total bar only for more than one copy, Cancel and the close box
// asking first, the result window's widths and rows, and error lines fitted to their width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "engine/CopyProgressTexts.h"
#include "engine/ProgressDialog.h"
#include "host/CopyingResultForm.h"
#include "host/CopyingStatusForm.h"
#include "host/FitErrorLine.h"
#include "host/ProgressForm.h"
#include "support/ScriptedQuestions.h"

namespace zezivov {
namespace {

// 2^40 bytes and 10^12 bytes: byte counts well beyond 32 bits.
constexpr std::int64_t kTiB = 1LL << 40;
constexpr std::int64_t kTB = 1000LL * 1000 * 1000 * 1000;

// The scripted question host records every question asked and answers from a list the test fills
// in. TearDown removes it so later tests do not share it.
class CopyingWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    questions = std::make_shared<test::ScriptedQuestions>();
    InstallQuestionHost(questions);
  }
  void TearDown() override { InstallQuestionHost(nullptr); }

  // Each call replaces the previous window, so the copying member always refers to the latest one.
  TFCopyingStatus& Started(int files, bool showTotal) {
    copying = std::make_unique<TFCopyingStatus>();
    copying->start({SpeedLimitCaption(1.5), true, files, showTotal});
    copying->show();
    return *copying;
  }

  std::shared_ptr<test::ScriptedQuestions> questions;
  std::unique_ptr<TFCopyingStatus> copying;
};

// A quarter of a 3 TB file puts the bar at kByteBarRange / 4 and the label at 25.00%. 1 TiB of 3
// TiB gives a third. A zero total gives 0 and 0.00%, not a division by zero.
TEST_F(CopyingWindowsTest, ByteProgressHoldsTerabytes) {
  TFCopyingStatus& w = Started(2, true);
  EXPECT_EQ(w.speedLimitBox()->text(), "Obey Speed Limit (1.50 MB/sec)");
  EXPECT_TRUE(w.speedLimitOn());
  w.beginFile(true, 3 * kTB);
  w.showFileProgress(3 * kTB / 4, 3 * kTB);
  EXPECT_EQ(w.bar("pbBytes")->value(), kByteBarRange / 4);
  EXPECT_TRUE(w.label("lbBytes")->text().endsWith("( 25.00%)"));
  w.showTotalProgress(kTiB, 3 * kTiB);
  EXPECT_EQ(w.bar("pbTotalBytes")->value(), kByteBarRange / 3);
  EXPECT_TRUE(w.label("lbTotalBytes")->text().endsWith("( 33.33%)"));
  w.showFileProgress(0, 0);
  EXPECT_EQ(w.bar("pbBytes")->value(), 0);
  EXPECT_TRUE(w.label("lbBytes")->text().endsWith("(  0.00%)"));
}

TEST_F(CopyingWindowsTest, TotalBarOnlyForMoreThanOneCopy) {
  EXPECT_FALSE(Started(1, false).bar("pbTotalBytes")->isVisible());
  EXPECT_FALSE(copying->label("lbTotalBytes")->isVisible());
  EXPECT_TRUE(Started(2, true).bar("pbTotalBytes")->isVisible());
  EXPECT_TRUE(copying->label("lbTotalBytes")->isVisible());
}

// Answer 0 declines and answer 1 agrees. Declining the question after Escape clears even a cancel
// flag the engine set. Declining after the close box keeps the window open, and agreeing hides it
// and sets the flag.
TEST_F(CopyingWindowsTest, CancelAndTheCloseBoxAskFirst) {
  TFCopyingStatus& w = Started(1, false);
  questions->answers = {0};
  QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(w.cancelFlag());
  EXPECT_EQ(questions->asked.back(), kAbortQuestion);
  w.setCancelFlag(true);  // requested by the engine, then answered No
  questions->answers = {0};
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.cancelFlag());
  questions->answers = {0};
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.cancelFlag());
  questions->answers = {1};
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.cancelFlag());
}

// Deleting blanks the from-folder text and hides Label2 and the file byte bar. The file counter
// still counts against the 3 given to start.
TEST_F(CopyingWindowsTest, DeletingHidesTheFoldersAndTheFileBar) {
  TFCopyingStatus& w = Started(3, true);
  w.showFolders("/a", "/b");
  w.beginFile(true, 10);
  w.showDeleting("/b/x.txt");
  EXPECT_EQ(w.label("lbCopying")->text(), "Deleting /b/x.txt");
  EXPECT_EQ(w.label("lbFromDir")->text(), "");
  EXPECT_FALSE(w.label("Label2")->isVisible());
  EXPECT_FALSE(w.bar("pbBytes")->isVisible());
  w.showFileNumber(2);
  EXPECT_EQ(w.label("lbFileNumber")->text(), "File #2 of 3");
}

// The window is narrow with no error list and widens when lines exist. Clearing the lines narrows
// it again. The third argument to ResultTexts switches the error line to the ZIP message.
TEST_F(CopyingWindowsTest, ResultWindowWidthsAndRows) {
  TFCopyingResult result;
  tSyncResults r;
  r.AddedRight = 1;
  r.RenamedLeft = 1;
  result.fill(ResultTexts(r, {}, {}));
  EXPECT_EQ(result.width(), kResultWidthWithoutList);
  EXPECT_FALSE(result.lines()->isVisibleTo(&result));
  EXPECT_FALSE(result.label("lbErrors")->isVisibleTo(&result));
  EXPECT_EQ(result.label("lbRenamed")->text(), "Renamed (older v.):");
  EXPECT_FALSE(result.label("lbMoved")->isVisibleTo(&result));
  result.addLine("x.txt: failed");
  r.ErrorCount = 1;
  result.setLastMessage("disk full");
  result.fill(ResultTexts(r, {}, {}));
  EXPECT_EQ(result.width(), kResultWidthWithList);
  EXPECT_TRUE(result.lines()->isVisibleTo(&result));
  EXPECT_EQ(result.label("lbErrors")->text(), "Errors with 1 File(s).");
  EXPECT_EQ(result.label("lbLastError")->text(), "Last message: disk full");
  result.clearLines();
  result.fill(ResultTexts(r, {}, {false, true, true}));
  EXPECT_EQ(result.width(), kResultWidthWithoutList);
  EXPECT_EQ(result.label("lbErrors")->text(),
            "Error creating ZIP package(s) and copying to destination. Operation may be "
            "incomplete!");
}

// Text that fits a reference 10 px wider than its bold width stays whole and bold. At 40 px it is
// cut to end in "...", begins with "12  Err", loses bold and stays within 43 px. CR and LF are
// removed.
TEST(FitErrorLineTest, StepsUntilTheLineFits) {
  QWidget reference;
  QLabel label;
  const std::string text = "Errors with 12 File(s). Last message: The message was long";
  // The bold metrics are built by a lambda so they start from the application font.
  const QFontMetrics bold([] {
    QFont f = QApplication::font();
    f.setBold(true);
    return f;
  }());
  reference.setFixedWidth(bold.horizontalAdvance(QString::fromStdString(text)) + 10);
  EXPECT_EQ(FitErrorLine(&label, text, &reference, ErrorLineWindow::kCopying), text);
  EXPECT_TRUE(label.font().bold());
  reference.setFixedWidth(40);
  const std::string cut = FitErrorLine(&label, text, &reference, ErrorLineWindow::kCopying);
  EXPECT_TRUE(cut.ends_with("...")) << cut;
  EXPECT_TRUE(cut.starts_with("12  Err")) << cut;
  EXPECT_FALSE(label.font().bold());
  EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(QString::fromStdString(cut)), 43);
  reference.setFixedWidth(2000);
  EXPECT_EQ(FitErrorLine(&label, "a\r\nb", &reference, ErrorLineWindow::kResult), "ab");
}

// The dialog owns the form, and the raw pointer observes it. Bar mode is 58 px high, message mode
// hides the bar and widens for long text. Switching back keeps that width at 28 px high. A close
// request from the user is refused, and only FinishProgress hides the form.
TEST(ProgressFormTest, BarAndMessageModesAndRefusedClose) {
  auto window = std::make_unique<TFProgress>(nullptr);
  TFProgress* form = window.get();
  ProgressDialog dialog(std::move(window));
  dialog.StartProgress(10, true);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Progress");
  EXPECT_TRUE(form->bar()->isVisible());
  EXPECT_TRUE(form->cancelButton()->isVisible());
  EXPECT_EQ(form->height(), 58);
  form->close();
  EXPECT_TRUE(form->isVisible());
  dialog.ShowProgressMessage(std::string(120, 'x'), false, "Reading");
  EXPECT_EQ(form->windowTitle(), "Reading");
  EXPECT_FALSE(form->bar()->isVisible());
  EXPECT_GT(form->width(), 296);
  const int wide = form->width();
  dialog.StartProgress(5, false);
  EXPECT_EQ(form->width(), wide);
  EXPECT_EQ(form->height(), 28);
  dialog.FinishProgress();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace zezivov
