#pragma once
// Sending one mail over SMTP (libcurl): plain SMTP with STARTTLS where the server offers it,
// SMTPS on port 465, LOGIN authentication, one text part and at most one attachment. The
// transfer runs in steps of 50 ms with PumpMessages() between them and is bounded in time, so
// a server that stalls never freezes the program.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zezivov::platform {

struct MailServer {
  std::string address;  // "host" (port 25) or "host:port"; port 465 means SMTPS
  std::string user;
  std::string password;
  bool authenticate = false;
  // Authentication may go without encryption when the server offers none.
  bool allowPlainLogin = false;
};

struct MailLimits {
  std::chrono::milliseconds connect{5000};   // until the server's greeting
  std::chrono::milliseconds silence{30000};  // without any traffic afterwards
  std::chrono::milliseconds total{600000};
};

struct MailAttachment {
  std::string fileName;
  std::string content;
};

struct MailMessage {
  std::string fromName;
  std::string fromAddress;
  std::vector<std::string> recipients;  // plain addresses
  std::string subject;                  // UTF-8; encoded as needed
  std::string text;                     // UTF-8, lines ended by CR LF
  std::string mailer;                   // the X-Mailer header
  std::optional<MailAttachment> attachment;
};

struct MailProgress {
  std::function<void()> connected;              // the server greeted
  std::function<void(std::int64_t)> bytesSent;  // of the message, so far
};

// Sends message; "" when the server took it, else why not (never the password). The greeting
// name is the computer's name. Certificates are checked against the system's authorities, or
// those of the file named by ZEZIVOV_CA_FILE.
std::string SendMail(const MailServer& server, const MailMessage& message,
                     const MailLimits& limits = {}, const MailProgress& progress = {});

// The Date header's value for now: "Sun, 13 Dec 2026 02:17:13 +0100".
std::string MailDateNow();

}  // namespace zezivov::platform
