// zezivov-cli email: printing and setting the report's settings, the password only from standard
// input; and reports of unattended runs sent to a real SMTP server, with the password nowhere in
// the output or the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/MailServers.h"
#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

using test::ReadFile;
using test::RunProcess;

// The test searches output, stderr, log and registry file for kPassword to show it never appears
// in them.
constexpr const char* kPassword = "Tr0ub4dor&3";

class EmailCommandTest : public test::IsolatedTest {
 protected:
  // input is fed to the process as standard input, for --password-stdin; env carries variables
  // such as ZEZIVOV_CA_FILE.
  test::ProcessResult Cli(std::vector<std::string> args, const std::string& input = "",
                          const std::vector<std::string>& env = {}) {
    return RunProcess(test::BuiltProgram("zezivov-cli"), args, input, env);
  }
  // Registry reads the registry file under configHome(), the store used when no --ini is given.
  std::string Registry() const { return ReadFile(configHome() + "/zezivov/registry.ini"); }
};

TEST_F(EmailCommandTest, PrintsSetsAndReadsThePasswordFromStandardInput) {
  auto shown = Cli({"email"});
  EXPECT_EQ(shown.exitCode, 0);
  // Defaults: sender name Zezivov, auth J, plain N. The password is shown only as (none) or (set),
  // never as its value.
  EXPECT_EQ(shown.out,
            "EmailRecipients=\nEmailSenderName=Zezivov\nEmailSenderEmail=\nEmailSMTPServer=\n"
            "EmailSMTPUser=\nEmailSMTPPassword=(none)\nEmailSMTPAuth=J\nEmailSMTPAllowPlain=N\n");

  // The password arrives only on standard input, ended by a newline. The recipients "a, b" print
  // back without the space, and auth "true" prints as J.
  auto set = Cli({"email", "EmailRecipients=anna@example.org, ben@example.org",
                  "EmailSenderEmail=box@example.org", "EmailSMTPServer=mail.example.org:587",
                  "EmailSMTPUser=sync", "EmailSMTPAuth=true", "--password-stdin"},
                 std::string(kPassword) + "\n");
  EXPECT_EQ(set.exitCode, 0) << set.err;
  shown = Cli({"email"});
  EXPECT_EQ(shown.out,
            "EmailRecipients=anna@example.org,ben@example.org\nEmailSenderName=Zezivov\n"
            "EmailSenderEmail=box@example.org\nEmailSMTPServer=mail.example.org:587\n"
            "EmailSMTPUser=sync\nEmailSMTPPassword=(set)\nEmailSMTPAuth=J\n"
            "EmailSMTPAllowPlain=N\n");
  // The registry file gains the recipients but not the password as plain text.
  EXPECT_EQ(Registry().find(kPassword), std::string::npos);
  EXPECT_NE(Registry().find("EmailRecipients="), std::string::npos);
}

TEST_F(EmailCommandTest, RefusesWhatItCannotStore) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"email", std::string("EmailSMTPPassword=") + kPassword}, "never given on the command line"},
      {{"email", "EmailRecipients=anna@example.org,Bcc: x@y.org"},
       "This is not an email address: Bcc: x@y.org"},
      {{"email", "EmailSenderEmail=box"}, "This is not an email address: box"},
      {{"email", "EmailSMTPAuth=maybe"}, "is not J/N"},
      {{"email", "EmailColour=blue"}, "unknown key"},
  };
  // Each refused input exits with 2 and names its problem on stderr; none echoes the password, not
  // even when it was given on the command line. The last check shows no recipient was stored by
  // any case.
  for (const auto& c : cases) {
    const auto result = Cli(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(kPassword), std::string::npos);
  }
  EXPECT_NE(Cli({"email"}).out.find("EmailRecipients=\n"), std::string::npos);
}

class EmailRunTest : public EmailCommandTest {
 protected:
  // Daily copies left/a.txt into an empty right folder with logging to logs and EmailOptions=11,
  // so a run has something to report.
  void SetUp() override {
    EmailCommandTest::SetUp();
    test::WriteFile(temp() / "left/a.txt", "a");
    std::filesystem::create_directories(temp() / "right");
    ASSERT_EQ(Cli({"new", "Daily", temp() / "left", temp() / "right"}).exitCode, 0);
    ASSERT_EQ(Cli({"option", "Logging=1", "LogFolder=" + (temp() / "logs"), "EmailOptions=11"})
                  .exitCode,
              0);
  }
  // Configure stores one recipient, the sender, the user and the password (through stdin), with
  // the server given by each test.
  void Configure(const std::string& server) {
    const auto set = Cli({"email", "EmailRecipients=anna@example.org",
                          "EmailSenderEmail=box@example.org", "EmailSMTPServer=" + server,
                          "EmailSMTPUser=sync", "--password-stdin"},
                         std::string(kPassword) + "\n");
    ASSERT_EQ(set.exitCode, 0) << set.err;
  }
  // Log reads vede.log from the LogFolder set in SetUp.
  std::string Log() const { return ReadFile(temp() / "logs/vede.log"); }
};

// The run trusts the test certificate through ZEZIVOV_CA_FILE. Exactly one mail must arrive, over
// TLS, logged in as sync, with the profile and count as subject and the log attached.
TEST_F(EmailRunTest, UnattendedRunReportsOverStartTlsWithoutShowingThePassword) {
  const test::TestCertificate certificate = test::MakeTestCertificate(temp() / "tls");
  test::SmtpTestServer server(temp() / "smtp", {certificate.certificate, certificate.key, "sync",
                                                kPassword, false, {}});
  Configure(server.address());
  const auto run = Cli({"run", "Daily", "--unattended"}, "",
                       {"ZEZIVOV_CA_FILE=" + certificate.certificate});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto mails = server.Messages();
  ASSERT_EQ(mails.size(), 1u) << run.err;
  EXPECT_TRUE(mails[0].tls);
  EXPECT_EQ(mails[0].login, "sync");
  EXPECT_EQ(mails[0].subject, "Daily: 1 copied");
  EXPECT_EQ(mails[0].attachmentName, "vede.log");
  for (const std::string& text : {run.out, run.err, Log()}) {
    EXPECT_EQ(text.find(kPassword), std::string::npos);
  }
}

// Sending to a closed port fails, yet the run still exits 0 with its "1 copied" summary. The
// failure is told on stderr and as a CRLF-started line in the log, with no password in either.
TEST_F(EmailRunTest, UnsentReportIsToldOnStandardErrorAndInTheLog) {
  Configure(test::ClosedPortAddress());
  const auto run = Cli({"run", "Daily", "--unattended"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "1 copied\n");
  EXPECT_NE(run.err.find("zezivov-cli: run: email report not sent: "), std::string::npos)
      << run.err;
  EXPECT_NE(Log().find("\r\nemail report not sent: "), std::string::npos);
  EXPECT_EQ(run.err.find(kPassword), std::string::npos);
  EXPECT_EQ(Log().find(kPassword), std::string::npos);
}

}  // namespace
}  // namespace zezivov
