#pragma once
// Mail servers for the email tests, all on 127.0.0.1: a real SMTP server (aiosmtpd, run by
// /usr/bin/python3) that records each message, listeners that accept and then stall, and a
// certificate made with openssl for the encrypted ones.
#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace zezivov::test {

struct ReceivedMail {
  std::string mailFrom;
  std::vector<std::string> recipients;
  std::string data;  // as received, headers and body
  std::string helo;
  bool tls = false;
  std::string mechanism;
  std::string login;
  // As a mail program shows it.
  std::vector<std::string> headerNames;
  std::string subject;
  std::string from;
  std::string to;
  std::string body;
  std::string attachment;
  std::string attachmentName;
};

struct SmtpServerOptions {
  std::string certificate;  // with key: STARTTLS offered
  std::string key;
  std::string user;  // with password: AUTH LOGIN accepted for this account
  std::string password;
  bool authWithoutTls = false;  // AUTH offered on an unencrypted session too
  std::vector<std::string> refusedRecipients;
};

class SmtpTestServer {
 public:
  SmtpTestServer(const std::string& folder, const SmtpServerOptions& options = {});
  ~SmtpTestServer();
  SmtpTestServer(const SmtpTestServer&) = delete;
  SmtpTestServer& operator=(const SmtpTestServer&) = delete;

  int port() const { return port_; }
  // "127.0.0.1:port"
  std::string address() const;
  // The messages taken so far, in order.
  std::vector<ReceivedMail> Messages() const;

 private:
  std::string folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A self-signed certificate for 127.0.0.1 and localhost, made in folder; it is its own
// authority (point ZEZIVOV_CA_FILE at certificate).
struct TestCertificate {
  std::string certificate;
  std::string key;
};
TestCertificate MakeTestCertificate(const std::string& folder);

// A listener that accepts connections and then sends nothing (greet: only the SMTP greeting).
class StallingServer {
 public:
  explicit StallingServer(bool greet);
  ~StallingServer();
  StallingServer(const StallingServer&) = delete;
  StallingServer& operator=(const StallingServer&) = delete;
  std::string address() const;

 private:
  void Serve();
  int listener_ = -1;
  int port_ = 0;
  bool greet_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// "127.0.0.1:port" of a port where nothing listens.
std::string ClosedPortAddress();

}  // namespace zezivov::test
