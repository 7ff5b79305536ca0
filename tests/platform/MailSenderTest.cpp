/*
 * Runs SendMail against a local SMTP test server and checks the envelope, headers, body and
 * attachment it receives, and that header text cannot add new header lines. Login needs STARTTLS
 * with a certificate the CA file vouches for, unless plain login is allowed. Stalled servers,
 * closed ports and malformed host or sender texts end with a reason. SendMail returns an empty
 * text on success and a reason otherwise.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "platform/Machine.h"
#include "platform/MailSender.h"
#include "platform/MessagePump.h"
#include "support/MailServers.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using namespace std::chrono_literals;

class MailSenderTest : public test::IsolatedTest {
 protected:
  // Some tests set the CA file variable and the pump hook; clearing them here keeps them from
  // reaching the next test.
  void TearDown() override {
    ::unsetenv("ZEZIVOV_CA_FILE");
    SetMessagePumpHook(nullptr);
  }

  // Two recipients and a CRLF body, so each test can check that both addresses and the line breaks
  // arrive as given.
  static MailMessage Message() {
    MailMessage message;
    message.fromName = "Backup Box";
    message.fromAddress = "box@example.org";
    message.recipients = {"anna@example.org", "ben@example.org"};
    message.subject = "Daily: 3 files copied";
    message.text = "First line\r\nSecond line\r\n";
    message.mailer = "Zezivov v1.26a";
    return message;
  }

  test::TestCertificate Certificate() { return test::MakeTestCertificate(temp() / "tls"); }

  static bool HasHeader(const test::ReceivedMail& mail, const std::string& name) {
    return std::find(mail.headerNames.begin(), mail.headerNames.end(), name) !=
           mail.headerNames.end();
  }
};

TEST_F(MailSenderTest, DeliversEnvelopeHeadersTextAndAttachment) {
  test::SmtpTestServer server(temp() / "smtp");
  MailMessage message = Message();
  message.attachment = MailAttachment{"vede.log", "log line 1\r\nlog line 2\r\n"};
  int connected = 0;
  std::int64_t sent = 0;
  // The first callback counts connections and the second keeps the last byte count it was given,
  // so the test expects one connection and a nonzero total.
  MailProgress progress{[&] { ++connected; }, [&](std::int64_t bytes) { sent = bytes; }};
  EXPECT_EQ(SendMail({server.address()}, message, {}, progress), "");

  const auto mails = server.Messages();
  ASSERT_EQ(mails.size(), 1u);
  const test::ReceivedMail& mail = mails[0];
  EXPECT_EQ(mail.mailFrom, "box@example.org");
  EXPECT_EQ(mail.recipients, (std::vector<std::string>{"anna@example.org", "ben@example.org"}));
  EXPECT_FALSE(mail.tls);
  EXPECT_EQ(mail.from, "Backup Box <box@example.org>");
  EXPECT_EQ(mail.to, "anna@example.org, ben@example.org");
  EXPECT_EQ(mail.subject, "Daily: 3 files copied");
  for (const char* name : {"Date", "Message-ID", "X-Mailer", "Sender"}) {
    EXPECT_TRUE(HasHeader(mail, name)) << name;
  }
  EXPECT_NE(mail.data.find("X-Mailer: Zezivov v1.26a\r\n"), std::string::npos);
  EXPECT_NE(mail.data.find("Content-Transfer-Encoding: quoted-printable"), std::string::npos);
  EXPECT_NE(mail.data.find("Content-Transfer-Encoding: base64"), std::string::npos);
  EXPECT_EQ(mail.body, "First line\r\nSecond line\r\n");
  EXPECT_EQ(mail.attachmentName, "vede.log");
  EXPECT_EQ(mail.attachment, "log line 1\r\nlog line 2\r\n");
  // The greeting names this computer.
  EXPECT_NE(mail.helo, "");
  // A loose check: the first three characters of the greeting must occur somewhere in the computer
  // name.
  EXPECT_NE(ComputerName().find(mail.helo.substr(0, 3)), std::string::npos);
  EXPECT_EQ(connected, 1);
  EXPECT_GT(sent, 0);
}

TEST_F(MailSenderTest, HeaderTextCannotAddHeadersAndNonAsciiIsEncoded) {
  test::SmtpTestServer server(temp() / "smtp");
  MailMessage message = Message();
  message.fromName = "Jörg\r\nBcc: evil@example.org";
  // Each CR and LF becomes a space in the received subject: one line break gives two spaces, the
  // blank line four, and no Bcc header appears.
  message.subject = "Größe: a\r\nBcc: evil@example.org\r\n\r\nbody";
  message.text = "Übersicht ä ö ü\r\n";
  EXPECT_EQ(SendMail({server.address()}, message), "");

  const auto mails = server.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_FALSE(HasHeader(mails[0], "Bcc"));
  EXPECT_EQ(mails[0].recipients.size(), 2u);
  EXPECT_EQ(mails[0].subject, "Größe: a  Bcc: evil@example.org    body");
  // The display name, now on one line, arrives in double quotes before the address.
  EXPECT_EQ(mails[0].from, "\"Jörg Bcc: evil@example.org\" <box@example.org>");
  EXPECT_NE(mails[0].data.find("Subject: =?UTF-8?B?"), std::string::npos);
  EXPECT_EQ(mails[0].body, "Übersicht ä ö ü\r\n");

  // A subject too long for one header line arrives whole, folded into encoded words.
  std::string longSubject = "Profil: ";
  // 150 copies of a two-byte UTF-8 letter make 300 bytes plus the prefix, far more than fits in
  // one header line.
  for (int i = 0; i < 150; ++i) longSubject += "ä";
  message.subject = longSubject;
  EXPECT_EQ(SendMail({server.address()}, message), "");
  ASSERT_EQ(server.Messages().size(), 2u);
  EXPECT_EQ(server.Messages()[1].subject, longSubject);
}

TEST_F(MailSenderTest, RefusedRecipientSparesTheOthers) {
  test::SmtpServerOptions options;
  options.refusedRecipients = {"anna@example.org"};
  test::SmtpTestServer server(temp() / "smtp", options);
  EXPECT_EQ(SendMail({server.address()}, Message()), "");
  const auto mails = server.Messages();
  ASSERT_EQ(mails.size(), 1u);
  // The refused recipient is dropped from the envelope while the send as a whole still succeeds.
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"ben@example.org"});
}

TEST_F(MailSenderTest, LoginGoesOverStartTlsWithAVerifiedCertificate) {
  const test::TestCertificate certificate = Certificate();
  test::SmtpTestServer server(temp() / "smtp", {certificate.certificate, certificate.key,
                                                "sync", "pa55word", false, {}});
  ::setenv("ZEZIVOV_CA_FILE", certificate.certificate.c_str(), 1);
  // Pointing ZEZIVOV_CA_FILE at the test certificate lets its verification succeed. The fifth
  // field, false here, forbids a login without encryption.
  EXPECT_EQ(SendMail({server.address(), "sync", "pa55word", true, false}, Message()), "");
  const auto mails = server.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_TRUE(mails[0].tls);
  EXPECT_EQ(mails[0].mechanism, "LOGIN");
  EXPECT_EQ(mails[0].login, "sync");
}

TEST_F(MailSenderTest, UntrustedCertificateSendsNothing) {
  const test::TestCertificate certificate = Certificate();
  test::SmtpTestServer server(temp() / "smtp", {certificate.certificate, certificate.key,
                                                "sync", "pa55word", false, {}});
  // Without ZEZIVOV_CA_FILE the test certificate cannot be verified, so no mail arrives and the
  // reason mentions the certificate.
  const std::string failure =
      SendMail({server.address(), "sync", "pa55word", true, false}, Message());
  EXPECT_NE(failure.find("certificate"), std::string::npos) << failure;
  EXPECT_TRUE(server.Messages().empty());
}

TEST_F(MailSenderTest, LoginWithoutEncryptionOnlyWhenAllowed) {
  test::SmtpTestServer server(temp() / "smtp", {"", "", "sync", "pa55word", true, {}});
  const std::string refused =
      SendMail({server.address(), "sync", "pa55word", true, false}, Message());
  // The refusal names the missing encryption and must not echo the password.
  EXPECT_NE(refused.find("no encryption"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("pa55word"), std::string::npos);
  EXPECT_TRUE(server.Messages().empty());

  // The same send with the fifth field true lets the login go over the plain connection.
  EXPECT_EQ(SendMail({server.address(), "sync", "pa55word", true, true}, Message()), "");
  const auto mails = server.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_FALSE(mails[0].tls);
  EXPECT_EQ(mails[0].mechanism, "LOGIN");
}

TEST_F(MailSenderTest, WrongPasswordIsToldWithoutThePassword) {
  const test::TestCertificate certificate = Certificate();
  test::SmtpTestServer server(temp() / "smtp", {certificate.certificate, certificate.key,
                                                "sync", "pa55word", false, {}});
  ::setenv("ZEZIVOV_CA_FILE", certificate.certificate.c_str(), 1);
  const std::string failure =
      SendMail({server.address(), "sync", "wrong-secret", true, false}, Message());
  EXPECT_NE(failure, "");
  EXPECT_EQ(failure.find("wrong-secret"), std::string::npos);
  EXPECT_TRUE(server.Messages().empty());
}

// A server that never answers, one that stops after its greeting, and a closed port: each ends
// in bounded time with a reason, and the messages keep running meanwhile.
TEST_F(MailSenderTest, StallsAndClosedPortsFailInBoundedTime) {
  test::StallingServer silent(false);
  test::StallingServer greetsOnly(true);
  // An empty reason always matches, since find of an empty text returns 0, so the closed port only
  // has to fail. Pumps are checked only for the two stalling servers.
  const struct {
    std::string address;
    const char* reason;
  } cases[] = {
      {silent.address(), "did not answer"},
      {greetsOnly.address(), "stopped answering"},
      {test::ClosedPortAddress(), ""},
  };
  for (const auto& c : cases) {
    int pumps = 0;
    SetMessagePumpHook([&] { ++pumps; });
    const MailLimits limits{1500ms, 300ms, 20s};
    const std::string failure = SendMail({c.address}, Message(), limits);
    EXPECT_NE(failure, "") << c.address;
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
    if (*c.reason != '\0') {
      EXPECT_GT(pumps, 0) << c.address;
    }
  }
}

TEST_F(MailSenderTest, RefusesBadServerAndSenderTexts) {
  // A space in the host name and a port above 65535 are both refused as host names, and an empty
  // sender address is refused too.
  EXPECT_NE(SendMail({"mail host:25"}, Message()).find("is not a host name"), std::string::npos);
  EXPECT_NE(SendMail({"host:99999"}, Message()).find("is not a host name"), std::string::npos);
  MailMessage message = Message();
  message.fromAddress = "";
  EXPECT_NE(SendMail({"127.0.0.1:25"}, message).find("not an email address"), std::string::npos);
}

}  // namespace
}  // namespace zezivov::platform
