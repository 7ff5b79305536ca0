// The email report sent from the result window of an attended desktop run, to a real SMTP server
// on 127.0.0.1: OK held back while it goes out, one message only (the end of the run does not
// send again), a refused connection told in the window, and OK pressed while the window waits
// for packages to be unpacked sending at once.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "gui/EditorTestSupport.h"
#include "gui/RunWindows.h"
#include "host/CopyingResultForm.h"
#include "host/WindowProfile.h"
#include "support/MailServers.h"

namespace zezivov {
namespace {

constexpr int kBoundMs = 5000;

// What the result window showed while its bar moved and when it closed.
class ResultWindowWatcher : public QObject {
 public:
  ResultWindowWatcher() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ResultWindowWatcher::hook);
    timer_.start();
  }
  struct Moment {
    int percent;
    bool okEnabled;
    bool textShown;
    bool barShown;
  };
  std::vector<Moment> moves;
  // Seen while the email timer waited.
  bool sawPending = false;
  bool okEnabledWhilePending = false;
  bool closedWithOkEnabled = false;
  bool closedWithTextShown = true;
  bool closedWithBarShown = true;
  QString problemLine;

 private:
  void hook() {
    TFCopyingResult* w = ResultWindow();
    if (w != nullptr && w->isVisible() && w->emailPending()) {
      sawPending = true;
      if (w->okButton()->isEnabled()) okEnabledWhilePending = true;
    }
    if (w == nullptr || w == hooked_) return;
    hooked_ = w;
    connect(w->progressBar(), &QProgressBar::valueChanged, this, [this, w](int percent) {
      moves.push_back({percent, w->okButton()->isEnabled(), w->label("lbEmail")->isVisibleTo(w),
                       w->progressBar()->isVisibleTo(w)});
    });
    connect(w, &QDialog::finished, this, [this, w] {
      closedWithOkEnabled = w->okButton()->isEnabled();
      closedWithTextShown = w->label("lbEmail")->isVisibleTo(w);
      closedWithBarShown = w->progressBar()->isVisibleTo(w);
      problemLine = w->label("lbEmailProblem")->isVisibleTo(w)
                        ? w->label("lbEmailProblem")->text()
                        : QString();
    });
  }
  QTimer timer_;
  TFCopyingResult* hooked_ = nullptr;
};

class ResultWindowEmailTest : public test::EditorTest {
 protected:
  // A profile with a file to copy each way; reports wanted for manually started runs.
  void prepare(const std::string& profile, const std::string& server) {
    newProfile(profile);
    cli({"option", "EmailOptions=5"});
    cli({"email", "EmailRecipients=anna@example.org", "EmailSenderEmail=box@example.org",
         "EmailSMTPServer=" + server, "EmailSMTPAuth=N"});
  }
};

TEST_F(ResultWindowEmailTest, AnAttendedRunSendsFromTheResultWindowWithOkHeldBack) {
  const struct {
    const char* profile;
    bool reachable;
  } cases[] = {{"Listening", true}, {"Closed", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    test::SmtpTestServer server(temp() / "smtp/" + c.profile);
    prepare(c.profile, c.reachable ? server.address() : test::ClosedPortAddress());
    open(c.profile);
    ResultWindowWatcher watcher;
    {
      test::RunWindowsAnswerer answerer;
      QTest::mouseClick(page().button("btRun"), Qt::LeftButton);
      EXPECT_EQ(answerer.resultsClosed, 1);
    }
    EXPECT_TRUE(watcher.sawPending);
    EXPECT_FALSE(watcher.okEnabledWhilePending);
    ASSERT_FALSE(watcher.moves.empty());
    for (const auto& moment : watcher.moves) {
      EXPECT_FALSE(moment.okEnabled) << moment.percent;
      EXPECT_TRUE(moment.textShown) << moment.percent;
      EXPECT_TRUE(moment.barShown) << moment.percent;
    }
    EXPECT_EQ(watcher.moves.back().percent, 100);
    EXPECT_TRUE(watcher.closedWithOkEnabled);
    EXPECT_FALSE(watcher.closedWithTextShown);
    EXPECT_FALSE(watcher.closedWithBarShown);
    if (c.reachable) {
      const auto mails = server.Messages();
      ASSERT_EQ(mails.size(), 1u);
      EXPECT_EQ(mails[0].subject, std::string(c.profile) + ": 2 copied");
      EXPECT_EQ(watcher.problemLine, "");
    } else {
      EXPECT_TRUE(watcher.problemLine.startsWith("email report not sent: "))
          << watcher.problemLine.toStdString();
    }
    close();
  }
}

TEST_F(ResultWindowEmailTest, OkWhileWaitingForUnpackingSendsAtOnce) {
  test::SmtpTestServer server(temp() / "smtp");
  prepare("A", server.address());
  open("A");
  tProfile profile(nullptr, nullptr, "Direct");
  profile.CopyPhaseStarted = true;
  profile.LastResult = "1 copied";
  profile.BeginAccessList();
  TFCopyingResult* w = ResultWindow();
  ASSERT_NE(w, nullptr);
  w->unpackedPackages = [] { return 2; };
  bool waitedWithOk = false;
  size_t mailsWhileWaiting = 99;
  QTimer::singleShot(0, [&] {
    // The first tick finds the packages line and lets the user close the window.
    waitedWithOk = QTest::qWaitFor([&] { return w->okButton()->isEnabled(); }, kBoundMs);
    EXPECT_TRUE(w->label("lbUnpacked")->isVisibleTo(w));
    EXPECT_EQ(w->label("lbUnpacked")->text(), "2  ZIP packages not unpacked yet");
    EXPECT_TRUE(w->emailPending());
    mailsWhileWaiting = server.Messages().size();
    w->okButton()->click();
  });
  profile.ShowResults(tSyncResults{});
  w->unpackedPackages = nullptr;
  EXPECT_TRUE(waitedWithOk);
  EXPECT_EQ(mailsWhileWaiting, 0u);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->emailPending());
  EXPECT_FALSE(w->label("lbUnpacked")->isVisibleTo(w));
  ASSERT_EQ(server.Messages().size(), 1u);
  EXPECT_EQ(server.Messages()[0].subject, "Direct: 1 copied");
  // The end of the run finds the report sent.
  EXPECT_FALSE(profile.EmailWanted());
  profile.SendNotification();
  EXPECT_EQ(server.Messages().size(), 1u);
}

}  // namespace
}  // namespace zezivov
