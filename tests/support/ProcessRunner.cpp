/*
 * Starts a program as a child with posix_spawn, with its standard input, output and error on three
 * pipes. It then feeds the input and drains both outputs in one poll loop until both output pipes
 * close, and waits for the child to get its exit code. Writing and reading in the same loop keeps
 * the child from blocking on a full output pipe while the parent is still writing input.
 * BuiltProgram and BuiltProgramCopy give paths to run; the copy sits in a folder that other users
 * can read and enter.
 */
#include "support/ProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace zezivov::test {

namespace {

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, const std::vector<std::string>& extraEnv) {
  int inPipe[2], outPipe[2], errPipe[2];
  // O_CLOEXEC keeps the parent's pipe ends out of the child; the dup2 actions below still give the
  // child its copies on 0, 1 and 2, because dup2 clears that flag on the new descriptor.
  if (::pipe2(inPipe, O_CLOEXEC) || ::pipe2(outPipe, O_CLOEXEC) || ::pipe2(errPipe, O_CLOEXEC)) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore;
  for (char** e = environ; *e != nullptr; ++e) envStore.emplace_back(*e);
  envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  // The parent closes the child's pipe ends whether the spawn worked or not; if the parent kept
  // those write ends, the output pipes would never report end of file and the loop would not
  // finish.
  posix_spawn_file_actions_destroy(&actions);
  ::close(inPipe[0]);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  if (rc != 0) throw std::runtime_error("cannot start " + program);

  ProcessResult result;
  SetNonBlocking(inPipe[1]);
  size_t written = 0;
  if (input.empty()) {
    ::close(inPipe[1]);
    inPipe[1] = -1;
  }
  pollfd fds[3] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}, {inPipe[1], POLLOUT, 0}};
  // Counts the output pipes still open; the loop ends only when both stdout and stderr have
  // closed, whatever state the input side is in.
  int open = 2;
  // The input's pollfd is polled only while inPipe[1] is open; with empty input it was closed
  // before the loop, so only the two output entries are polled.
  while (open > 0) {
    ::poll(fds, inPipe[1] >= 0 ? 3 : 2, -1);
    for (int i = 0; i < 2; ++i) {
      // POLLHUP is accepted too, so a pipe whose writer has closed still reaches read, gets 0 and
      // is closed and counted off.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EAGAIN) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
    if (inPipe[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR))) {
      ssize_t n = ::write(inPipe[1], input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      // The input closes on a write error or once every byte is written, which ends the child's
      // standard input; after a partial write, written keeps the offset for the next POLLOUT.
      if (n < 0 || written == input.size()) {
        ::close(inPipe[1]);
        inPipe[1] = -1;
        fds[2].fd = -1;
      }
    }
  }
  if (inPipe[1] >= 0) ::close(inPipe[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal gets 128 plus the signal's number, as a shell reports it: SIGKILL
  // (9) gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string BuiltProgram(const std::string& name) { return std::string(ZEZIVOV_BIN_DIR) + "/" + name; }

std::string BuiltProgramCopy(const std::string& name, const std::string& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const std::string copy = folder + "/" + name;
  fs::copy_file(BuiltProgram(name), copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  return copy;
}

}  // namespace zezivov::test
