/*
 * Starts, stops and inspects the mail servers the email tests talk to, all on 127.0.0.1.
 * SmtpTestServer spawns a Python script with the folder and options as arguments, learns its port
 * from the first line the script prints, and later rebuilds each received message from files the
 * script leaves in per-message subfolders. StallingServer binds a free port and runs a thread that
 * accepts connections, optionally greets, and keeps them open until destruction. ClosedPortAddress
 * binds the same way and then closes the socket, and MakeTestCertificate runs openssl for a
 * self-signed pair.
 */
#include "support/MailServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

// Passed to posix_spawn so the server runs with the test's own environment.
extern char** environ;

namespace zezivov::test {

namespace {

namespace fs = std::filesystem;

// Gives a file's whole content, or empty text when the file cannot be opened, so a field the
// script did not record reads as "".
std::string ReadOr(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binding to port 0 lets the kernel choose a free port, which getsockname then reports back
// through port; a failed socket or bind throws.
int BoundSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot bind a test socket");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

SmtpTestServer::SmtpTestServer(const std::string& folder, const SmtpServerOptions& options)
    : folder_(folder) {
  fs::create_directories(folder_);
  std::vector<std::string> args = {"/usr/bin/python3", "-W", "ignore",
                                   std::string(ZEZIVOV_TEST_SUPPORT_DIR) + "/smtp_server.py",
                                   folder_};
  if (!options.certificate.empty()) {
    args.insert(args.end(), {"--tls", options.certificate, options.key});
  }
  if (!options.user.empty()) args.insert(args.end(), {"--login", options.user, options.password});
  if (options.authWithoutTls) args.push_back("--auth-without-tls");
  for (const std::string& refused : options.refusedRecipients) {
    args.insert(args.end(), {"--refuse", refused});
  }
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end; dup2 clears close-on-exec on
  // descriptor 1 only, so the script inherits that alone.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) throw std::runtime_error("cannot start the SMTP test server");
  std::string line;
  char ch = 0;
  while (::read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
  ::close(out[0]);
  if (std::sscanf(line.c_str(), "PORT %d", &port_) != 1) {
    throw std::runtime_error("the SMTP test server did not start: " + line);
  }
}

SmtpTestServer::~SmtpTestServer() {
  // SIGTERM, then waitpid so the finished child is reaped.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::string SmtpTestServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<ReceivedMail> SmtpTestServer::Messages() const {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    // Names containing ".tmp" are left out.
    if (name.rfind("message-", 0) == 0 && name.find(".tmp") == std::string::npos) {
      folders.push_back(entry.path());
    }
  }
  // Sorts on the number after the eight-character "message-" prefix, so message-10 comes after
  // message-9 rather than after message-1.
  std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
    return std::stoi(a.filename().string().substr(8)) < std::stoi(b.filename().string().substr(8));
  });
  std::vector<ReceivedMail> mails;
  for (const fs::path& folder : folders) {
    ReceivedMail mail;
    mail.mailFrom = ReadOr(folder / "mail_from");
    std::istringstream recipients(ReadOr(folder / "rcpt_tos"));
    for (std::string line; std::getline(recipients, line);) mail.recipients.push_back(line);
    mail.data = ReadOr(folder / "data");
    mail.helo = ReadOr(folder / "helo");
    // True only when the file holds exactly "1".
    mail.tls = ReadOr(folder / "tls") == "1";
    mail.mechanism = ReadOr(folder / "mechanism");
    mail.login = ReadOr(folder / "login");
    std::istringstream names(ReadOr(folder / "header_names"));
    for (std::string line; std::getline(names, line);) mail.headerNames.push_back(line);
    mail.subject = ReadOr(folder / "subject");
    mail.from = ReadOr(folder / "from");
    mail.to = ReadOr(folder / "to");
    mail.body = ReadOr(folder / "body");
    mail.attachment = ReadOr(folder / "attachment");
    mail.attachmentName = ReadOr(folder / "attachment_name");
    mails.push_back(std::move(mail));
  }
  return mails;
}

TestCertificate MakeTestCertificate(const std::string& folder) {
  fs::create_directories(folder);
  TestCertificate made{folder + "/cert.pem", folder + "/key.pem"};
  const ProcessResult result = RunProcess(
      "/usr/bin/openssl",
      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", made.key, "-out",
       made.certificate, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
       "subjectAltName=IP:127.0.0.1,DNS:localhost"});
  if (result.exitCode != 0) throw std::runtime_error("openssl failed: " + result.err);
  return made;
}

StallingServer::StallingServer(bool greet) : greet_(greet) {
  listener_ = BoundSocket(port_);
  ::listen(listener_, 8);
  thread_ = std::thread([this] { Serve(); });
}

StallingServer::~StallingServer() {
  // Serve checks stop_ after each poll, which waits at most 50 ms, so join returns within about
  // that time.
  stop_ = true;
  thread_.join();
  ::close(listener_);
}

std::string StallingServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

void StallingServer::Serve() {
  std::vector<int> connections;
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    if (greet_) {
      static constexpr char kGreeting[] = "220 127.0.0.1 ESMTP ready\r\n";
      (void)!::write(connection, kGreeting, sizeof kGreeting - 1);
    }
    // Connections are kept open until the loop ends, so a client sees a live but silent peer.
    connections.push_back(connection);
  }
  for (int connection : connections) ::close(connection);
}

std::string ClosedPortAddress() {
  int port = 0;
  const int fd = BoundSocket(port);
  ::close(fd);
  return "127.0.0.1:" + std::to_string(port);
}

}  // namespace zezivov::test
