/*
 * Runs benchmark programs as child processes and measures them. RunChild forks and re-executes
 * this same binary through /proc/self/exe with kLaunchOption, the log path ("-" for none), the
 * quiet flag and the command. That launcher, LaunchMain, forks the real program, reaps it with
 * wait4 and writes "exit wall cpu rss" to descriptor 3. Descriptor 3 is the pipe RunChild reads
 * and parses. CommandText and CaptureOutput are standalone helpers.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace zezivov::bench {
namespace {

// For example, 2 s and 500000 µs give 2.5.
double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

// In the child: points fd at path (opened with flags), or exits.
void Redirect(int fd, const std::string& path, int flags) {
  // O_CLOEXEC keeps the opened descriptor from reaching the program; the copy dup2 makes has no
  // close-on-exec flag, so only fd survives exec. Failure exits 127, which RunChild reports as a
  // start failure.
  const int opened = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (opened < 0 || ::dup2(opened, fd) < 0) ::_exit(127);
}

// The descriptor on which the launcher writes its one-line report.
constexpr int kResultFd = 3;

[[noreturn]] void Exec(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(errno));
  ::_exit(127);
}

[[noreturn]] void StartChild(const std::vector<std::string>& argv, const ChildOutput& output) {
  const int append = O_WRONLY | O_CREAT | O_APPEND;
  Redirect(0, "/dev/null", O_RDONLY);
  // With no log, both output streams are discarded. Otherwise stdout is appended to the log unless
  // quietStdout sends it to /dev/null.
  if (output.log.empty()) {
    Redirect(1, "/dev/null", O_WRONLY);
    Redirect(2, "/dev/null", O_WRONLY);
  } else {
    Redirect(1, output.quietStdout ? "/dev/null" : output.log, output.quietStdout ? O_WRONLY : append);
    Redirect(2, output.log, append);
  }
  Exec(argv);
}

// Words made only of letters, digits and these marks are written bare; an empty word needs quotes
// to survive.
bool ShellSafe(const std::string& word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && std::strchr("/._-=+,:%@", c) == nullptr) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Peak RSS is kept across exec, and a child forked from the suite starts with the suite's own
// pages: measured from here, every program would weigh at least what the suite holds. So each
// run goes through a launcher, this program started afresh, which forks the program while it is
// still small, times it, and reports back on a pipe.
ChildRun RunChild(const std::vector<std::string>& argv, const ChildOutput& output) {
  int result[2];
  if (::pipe2(result, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  std::fflush(nullptr);  // nothing buffered twice in the child's copy
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(errno));
  if (pid == 0) {
    // dup2 onto itself would keep close-on-exec: cleared either way.
    if (::dup2(result[1], kResultFd) < 0 || ::fcntl(kResultFd, F_SETFD, 0) < 0) ::_exit(127);
    std::vector<std::string> launch = {"/proc/self/exe", kLaunchOption,
                                       output.log.empty() ? "-" : output.log,
                                       output.quietStdout ? "1" : "0"};
    launch.insert(launch.end(), argv.begin(), argv.end());
    Exec(launch);
  }
  ::close(result[1]);
  std::string text;
  char buffer[256];
  // Reads until end of file, which comes once the launcher exits, because the measured program
  // does not inherit descriptor 3.
  for (ssize_t got; (got = ::read(result[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(result[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ChildRun run;
  // Exit code 127 counts as "cannot start", even when the program itself exits with 127.
  if (std::sscanf(text.c_str(), "%d %lf %lf %ld", &run.exitCode, &run.wallSeconds,
                  &run.cpuSeconds, &run.peakRssKiB) != 4 || run.exitCode == 127) {
    throw std::runtime_error("cannot start " + argv[0]);
  }
  return run;
}

int LaunchMain(int argc, char** argv) {
  // argv[1] is kLaunchOption, argv[2] the log or "-", argv[3] the quiet flag, and the rest the
  // command. Close-on-exec is then set on descriptor 3 so the measured program does not hold the
  // pipe open.
  if (argc < 5) return 127;
  ::fcntl(kResultFd, F_SETFD, FD_CLOEXEC);
  const ChildOutput output{std::strcmp(argv[2], "-") == 0 ? "" : argv[2],
                           std::strcmp(argv[3], "1") == 0};
  const std::vector<std::string> command(argv + 4, argv + argc);
  // Wall time runs from before the fork to after the reap.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return 127;
  if (pid == 0) StartChild(command, output);
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 127;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A signal gives 128 plus its number, for example 137 for signal 9.
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ::dprintf(kResultFd, "%d %.6f %.6f %ld\n", exitCode, wall,
            Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss);
  return 0;
}

std::string CommandText(const std::vector<std::string>& argv) {
  std::string text;
  for (const std::string& arg : argv) {
    if (!text.empty()) text += ' ';
    if (ShellSafe(arg)) {
      text += arg;
      continue;
    }
    text += '\'';
    // Each single quote closes, escapes and reopens the quoting: it's becomes 'it'\''s'.
    for (const char c : arg) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    text += '\'';
  }
  return text;
}

std::string CaptureOutput(const std::vector<std::string>& argv) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return "";
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  // If fork fails, the write end is still closed below, the read loop ends at once, and the check
  // on pid returns "".
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    Redirect(0, "/dev/null", O_RDONLY);
    Redirect(2, "/dev/null", O_WRONLY);
    Exec(argv);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // End of file or a read error ends the output.
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeFds[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "";
  }
  return text;
}

}  // namespace zezivov::bench
