#pragma once
// Helpers for the platform tests: running a step in a forked child (as another user, or in a
// private mount namespace) and collecting what it reports.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace zezivov::test {

// Runs body in a forked child and returns the text it produced; none when the child died or
// exited otherwise than through body's return.
inline std::optional<std::string> RunInChild(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(pipeFds[0]);
    const std::string text = body();
    const ssize_t written = ::write(pipeFds[1], text.data(), text.size());
    ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

// In a child: becomes the unprivileged user "nobody" for good.
inline bool BecomeNobody() {
  constexpr gid_t kNogroup = 65534;
  constexpr uid_t kNobody = 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0;
}

// In a child: a mount namespace of its own, with mounts that do not reach the rest of the
// system, and a size-limited tmpfs at folder. Empty on success, else what refused.
inline std::string MountPrivateTmpfs(const std::string& folder, const std::string& size) {
  if (::unshare(CLONE_NEWNS) != 0) return "unshare(CLONE_NEWNS) refused";
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return "making mounts private refused";
  }
  const std::string options = "size=" + size + ",mode=0777";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    return "mounting a tmpfs refused";
  }
  return "";
}

// In a child: turns the tmpfs at folder read-only.
inline bool RemountReadOnly(const std::string& folder) {
  return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Whether this machine lets a test make a private mount namespace with a tmpfs; when not, the
// reason, for GTEST_SKIP.
inline std::string PrivateMountsRefusal(const std::string& scratchFolder) {
  std::optional<std::string> refusal =
      RunInChild([&] { return MountPrivateTmpfs(scratchFolder, "64k"); });
  return refusal ? *refusal : "the namespace probe crashed";
}

}  // namespace zezivov::test
