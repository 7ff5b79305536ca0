/*
 * Sends one mail through libcurl's SMTP support. SendMail checks the server address and sender,
 * then sets up an easy handle with URL, envelope, TLS policy, credentials, time limits, header
 * list and a MIME body, and hands it to RunTransfer. RunTransfer drives it through a multi handle
 * in short polls, calling PumpMessages between them. The debug and transfer-info callbacks share a
 * TransferWatch with that loop, recording when the server first answered and when traffic last
 * passed, so the loop enforces the connect, silence and total limits itself. Any failure text is
 * returned with the password masked.
 */
#include "platform/MailSender.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>

#include "base/MailText.h"
#include "platform/Machine.h"
#include "platform/MessagePump.h"

namespace zezivov::platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Port used when the address names none; only 465 selects the smtps scheme.
constexpr int kSmtpPort = 25;
constexpr int kSmtpsPort = 465;
// Bounds how long each poll waits before PumpMessages runs again.
constexpr long kStepMilliseconds = 50;
constexpr const char* kCaFileVariable = "ZEZIVOV_CA_FILE";

struct Endpoint {
  std::string host;
  int port = kSmtpPort;
};

bool IsHostCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '-' || ch == '.' || ch == '_';
}

// At most five digits, so the sum cannot overflow; "0" and values above 65535 such as "99999" are
// rejected.
bool ParsePort(const std::string& text, int& port) {
  if (text.empty() || text.size() > 5) return false;
  port = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    port = port * 10 + (ch - '0');
  }
  return port > 0 && port < 65536;
}

// "host", "host:port", "[v6]" or "[v6]:port".
bool ParseEndpoint(const std::string& text, Endpoint& endpoint) {
  // A bracketed host keeps its brackets so it can go into the URL as it is; close < 2 rejects
  // "[]", and only hex digits, ':' and '.' may stand inside.
  std::string rest = text;
  if (!rest.empty() && rest.front() == '[') {
    const size_t close = rest.find(']');
    if (close == std::string::npos || close < 2) return false;
    endpoint.host = rest.substr(0, close + 1);
    for (char ch : endpoint.host.substr(1, close - 1)) {
      if (!std::isxdigit(static_cast<unsigned char>(ch)) && ch != ':' && ch != '.') return false;
    }
    rest = rest.substr(close + 1);
    if (rest.empty()) return true;
    // After the bracket only ":port" may follow: "[::1]:587" gives port 587, "[::1]x" fails.
    return rest.front() == ':' && ParsePort(rest.substr(1), endpoint.port);
  }
  // Without a colon, substr(0, npos) takes the whole text and the port stays 25; "host:" leaves
  // empty port text, which ParsePort rejects.
  const size_t colon = rest.find(':');
  endpoint.host = rest.substr(0, colon);
  if (endpoint.host.empty()) return false;
  for (char ch : endpoint.host) {
    if (!IsHostCharacter(ch)) return false;
  }
  return colon == std::string::npos || ParsePort(rest.substr(colon + 1), endpoint.port);
}

void InitCurlOnce() {
  static std::once_flag once;
  // call_once, so concurrent first senders initialise libcurl exactly once per process.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Keeps only host characters of the computer name; it becomes the URL path, which libcurl sends as
// the EHLO/HELO name.
std::string GreetingName() {
  std::string name;
  for (char ch : ComputerName()) {
    if (IsHostCharacter(ch)) name += ch;
  }
  return name.empty() ? "localhost" : name;
}

std::string MessageId() {
  std::random_device random;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string id = "<";
  // 24 random hex digits, then the current time in seconds and the greeting name, together making
  // the id unique enough per message.
  for (int i = 0; i < 24; ++i) id += "0123456789abcdef"[digit(random)];
  return id + "." + std::to_string(std::time(nullptr)) + "@" + GreetingName() + ">";
}

// Owns the list and frees it at scope end; it must outlive the transfer, since libcurl keeps the
// pointer given through setopt rather than copying the list.
struct CurlSlist {
  curl_slist* list = nullptr;
  ~CurlSlist() { curl_slist_free_all(list); }
  void Add(const std::string& text) { list = curl_slist_append(list, text.c_str()); }
};

// What the transfer reports while it runs.
struct TransferWatch {
  const MailProgress* progress = nullptr;
  SteadyClock::time_point lastActivity = SteadyClock::now();
  bool greeted = false;
  curl_off_t lastSent = -1;
};

// CURLINFO_TEXT is libcurl's own commentary, not traffic, so it does not reset the silence clock;
// the first incoming line is the server's greeting, which sets greeted and calls connected once.
int OnDebug(CURL*, curl_infotype type, char*, size_t, void* data) {
  auto* watch = static_cast<TransferWatch*>(data);
  if (type == CURLINFO_TEXT) return 0;
  watch->lastActivity = SteadyClock::now();
  if (type == CURLINFO_HEADER_IN && !watch->greeted) {
    watch->greeted = true;
    if (watch->progress->connected) watch->progress->connected();
  }
  return 0;
}

// Only a change in the uploaded byte count counts as activity; returning 0 lets the transfer go
// on.
int OnTransferInfo(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
  auto* watch = static_cast<TransferWatch*>(data);
  if (sent != watch->lastSent) {
    watch->lastSent = sent;
    watch->lastActivity = SteadyClock::now();
    if (watch->progress->bytesSent) watch->progress->bytesSent(sent);
  }
  return 0;
}

// Truncated to tenths, with the decimal shown only when non-zero: 5000 ms gives "5 s", 2550 ms
// gives "2.5 s".
std::string SecondsText(std::chrono::milliseconds span) {
  const auto tenths = span.count() / 100;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + " s";
}

// Which of the limits ended the transfer.
std::string TimeLimitText(const TransferWatch& watch, const MailLimits& limits,
                          SteadyClock::duration elapsed) {
  // The total limit is named first; before the greeting the connect limit is blamed, after it the
  // silence limit.
  if (elapsed > limits.total) return "sending took longer than " + SecondsText(limits.total);
  if (!watch.greeted) return "the server did not answer within " + SecondsText(limits.connect);
  return "the server stopped answering for " + SecondsText(limits.silence);
}

std::string CurlFailureText(CURLcode code, const char* errorBuffer) {
  // libcurl's detailed error buffer is preferred; the generic text for the code is used when it is
  // empty.
  const std::string detail = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
  switch (code) {
    case CURLE_USE_SSL_FAILED:
      return "the server offers no encryption (STARTTLS), so the password would travel "
             "readable (EmailSMTPAllowPlain=J allows that)";
    case CURLE_LOGIN_DENIED:
      return "the server refused the user name or password";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "the server's certificate is not trusted: " + detail;
    default:
      return detail;
  }
}

// The header lines of the message's top level.
void AddHeaders(const MailMessage& message, CurlSlist& headers) {
  const std::string from = MailboxText(message.fromName, message.fromAddress);
  std::string to;
  for (const std::string& recipient : message.recipients) {
    // Each recipient passes through HeaderLineText and they are joined with ", ".
    to += (to.empty() ? "" : ", ") + HeaderLineText(recipient);
  }
  headers.Add("Date: " + MailDateNow());
  headers.Add("From: " + from);
  headers.Add("Sender: " + from);
  headers.Add("To: " + to);
  headers.Add("Subject: " + EncodedHeaderText(message.subject));
  headers.Add("Message-ID: " + MessageId());
  headers.Add("X-Mailer: " + EncodedHeaderText(message.mailer));
}

curl_mime* BuildMime(CURL* easy, const MailMessage& message) {
  curl_mime* mime = curl_mime_init(easy);
  curl_mimepart* text = curl_mime_addpart(mime);
  curl_mime_data(text, message.text.data(), message.text.size());
  curl_mime_type(text, "text/plain; charset=UTF-8");
  curl_mime_encoder(text, "quoted-printable");
  if (message.attachment) {
    curl_mimepart* file = curl_mime_addpart(mime);
    curl_mime_data(file, message.attachment->content.data(), message.attachment->content.size());
    curl_mime_type(file, "text/plain");
    curl_mime_filename(file, HeaderLineText(message.attachment->fileName).c_str());
    curl_mime_encoder(file, "base64");
  }
  return mime;
}

// Runs the transfer to its end in steps, letting the messages run between them. "" on success.
std::string RunTransfer(CURL* easy, TransferWatch& watch, const MailLimits& limits,
                        const char* errorBuffer) {
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(),
                                                              curl_multi_cleanup);
  // Each round performs, stops once nothing runs, waits up to 50 ms, pumps messages, then checks
  // the limits: the connect limit applies only before the greeting, the silence limit only after
  // it, the total always.
  curl_multi_add_handle(multi.get(), easy);
  const SteadyClock::time_point start = SteadyClock::now();
  std::string failure;
  int running = 1;
  while (failure.empty()) {
    curl_multi_perform(multi.get(), &running);
    if (running == 0) break;
    curl_multi_poll(multi.get(), nullptr, 0, kStepMilliseconds, nullptr);
    PumpMessages();
    const SteadyClock::time_point now = SteadyClock::now();
    if ((!watch.greeted && now - start > limits.connect) ||
        (watch.greeted && now - watch.lastActivity > limits.silence) ||
        now - start > limits.total) {
      failure = TimeLimitText(watch, limits, now - start);
    }
  }
  // Results are read only when the transfer ended by itself; the last DONE message's result wins,
  // and a libcurl timeout is described by the same limits libcurl was given.
  if (failure.empty()) {
    int left = 0;
    CURLcode code = CURLE_OK;
    while (CURLMsg* done = curl_multi_info_read(multi.get(), &left)) {
      if (done->msg == CURLMSG_DONE) code = done->data.result;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
      failure = TimeLimitText(watch, limits, SteadyClock::now() - start);
    } else if (code != CURLE_OK) {
      failure = CurlFailureText(code, errorBuffer);
    }
  }
  // The easy handle is detached before the multi handle is cleaned up, since SendMail owns and
  // frees it.
  curl_multi_remove_handle(multi.get(), easy);
  return failure;
}

std::string WithoutSecret(std::string text, const std::string& secret) {
  // Secrets shorter than four characters are left unmasked.
  if (secret.size() < 4) return text;
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
    text.replace(at, secret.size(), "(password)");
  }
  return text;
}

}  // namespace

// Local time with its offset from UTC: tm_gmtoff in seconds becomes minutes, so -19800 s is -330
// min and gives "-0530".
std::string MailDateNow() {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const long offset = local.tm_gmtoff / 60;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %d %s %d %02d:%02d:%02d %c%02ld%02ld",
                kDays[local.tm_wday], local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                std::labs(offset) / 60, std::labs(offset) % 60);
  return text;
}

std::string SendMail(const MailServer& server, const MailMessage& message,
                     const MailLimits& limits, const MailProgress& progress) {
  Endpoint endpoint;
  // Checks that need no network come first and fail with plain text.
  if (!ParseEndpoint(server.address, endpoint)) {
    return "the SMTP server \"" + HeaderLineText(server.address) +
           "\" is not a host name or host:port";
  }
  if (!IsMailAddress(message.fromAddress)) {
    return "the sender's address \"" + HeaderLineText(message.fromAddress) +
           "\" is not an email address";
  }
  InitCurlOnce();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
  if (!easy) return "the mail library could not start";
  CURL* curl = easy.get();
  char errorBuffer[CURL_ERROR_SIZE] = "";
  // Any port other than 465 uses smtp, with STARTTLS as CURLOPT_USE_SSL decides below.
  const char* scheme = endpoint.port == kSmtpsPort ? "smtps://" : "smtp://";
  std::unique_ptr<char, decltype(&curl_free)> greeting(
      curl_easy_escape(curl, GreetingName().c_str(), 0), curl_free);
  const std::string url =
      scheme + endpoint.host + ":" + std::to_string(endpoint.port) + "/" + greeting.get();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  // Keeps libcurl's timeouts from using signals.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  const std::string from = "<" + message.fromAddress + ">";
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  CurlSlist recipients;
  for (const std::string& recipient : message.recipients) recipients.Add("<" + recipient + ">");
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.list);
  // A refused recipient does not cost the others their report.
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
  const bool login = server.authenticate && !server.user.empty();
  // Encrypted whenever the server offers it; a password never travels readable unless allowed.
  curl_easy_setopt(curl, CURLOPT_USE_SSL,
                   login && !server.allowPlainLogin ? CURLUSESSL_ALL : CURLUSESSL_TRY);
  // CURLUSESSL_ALL makes a server without STARTTLS fail with CURLE_USE_SSL_FAILED, the case
  // CurlFailureText explains; only the LOGIN mechanism is offered.
  if (login) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, server.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.c_str());
    curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  }
  // An empty variable is ignored, leaving the system's authorities.
  if (const char* caFile = std::getenv(kCaFileVariable); caFile != nullptr && *caFile != '\0') {
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile);
  }
  // libcurl gets the same limits as a backstop; silence is rounded up to whole seconds with a
  // minimum of 1: 30000 ms gives 30, 1500 gives 2, 0 gives 1.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
  const long silenceSeconds = static_cast<long>((limits.silence.count() + 999) / 1000);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, silenceSeconds < 1 ? 1L : silenceSeconds);
  CurlSlist headers;
  AddHeaders(message, headers);
  // With CURLOPT_MIMEPOST this list supplies the mail's top-level header lines.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(BuildMime(curl, message),
                                                             curl_mime_free);
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
  // The watch, headers, recipients, mime, url and from strings all live in this scope until
  // RunTransfer returns, since libcurl and the callbacks hold their addresses.
  TransferWatch watch;
  watch.progress = &progress;
  // The debug hook only notes that traffic passed; nothing of it is kept.
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, OnDebug);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &watch);
  // Progress must be switched on, or the transfer-info callback is never called.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnTransferInfo);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
  // Every failure text, including libcurl's own, passes through the password mask.
  return WithoutSecret(RunTransfer(curl, watch, limits, errorBuffer), server.password);
}

}  // namespace zezivov::platform
