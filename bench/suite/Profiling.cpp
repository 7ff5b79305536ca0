/*
 * Profiles the first program of ours in an entry. It prints perf's hottest symbols and strace's
 * system call table to standard output and keeps the raw files in folder. ProfileEntry runs
 * PerfProfile and then StraceProfile, and each restores the program's state through RunWrapped
 * before running it behind the tool's command. A missing tool is reported and skipped rather than
 * treated as an error. A failed run returns false, and a failed perf run keeps strace from running
 * at all.
 */
#include "Profiling.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"
#include "Machine.h"

namespace zezivov::bench {
namespace {

// Caps the printed perf report at its first 60 lines, headers included.
constexpr int kReportLines = 60;

// Peers are never profiled, so an entry without a program of ours cannot be profiled.
const Program* FirstOfOurs(const Entry& entry) {
  for (const Program& program : entry.programs) {
    if (program.ours) return &program;
  }
  return nullptr;
}

// Runs the program wrapped in front, from its restored state.
bool RunWrapped(const Program& program, std::vector<std::string> front, const std::string& log) {
  if (program.prepare) program.prepare();
  ::sync();
  // The tool's options go in front and the program's own argv follows, as the command the tool
  // launches and watches.
  front.insert(front.end(), program.argv.begin(), program.argv.end());
  std::printf("$ %s\n", CommandText(front).c_str());
  const ChildRun run = RunChild(front, {log});
  if (run.exitCode != 0) {
    std::printf("ended with exit code %d (see %s)\n", run.exitCode, log.c_str());
    return false;
  }
  return true;
}

void PrintHead(const std::string& text, int lines) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < lines && std::getline(in, line); ++i) {
    // An all-space line becomes empty, because npos + 1 wraps to 0.
    line.erase(line.find_last_not_of(' ') + 1);  // perf pads its columns to the widest name
    std::printf("%s\n", line.c_str());
  }
}

bool PerfProfile(const Program& ours, const std::string& folder) {
  if (FindInPath("perf").empty()) {
    std::printf("perf is not installed (Debian: linux-perf): no CPU profile\n");
    // Returns true so that the strace profile still runs.
    return true;
  }
  const std::string data = folder + "/perf.data";
  if (!RunWrapped(ours, {"perf", "record", "-g", "-o", data, "--"}, folder + "/perf.log")) {
    return false;
  }
  std::printf("\nperf report (top, self time):\n");
  PrintHead(CaptureOutput({"perf", "report", "-i", data, "--stdio", "--no-children",
                           "--percent-limit", "0.5", "-g", "none", "-F", "overhead,dso,sym"}),
            kReportLines);
  return true;
}

// The strace -c table, with each call's count per entry of the trees.
void PrintCallTable(const std::string& table, std::uint64_t entries) {
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // "% time seconds usecs/call calls [errors] syscall"
    const bool row = words.size() >= 5 && !words[0].empty() && std::isdigit(static_cast<unsigned char>(words[0][0]));
    // Only lines with at least five words whose first word starts with a digit count as rows.
    // Other lines, and every line when entries is 0, print unchanged, which also avoids dividing
    // by zero.
    if (!row || entries == 0) {
      std::printf("%s\n", line.c_str());
      continue;
    }
    // Calls is the fourth word even when an errors column follows. For example, 12000 calls over
    // 4000 entries appends "(3.00 per entry)".
    const double calls = std::stod(words[3]);
    std::printf("%s   (%.2f per entry)\n", line.c_str(), calls / static_cast<double>(entries));
  }
}

bool StraceProfile(const Program& ours, const std::string& folder, std::uint64_t entries) {
  const std::string table = folder + "/strace.txt";
  if (!RunWrapped(ours, {"strace", "-c", "-f", "-o", table}, folder + "/strace.log")) return false;
  std::ifstream in(table);
  std::stringstream text;
  text << in.rdbuf();
  // entries counts both sides, so per-entry figures are over the two trees together.
  std::printf("\nstrace -c -f (per entry: over the %llu files and folders of both sides):\n",
              static_cast<unsigned long long>(entries));
  PrintCallTable(text.str(), entries);
  return true;
}

}  // namespace

bool ProfileEntry(const Entry& entry, const std::string& folder) {
  const Program* ours = FirstOfOurs(entry);
  if (ours == nullptr) return false;
  std::filesystem::create_directories(folder);
  std::printf("## Profile of entry %d %s: %s\n\n", entry.number, entry.name.c_str(),
              ours->label.c_str());
  if (!PerfProfile(*ours, folder)) return false;
  std::printf("\n");
  if (FindInPath("strace").empty()) {
    std::printf("strace is not installed (Debian: strace): no system call counts\n");
    return true;
  }
  // entriesBothSides is the divisor here, whereas the report's bytes per entry uses one side.
  return StraceProfile(*ours, folder, entry.entriesBothSides);
}

}  // namespace zezivov::bench
