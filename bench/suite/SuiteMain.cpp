// bench_suite: whole runs of zezivov-cli beside the programs that do the same work on the same
// trees, as ratios of medians in one invocation. bench/run builds it in Release and starts it.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "Entries.h"
#include "TreeGenerator.h"
#include "EntryRunner.h"
#include "Machine.h"
#include "Profiling.h"
#include "Report.h"

namespace {

namespace fs = std::filesystem;
using namespace zezivov::bench;

constexpr const char* kUsage =
    "usage: bench_suite --cli PATH [--runs N] [--record FILE] [--profile ENTRY] [--commit TEXT]\n"
    "                   [--scale F] WORKDIR [ENTRY ...]\n"
    "ENTRY: 1 copy, 2 no-change, 3 mirror, 4 large, 5 million (by number or name; default all).\n"
    "--runs: timed runs per program after one warm-up (default 5). --record: also write the\n"
    "report to FILE. --profile: run our command of ENTRY once under perf and strace instead.\n"
    "--scale: smaller trees for a trial (their figures do not count). Exit 0 when every budget\n"
    "holds, 1 when one is missed, 2 when the suite could not run.\n";

constexpr int kExitHeld = 0;
constexpr int kExitMissed = 1;
constexpr int kExitCannotRun = 2;

struct Options {
  std::string cli;
  std::string work;
  std::string record;
  std::string commit = "unknown";
  int runs = 5;
  double scale = 1.0;
  int profile = 0;
  std::vector<int> entries;
};

struct UsageError {
  std::string message;
};

int ParseEntry(std::string_view text) {
  for (int number = 1; number <= kEntryCount; ++number) {
    if (text == std::to_string(number) || text == EntryName(number)) return number;
  }
  throw UsageError{"no entry " + std::string(text)};
}

template <class T>
T ParseNumber(std::string_view option, std::string_view text) {
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !(value > 0)) {
    throw UsageError{std::string(option) + " takes a number above 0, not '" + std::string(text) + "'"};
  }
  return value;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string_view> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--")) {
      rest.push_back(arg);
      continue;
    }
    if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
    const std::string_view value = argv[++i];
    if (arg == "--cli") options.cli = value;
    else if (arg == "--runs") options.runs = ParseNumber<int>(arg, value);
    else if (arg == "--scale") options.scale = ParseNumber<double>(arg, value);
    else if (arg == "--record") options.record = value;
    else if (arg == "--commit") options.commit = value;
    else if (arg == "--profile") options.profile = ParseEntry(value);
    else throw UsageError{"unknown option " + std::string(arg)};
  }
  if (options.cli.empty()) throw UsageError{"--cli is needed"};
  if (rest.empty()) throw UsageError{"WORKDIR is needed"};
  options.work = rest.front();
  for (std::size_t i = 1; i < rest.size(); ++i) options.entries.push_back(ParseEntry(rest[i]));
  if (options.entries.empty()) {
    for (int number = 1; number <= kEntryCount; ++number) options.entries.push_back(number);
  }
  if (options.profile != 0) options.entries = {options.profile};
  return options;
}

// "" when rsync, cp and find are there, else what to install.
std::string MissingPeers() {
  std::string missing;
  for (const Peer& peer : RequiredPeers()) {
    if (FindInPath(peer.program).empty()) {
      missing += "bench: " + peer.program + " is missing (Debian package " + peer.package + ")\n";
    }
  }
  return missing;
}

// Our program and every peer find their settings inside WORKDIR, never in the real home.
void IsolateHome(const std::string& work) {
  const std::string home = work + "/home";
  const std::pair<const char*, std::string> folders[] = {
      {"HOME", home},
      {"XDG_CONFIG_HOME", home + "/.config"},
      {"XDG_DATA_HOME", home + "/.local/share"},
      {"XDG_STATE_HOME", home + "/.local/state"},
      {"XDG_CACHE_HOME", home + "/.cache"},
  };
  for (const auto& [name, folder] : folders) {
    fs::create_directories(folder);
    ::setenv(name, folder.c_str(), 1);
  }
}

std::string ProgramPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return fs::absolute(program).lexically_normal();
  const std::string found = FindInPath(program);
  return found.empty() ? program : found;
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

std::string Header(const Options& options, const FileSystemFacts& fileSystem) {
  std::string text = "# Zezivov benchmarks\n\n" + UtcNow() + ", " + std::to_string(options.runs) +
                     " timed runs per program after one warm-up, medians in one invocation";
  if (options.scale != 1.0) text += ", trees at scale " + NumberText(options.scale) + " (a trial: the figures do not count)";
  text += ".\n\n## Machine\n\n";
  for (const std::string& line : MachineBlock(fileSystem, options.cli, options.commit)) {
    text += "- " + line + "\n";
  }
  if (fileSystem.clones) {
    text += "- note: on " + fileSystem.type +
            " cp -a clones instead of copying: its figures are not a copy's; record on ext4\n";
  }
  return text + "\n";
}

// The "## Notes" section a person wrote at the end of the recorded results (what dominates a
// missed budget, what was changed): kept when the figures are recorded again.
std::string KeptNotes(const std::string& recorded) {
  std::ifstream file(recorded, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t notes = text.find("\n## Notes\n");
  return notes == std::string::npos ? "" : text.substr(notes);
}

int Run(const Options& options) {
  if (const std::string missing = MissingPeers(); !missing.empty()) {
    std::fputs(missing.c_str(), stderr);
    return kExitCannotRun;
  }
  fs::create_directories(options.work);
  const FileSystemFacts fileSystem = ReadFileSystem(options.work);
  SuiteSettings settings{options.work, options.scale,
                         {options.cli, options.work + "/store/zezivov.ini"}};
  const Needs needs = NeedsOf(options.entries, settings, options.runs);
  if (const std::string problem = CheckWorkFolder(fileSystem, needs); !problem.empty()) {
    std::fprintf(stderr, "bench: %s: %s\n", options.work.c_str(), problem.c_str());
    return kExitCannotRun;
  }
  IsolateHome(options.work);
  fs::create_directories(options.work + "/store");
  fs::remove(settings.ours.store);
  fs::remove(settings.ours.store + ".log");
  const std::string logs = options.work + "/logs";
  fs::create_directories(logs);
  const Shorten shorten = [&](std::string text) {
    for (const auto& [from, to] : {std::pair{options.cli, std::string("zezivov-cli")},
                                   std::pair{options.work, std::string("WORKDIR")}}) {
      for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    }
    return text;
  };
  if (options.profile != 0) {
    const Entry entry = MakeEntry(options.profile, settings);
    const bool profiled = ProfileEntry(entry, options.work + "/profile");
    DiscardSetAside(options.work);
    return profiled ? kExitHeld : kExitCannotRun;
  }
  std::string report = Header(options, fileSystem);
  std::printf("%s", report.c_str());
  std::vector<BudgetResult> all;
  bool couldNotRun = false;
  for (const int number : options.entries) {
    Entry entry;
    EntryResult result;
    try {
      entry = MakeEntry(number, settings);
      result = RunEntry(entry, {options.runs, logs});
    } catch (const std::exception& error) {
      entry.number = number;
      entry.name = EntryName(number);
      result.failed = error.what();
    }
    result.measured.resize(entry.programs.size());
    couldNotRun = couldNotRun || !result.failed.empty();
    const std::vector<BudgetResult> budgets = JudgeBudgets(entry, result);
    all.insert(all.end(), budgets.begin(), budgets.end());
    const std::string text = EntryReport(entry, result, budgets, shorten);
    std::printf("\n%s", text.c_str());
    report += text;
  }
  std::string summary = "## Budgets\n\n";
  bool held = true;
  for (const BudgetResult& budget : all) {
    summary += "- " + shorten(budget.line) + "\n";
    held = held && budget.held;
  }
  std::printf("%s", summary.c_str());
  report += summary;
  if (!options.record.empty()) {
    const std::string notes = KeptNotes(options.record);  // before the file is emptied
    std::ofstream(options.record, std::ios::binary | std::ios::trunc) << report << notes;
    std::printf("\nrecorded in %s\n", options.record.c_str());
  }
  std::printf("deleting the trees the runs left behind (%s)\n", DiscardFolder(options.work).c_str());
  DiscardSetAside(options.work);

  return couldNotRun ? kExitCannotRun : held ? kExitHeld : kExitMissed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == kLaunchOption) return LaunchMain(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  try {
    Options options = ParseOptions(argc, argv);
    options.cli = ProgramPath(options.cli);
    options.work = fs::absolute(options.work).lexically_normal();
    while (options.work.size() > 1 && options.work.back() == '/') options.work.pop_back();
    return Run(options);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "bench: %s\n%s", error.message.c_str(), kUsage);
    return kExitCannotRun;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench: %s\n", error.what());
    return kExitCannotRun;
  }
}
