/*
 * Runs each program of an entry in rounds and collects its figures into an EntryResult. RunEntry
 * does a warm-up round, then settings.runs timed rounds. In each round, RunOnce restores the
 * program's state, syncs, and runs the program as a child with its output in a per-program log. It
 * records wall time, CPU time and peak RSS when given a Measured, then calls the program's check.
 * The first problem ends the whole entry: a problem from one of ours goes to wrong and one from a
 * peer goes to failed, and an exception thrown anywhere in the rounds goes to failed.
 */
#include "EntryRunner.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "ChildProcess.h"

namespace zezivov::bench {
namespace {

// Builds a name from number, name and label, and turns every character that is neither
// alphanumeric nor '-' into '_'. For example, entry 2 "copy" with label "cp -a" gives
// "2-copy-cp_-a.log".
std::string LogName(const Entry& entry, const Program& program) {
  std::string name = std::to_string(entry.number) + "-" + entry.name + "-" + program.label;
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '-'; }, '_');
  return name + ".log";
}

// One run of program from its restored state; "" or why its result cannot count.
std::string RunOnce(const Entry& entry, const Program& program, const RunSettings& settings,
                    Measured* measured) {
  // The state is restored before the child starts, so its cost stays out of the child's wall and
  // CPU figures.
  if (program.prepare) program.prepare();
  ::sync();  // the state's writes are not the run's to pay for
  const std::string log = settings.logFolder + "/" + LogName(entry, program);
  const ChildRun run = RunChild(program.argv, {log, program.quietStdout});
  if (run.exitCode != 0) {
    return program.label + " ended with exit code " + std::to_string(run.exitCode) + " (see " +
           log + ")";
  }
  // The warm-up passes null, so its figures are dropped. Peak RSS keeps the largest value over all
  // timed runs, not a median.
  if (measured != nullptr) {
    measured->wall.push_back(run.wallSeconds);
    measured->cpu.push_back(run.cpuSeconds);
    measured->peakRssKiB = std::max(measured->peakRssKiB, run.peakRssKiB);
  }
  // The check runs after the figures are recorded, so a run with a wrong result still leaves its
  // times in measured.
  if (program.check) {
    if (std::string wrong = program.check(); !wrong.empty()) return program.label + ": " + wrong;
  }
  return "";
}

}  // namespace

EntryResult RunEntry(const Entry& entry, const RunSettings& settings) {
  EntryResult result;
  // There is one slot per program in entry.programs order, and the report reads them by the same
  // index.
  result.measured.resize(entry.programs.size());
  try {
    for (int round = -1; round < settings.runs; ++round) {  // round -1 warms the caches
      std::printf("entry %d %s: %s\n", entry.number, entry.name.c_str(),
                  round < 0 ? "warm-up" : ("run " + std::to_string(round + 1)).c_str());
      for (std::size_t i = 0; i < entry.programs.size(); ++i) {
        const Program& program = entry.programs[i];
        const std::string problem =
            RunOnce(entry, program, settings, round < 0 ? nullptr : &result.measured[i]);
        if (problem.empty()) continue;
        (program.ours ? result.wrong : result.failed) = problem;
        return result;
      }
    }
  } catch (const std::exception& error) {
    result.failed = error.what();
  }
  return result;
}

}  // namespace zezivov::bench
