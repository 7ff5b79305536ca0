/*
 * Gathers the facts about the machine and the peer programs that head a report. MachineBlock reads
 * the CPU model and RAM from /proc, the kernel from uname, and the file system from the facts
 * passed in. It then gets a version line from each required peer, each installed optional peer and
 * our own command line program. It does this by running each one with its version flag and keeping
 * the first line of output.
 */
#include "Machine.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "ChildProcess.h"

namespace zezivov::bench {
namespace {

// The value after "key" and its colon in a /proc file, "" when absent.
std::string ProcValue(const std::string& file, const std::string& key) {
  // Matches key as a line prefix, so "model name" takes the first such line of /proc/cpuinfo. The
  // value keeps any unit that follows it, such as MemTotal's trailing kB.
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(key)) continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t start = line.find_first_not_of(" \t", colon + 1);
    // A key with nothing after its colon yields "", the same as an absent key.
    return start == std::string::npos ? "" : line.substr(start);
  }
  return "";
}

std::string FirstLine(const std::string& text) {
  // With no newline, find returns npos and substr takes the whole text. Empty output becomes
  // "unknown".
  const std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? "unknown" : line;
}

std::string VersionOf(const Peer& peer) {
  return FirstLine(CaptureOutput({peer.program, peer.versionFlag}));
}

}  // namespace

const std::vector<Peer>& RequiredPeers() {
  static const std::vector<Peer> peers = {
      {"rsync", "rsync", "--version"},
      {"cp", "coreutils", "--version"},
      {"find", "findutils", "--version"},
  };
  return peers;
}

const std::vector<Peer>& OptionalPeers() {
  static const std::vector<Peer> peers = {
      {"unison", "unison", "-version"},
      {"FreeFileSync", "freefilesync", "--version"},
  };
  return peers;
}

// Walks PATH's colon-separated folders in order and returns the first candidate that is
// executable. An empty field, as in "a::b" or after a trailing colon, is skipped rather than taken
// as the current folder. Without PATH, only /usr/bin and /bin are searched.
std::string FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The <= lets the last folder, which has no colon after it, be tried: find gives npos, which is
  // clamped to the size.
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

std::vector<std::string> MachineBlock(const FileSystemFacts& fileSystem, const std::string& cli,
                                      const std::string& commit) {
  // Zero-initialised so that the kernel fields read as empty strings if uname leaves them
  // untouched.
  utsname names{};
  ::uname(&names);
  std::vector<std::string> lines = {
      "CPU: " + ProcValue("/proc/cpuinfo", "model name") + ", " +
          std::to_string(std::thread::hardware_concurrency()) + " cores",
      "RAM: " + ProcValue("/proc/meminfo", "MemTotal"),
      std::string("kernel: ") + names.sysname + " " + names.release + " " + names.machine,
      "file system: " + fileSystem.type + " on " + fileSystem.device + " (" + fileSystem.options + ")",
  };
  for (const Peer& peer : RequiredPeers()) lines.push_back(peer.program + ": " + VersionOf(peer));
  for (const Peer& peer : OptionalPeers()) {
    // FreeFileSync's batch job (under xvfb-run) is not written: Debian does not package it.
    const bool runs = peer.program == "unison";
    lines.push_back(peer.program + ": " +
                    (FindInPath(peer.program).empty()
                         ? "not installed, skipped"
                         : VersionOf(peer) + (runs ? "" : " (installed; the suite does not run it)")));
  }
  // Our version comes from running cli with --version, so cli must be runnable when the block is
  // made.
  lines.push_back("ours: " + FirstLine(CaptureOutput({cli, "--version"})) + ", commit " + commit);
  return lines;
}

}  // namespace zezivov::bench
