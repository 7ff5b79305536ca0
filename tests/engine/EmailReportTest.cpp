// The email report of a run: its text, when the options ask for one, and what arrives at a real
// SMTP server on 127.0.0.1: envelope, headers, body, this run's part of a shared log; failures
// that leave the run as it was.
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "RunHost.h"
#include "base/FormatSettings.h"
#include "engine/EmailReport.h"
#include "engine/ProgressDialog.h"
#include "platform/MessagePump.h"
#include "platform/Registry.h"
#include "settings/EmailSettings.h"
#include "settings/ProfileClock.h"
#include "settings/SettingsStore.h"
#include "support/MailServers.h"
#include "support/QuietProgressWindow.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"
#include "support/TreeFixture.h"

namespace zezivov {
namespace {

using namespace std::chrono_literals;
using test::ReadFile;

// A run whose email report is the engine's own, with its problems recorded.
class MailingProfile : public test::HostedProfile {
 public:
  using HostedProfile::HostedProfile;
  // Collects every email problem text in place of showing it, so tests can compare the exact
  // lines.
  std::vector<std::string> emailProblems;
  // Calls tSyncProfileRun's own SendNotification directly, skipping any override HostedProfile may
  // put in between.
  void SendNotification() override { tSyncProfileRun::SendNotification(); }
  void ShowEmailProblem(const std::string& text) override { emailProblems.push_back(text); }
};

class RecordingBar : public EmailProgressBar {
 public:
  std::vector<int> positions;
  void SetPosition(int percent) override { positions.push_back(percent); }
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class EmailReportTest : public test::IsolatedTest {
 protected:
  // Fixed date formats and a fixed clock make "17/05/2004 14:05:09" predictable in every report.
  // The default key path makes Configure write where the engine reads.
  void SetUp() override {
    IsolatedTest::SetUp();
    questions = std::make_shared<test::ScriptedQuestions>();
    InstallQuestionHost(questions);
    SetCurrentFormats(FormatSettings{"dd/MM/yyyy", "hh:nn:ss", '.', ','});
    SetProfileClock([] { return EncodeDate(2004, 5, 17) + EncodeTime(14, 5, 9); });
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
  }
  // These are process-wide settings and hooks, so they are reset here or later tests would inherit
  // them.
  void TearDown() override {
    SetProfileClock(nullptr);
    SetCurrentFormats(FormatSettings{});
    InstallQuestionHost(nullptr);
    InstallProgressDialog(nullptr);
    platform::SetMessagePumpHook(nullptr);
  }

  // Recipients are one per CRLF-separated line. Authentication is switched off so the local test
  // servers accept the mail without a login.
  static void Configure(const std::string& server, int options,
                        const std::string& recipients = "anna@example.org\r\nben@example.org") {
    EmailSettings settings;
    settings.recipients = recipients;
    settings.senderEmail = "box@example.org";
    settings.server = server;
    settings.authenticate = false;
    ASSERT_TRUE(SaveEmailSettings(settings));
    StoreEmailOptions(options);
  }

  // A profile that copied one file, with a common log in the test's folder.
  std::unique_ptr<MailingProfile> RunProfile(const std::string& name) {
    // Each name gets its own left and right folders, while every profile of a test logs into the
    // same temp()/logs folder.
    auto profile = std::make_unique<MailingProfile>(&owner, name);
    const std::string left = temp() / (name + "-left");
    const std::string right = temp() / (name + "-right");
    test::BuildTree(left, {test::File("a.txt", "data of " + name)});
    std::filesystem::create_directories(right);
    profile->LeftPath = left;
    profile->RightPath = right;
    profile->LeftToRight = true;
    profile->logFolder = temp() / "logs";
    profile->logMode = 1;
    // With the fixed clock in place, LastRun is 2004-05-17 14:05:09.
    profile->LastRun = ProfileNow();
    EXPECT_EQ(test::RunCopyPhase(*profile, true).decision, DecisionOutcome::kDecided);
    // Set after the copy phase so the conditions that SendNotification checks hold for a completed
    // automatic run.
    profile->CopyPhaseStarted = true;
    profile->AutomaticRun = true;
    return profile;
  }

  std::shared_ptr<test::ScriptedQuestions> questions;
  test::RecordingOwner owner;
};

TEST_F(EmailReportTest, TextHoldsTheItemsInOrder) {
  EmailReportFacts facts;
  facts.profileName = "Daily";
  facts.lastRun = EncodeDate(2004, 5, 17) + EncodeTime(14, 5, 9);
  facts.lastResult = "3 copied";
  // This adds the line "Not all files could be copied to the media." right after the short
  // results.
  facts.canceledForLackOfSpace = true;
  facts.detailedResults = "Added On Right Side: 3 (1.5MB)\r\n";
  facts.lastErrorLine = "Last message: Access is denied.";
  facts.description = "Left: /a\r\nRight: /b";
  // The second argument true appends "Log File Attached." at the end.
  EXPECT_EQ(EmailReportText(facts, true),
            "Zezivov v1.26a Report\r\n\r\nProfile \"Daily\"\r\nwas started on 17/05/2004 14:05:09 "
            "and has just completed.\r\n\r\nShort Results: 3 copied\r\n"
            "Not all files could be copied to the media.\r\n\r\n"
            "\r\nDetailed Results\r\n----------------\r\nAdded On Right Side: 3 (1.5MB)\r\n\r\n"
            "Last message: Access is denied.\r\n\r\n\r\n"
            "\r\nProfile Description\r\n----------------\r\nLeft: /a\r\nRight: /b\r\n\r\n"
            "Log File Attached.");
  // At exactly midnight the time is left out; the optional items are left out when empty.
  facts.lastRun = EncodeDate(2004, 5, 17);
  facts.canceledForLackOfSpace = false;
  facts.lastErrorLine.clear();
  EXPECT_EQ(EmailReportText(facts, false),
            "Zezivov v1.26a Report\r\n\r\nProfile \"Daily\"\r\nwas started on 17/05/2004 "
            "and has just completed.\r\n\r\nShort Results: 3 copied\r\n"
            "\r\nDetailed Results\r\n----------------\r\nAdded On Right Side: 3 (1.5MB)\r\n\r\n"
            "\r\nProfile Description\r\n----------------\r\nLeft: /a\r\nRight: /b\r\n");
}

// Reading the rows: bit 1 enables reports, 2 covers automatic runs and 4 manual runs, and 16 is
// needed before a "Nothing to be done" run is reported. With options 0, nothing is sent.
TEST_F(EmailReportTest, OptionsDecideWhichRunsReport) {
  test::SmtpTestServer server(temp() / "smtp");
  const struct {
    int options;
    bool automatic;
    bool nothingDone;
    bool sent;
  } rows[] = {
      {1 | 2, true, false, true},          {1 | 2, false, false, false},
      {1 | 4, false, false, true},         {1 | 4, true, false, false},
      {2 | 4, true, false, false},         {1 | 2 | 4, false, false, true},
      {1 | 2, true, true, false},          {1 | 2 | 16, true, true, true},
      {1 | 4 | 16, false, true, true},     {0, true, false, false},
  };
  // The server keeps every message it has received, so the expected count is a running total.
  size_t expected = 0;
  for (const auto& row : rows) {
    Configure(server.address(), row.options);
    MailingProfile profile(&owner, "Daily");
    profile.CopyPhaseStarted = true;
    profile.AutomaticRun = row.automatic;
    profile.LastResult = row.nothingDone ? "Nothing to be done" : "1 copied";
    profile.SendNotification();
    if (row.sent) ++expected;
    EXPECT_EQ(server.Messages().size(), expected)
        << "options " << row.options << (row.automatic ? " automatic" : " manual")
        << (row.nothingDone ? " nothing done" : "");
    // Whenever the options ask for a report, the attempt is made once, sent or not.
    const bool wanted =
        (row.options & 1) != 0 && (row.options & (row.automatic ? 2 : 4)) != 0;
    EXPECT_EQ(profile.EmailHandled, wanted);
    EXPECT_TRUE(profile.emailProblems.empty());
  }
  // No copy phase, or a report already sent by the result window: nothing more.
  Configure(server.address(), 1 | 2);
  // Without CopyPhaseStarted no report is attempted. With EmailHandled already true the report
  // counts as done; neither adds a message.
  MailingProfile notStarted(&owner, "Daily");
  notStarted.AutomaticRun = true;
  notStarted.SendNotification();
  MailingProfile handled(&owner, "Daily");
  handled.AutomaticRun = handled.CopyPhaseStarted = handled.EmailHandled = true;
  handled.SendNotification();
  EXPECT_EQ(server.Messages().size(), expected);
}

TEST_F(EmailReportTest, ServerReceivesTheReportWithThisRunsPartOfACommonLog) {
  test::SmtpTestServer server(temp() / "smtp");
  Configure(server.address(), 1 | 2 | 8);
  auto window = std::make_unique<test::QuietProgressWindow>();
  // Captions are taken before the window moves into the dialog and are later read through ->, so
  // they still show what the dialog set.
  const test::QuietProgressWindow::Texts captions = window->captions;
  InstallProgressDialog(std::make_unique<ProgressDialog>(std::move(window)));
  auto first = RunProfile("First");
  // Two runs write into the same shared log; only the second one sends a report.
  auto second = RunProfile("Second");
  second->SendNotification();

  const auto mails = server.Messages();
  ASSERT_EQ(mails.size(), 1u);
  const test::ReceivedMail& mail = mails[0];
  EXPECT_EQ(mail.mailFrom, "box@example.org");
  // The envelope gets one recipient per line, while the To header joins them with ", ".
  EXPECT_EQ(mail.recipients, (std::vector<std::string>{"anna@example.org", "ben@example.org"}));
  EXPECT_EQ(mail.from, "Zezivov <box@example.org>");
  EXPECT_EQ(mail.to, "anna@example.org, ben@example.org");
  EXPECT_EQ(mail.subject, "Second: " + second->LastResult);
  EXPECT_TRUE(Contains(mail.body, "Zezivov v1.26a Report\r\n\r\nProfile \"Second\"\r\nwas started on "
                                  "17/05/2004 14:05:09 and has just completed.\r\n\r\nShort "
                                  "Results: " + second->LastResult + "\r\n"));
  EXPECT_TRUE(Contains(mail.body, "\r\nDetailed Results\r\n----------------\r\nAdded On Right "
                                  "Side: 1 ("));
  EXPECT_TRUE(Contains(mail.body, "\r\nProfile Description\r\n----------------\r\n"));
  EXPECT_TRUE(mail.body.ends_with("\r\nLog File Attached.")) << mail.body;
  EXPECT_EQ(mail.attachmentName, "vede.log");
  const std::string log = ReadFile(temp() / "logs/vede.log");
  ASSERT_TRUE(Contains(log, "Log for profile First"));
  // The attachment starts at Second's own log header and contains nothing of First, and the shared
  // log ends with it. So only this run's part of the log is sent.
  EXPECT_TRUE(mail.attachment.starts_with("Zezivov v1.26a, build 100\r\nLog for profile Second"));
  EXPECT_FALSE(Contains(mail.attachment, "First"));
  EXPECT_TRUE(log.ends_with(mail.attachment));
  EXPECT_TRUE(second->EmailHandled);
  EXPECT_NE(std::find(captions->begin(), captions->end(), kSendingEmailCaption), captions->end());
}

TEST_F(EmailReportTest, ProgressRunsFromTenToOneHundred) {
  test::SmtpTestServer server(temp() / "smtp");
  Configure(server.address(), 1 | 2 | 8);
  auto profile = RunProfile("Daily");
  RecordingBar bar;
  profile->SendReport(bar);
  // Needs at least the two opening steps and the two closing ones.
  ASSERT_GE(bar.positions.size(), 4u);
  EXPECT_EQ(bar.positions[0], 10);
  EXPECT_EQ(bar.positions[1], 20);
  EXPECT_EQ(bar.positions[bar.positions.size() - 2], 95);
  EXPECT_EQ(bar.positions.back(), 100);
  // Every step between 20 and 95 stays at or below 90.
  for (size_t i = 2; i + 2 < bar.positions.size(); ++i) EXPECT_LE(bar.positions[i], 90);
  EXPECT_EQ(server.Messages().size(), 1u);
}

// A server that stalls before or after its greeting and a closed port: the run keeps its
// result, the bar reaches 100, and the reason is in the log and told.
TEST_F(EmailReportTest, FailuresAreToldAndChangeNothingElse) {
  // One server stalls before its greeting, the other after it; with a closed port, there are three
  // ways to fail.
  test::StallingServer silent(false);
  test::StallingServer greetsOnly(true);
  for (const std::string& address :
       {silent.address(), greetsOnly.address(), test::ClosedPortAddress()}) {
    Configure(address, 1 | 2);
    // The port goes into the profile name so that each address runs its own profile.
    auto profile = RunProfile("Daily " + address.substr(address.find(':') + 1));
    // Short limits keep each stalled attempt brief.
    profile->EmailLimits = {300ms, 300ms, 20s};
    const std::string result = profile->LastResult;
    const RunOutcome outcome = profile->CopyOutcome;
    int pumps = 0;
    // A nonzero count later shows that messages kept being pumped while the send waited.
    platform::SetMessagePumpHook([&] { ++pumps; });
    RecordingBar bar;
    profile->SendReport(bar);
    EXPECT_EQ(bar.positions.back(), 100);
    EXPECT_TRUE(profile->EmailHandled);
    EXPECT_EQ(profile->LastResult, result);
    EXPECT_EQ(profile->CopyOutcome, outcome);
    ASSERT_EQ(profile->emailProblems.size(), 1u) << address;
    const std::string& line = profile->emailProblems[0];
    EXPECT_TRUE(line.starts_with("email report not sent: ")) << line;
    // The problem line is also the last line written to the shared log.
    EXPECT_TRUE(ReadFile(temp() / "logs/vede.log").ends_with(line + "\r\n"));
    EXPECT_GT(pumps, 0);
    platform::SetMessagePumpHook(nullptr);
  }
}

TEST_F(EmailReportTest, RecipientLinesThatAreNoAddressAreLeftOutAndTold) {
  test::SmtpTestServer server(temp() / "smtp");
  Configure(server.address(), 1 | 2, "  \r\nanna@example.org\r\nben@example.org\r\nBcc: x@y.org\r\n");
  auto profile = RunProfile("Daily");
  profile->SendNotification();
  ASSERT_EQ(server.Messages().size(), 1u);
  EXPECT_EQ(server.Messages()[0].recipients.size(), 2u);
  EXPECT_EQ(profile->emailProblems,
            std::vector<std::string>{
                "email report: recipient left out. This is not an email address: Bcc: x@y.org"});

  // Blank lines alone give no recipient: nothing is sent, the problem is reported, and the report
  // still counts as handled.
  Configure(server.address(), 1 | 2, " \r\n\r\n  ");
  auto blank = RunProfile("Blank");
  blank->SendNotification();
  EXPECT_EQ(server.Messages().size(), 1u);
  EXPECT_EQ(blank->emailProblems, std::vector<std::string>{"email report not sent: no recipients"});
  EXPECT_TRUE(blank->EmailHandled);
}

TEST_F(EmailReportTest, SettingsSaveIntoAFreshStoreWithThePasswordScrambled) {
  // The settings store does not exist yet, so the loaded values at 665 to 667 are the defaults.
  ASSERT_FALSE(platform::RegistryKeyExists(kDefaultSettingsKeyPath));
  EmailSettings loaded = LoadEmailSettings();
  EXPECT_TRUE(loaded.authenticate);
  EXPECT_FALSE(loaded.allowPlainLogin);
  EXPECT_EQ(loaded.senderName, "Zezivov");
  EmailSettings settings;
  settings.recipients = "anna@example.org";
  settings.server = "mail.example.org:587";
  settings.user = "sync";
  settings.password = "pa55word";
  settings.authenticate = false;
  ASSERT_TRUE(SaveEmailSettings(settings));
  loaded = LoadEmailSettings();
  EXPECT_EQ(loaded.server, "mail.example.org:587");
  // The password survives the round trip, yet it never appears in plain text in the store's file.
  EXPECT_EQ(loaded.password, "pa55word");
  EXPECT_FALSE(loaded.authenticate);
  const std::string file = ReadFile(platform::RegistryFilePath());
  EXPECT_FALSE(Contains(file, "pa55word"));
  struct stat st {};
  ASSERT_EQ(::stat(platform::RegistryFilePath().c_str(), &st), 0);
  // Only the owner may read or write the store's file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace zezivov
