// The copy phase of a run in one process: the deciding work (DecideActions: the scan, the
// comparison and the review rows) and carrying it out (RunEntries) for the small tree copied to
// an empty folder, beside `cp -a` and `rsync -a` doing the same copy; medians of five runs after
// a warm-up, each into a fresh folder, with the page cache written out before each one. The
// copies are deleted only at the end: on a disk mounted with `discard` a deletion keeps the
// device busy well after it returns, which would slow whichever program comes next. What the
// suite's entry 1 measures as whole processes, here without process start, settings store and
// log, so the engine's own share shows. About 6 GB free are needed for 100 000 files.
//
//   copy_benchmark [FILES [FOLDER]]   (default 100000 files; FOLDER: $TMPDIR or /tmp,
//                                      + "/zezivov-copy-bench-" + FILES)
//
// FOLDER must lie on a local disk: on tmpfs nothing waits for a device.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "engine/decide/Preparation.h"
#include "../BenchSupport.h"
#include "TreeDigest.h"

namespace {

using zezivov::bench::Median;
using zezivov::bench::Seconds;

constexpr int kSmallTreeFiles = 100000;
constexpr int kRuns = 5;

struct Timings {
  std::vector<double> decide, carryOut, total, cp, rsync;
};

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Runs a peer's command; exits when it fails (its figures would mean nothing).
double TimeCommand(const std::string& command) {
  int status = 0;
  const double seconds = Seconds([&] { status = std::system(command.c_str()); });
  if (status != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(2);
  }
  return seconds;
}

// Every file of left arrived in copy (their count; the suite checks contents and times).
void CheckCopy(const zezivov::bench::TreeSummary& left, const std::string& copy,
               const char* who) {
  const zezivov::bench::TreeSummary made = zezivov::bench::DigestTree(copy);
  if (made.files != left.files || made.folders != left.folders || made.bytes != left.bytes) {
    std::fprintf(stderr, "%s made %llu files, %llu folders, %llu bytes instead of %llu, %llu, %llu\n",
                 who, static_cast<unsigned long long>(made.files),
                 static_cast<unsigned long long>(made.folders),
                 static_cast<unsigned long long>(made.bytes),
                 static_cast<unsigned long long>(left.files),
                 static_cast<unsigned long long>(left.folders),
                 static_cast<unsigned long long>(left.bytes));
    std::exit(1);
  }
}

// One copy by the engine into the empty folder right: deciding, then carrying out.
void OurCopy(const std::string& left, const std::string& right, Timings* timings) {
  zezivov::bench::BenchHost profile;
  profile.LeftPath = left;
  profile.RightPath = right;
  profile.IncludeSubfolders = true;
  profile.LeftToRight = true;
  profile.RightToLeft = false;
  profile.CreateEmptyFolders = true;
  profile.UnattendedRun = true;
  profile.HasWindow = false;
  profile.Filters = zezivov::ReviewFilters::ForProfile(profile);
  zezivov::DecisionOutcome outcome = zezivov::DecisionOutcome::kDecided;
  const double decide = Seconds([&] {
    outcome = zezivov::DecideActions(profile, {.unattended = true, .retryAllowed = false});
  });
  if (outcome != zezivov::DecisionOutcome::kDecided) {
    std::fprintf(stderr, "the lists could not be decided\n");
    std::exit(2);
  }
  const double carryOut = Seconds([&] {
    profile.OpenLog();
    profile.RunEntries();
    profile.FinishLog();
  });
  if (timings != nullptr) {
    timings->decide.push_back(decide);
    timings->carryOut.push_back(carryOut);
    timings->total.push_back(decide + carryOut);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : kSmallTreeFiles;
  const std::string base = zezivov::bench::TreeBase(
      argc > 2 ? argv[2] : nullptr, "zezivov-copy-bench-" + std::to_string(files));
  const std::string left = base + "/left";
  const std::string runs = base + "/runs";
  const zezivov::bench::TreeSummary tree = zezivov::bench::PrepareTree(
      left, {{zezivov::bench::TreeKind::kSmall, /*seed=*/1, files / double{kSmallTreeFiles}}, {}});
  std::filesystem::remove_all(runs);
  std::filesystem::create_directories(runs);

  Timings timings;
  for (int run = 0; run <= kRuns; ++run) {
    const bool warmUp = run == 0;
    const std::string suffix = std::to_string(run);
    // Each run starts with another program: what one leaves to the device (writing back,
    // discarding) does not always fall on the same one.
    for (int turn = 0; turn < 3; ++turn) {
      ::sync();
      switch ((run + turn) % 3) {
        case 0: {
          const std::string ours = runs + "/ours-" + suffix;
          std::filesystem::create_directories(ours);
          OurCopy(left, ours, warmUp ? nullptr : &timings);
          CheckCopy(tree, ours, "ours");
          break;
        }
        case 1: {
          const std::string cp = runs + "/cp-" + suffix;
          const double seconds = TimeCommand("cp -a " + Quoted(left) + " " + Quoted(cp));
          CheckCopy(tree, cp, "cp -a");
          if (!warmUp) timings.cp.push_back(seconds);
          break;
        }
        default: {
          const std::string rsync = runs + "/rsync-" + suffix;
          const double seconds =
              TimeCommand("rsync -a " + Quoted(left + "/") + " " + Quoted(rsync + "/"));
          CheckCopy(tree, rsync, "rsync -a");
          if (!warmUp) timings.rsync.push_back(seconds);
          break;
        }
      }
    }
  }

  const double total = Median(timings.total);
  const double cp = Median(timings.cp);
  const double rsync = Median(timings.rsync);
  std::printf("files              %llu in %llu folders, %llu bytes\n",
              static_cast<unsigned long long>(tree.files),
              static_cast<unsigned long long>(tree.folders),
              static_cast<unsigned long long>(tree.bytes));
  std::printf("ours (median of %d) %.3f s: decide %.3f, carry out %.3f\n", kRuns, total,
              Median(timings.decide), Median(timings.carryOut));
  std::printf("cp -a              %.3f s\n", cp);
  std::printf("rsync -a           %.3f s\n", rsync);
  std::printf("ratio ours/cp -a   %.2fx\n", total / cp);
  std::printf("ratio ours/rsync   %.2fx\n", total / rsync);
  std::filesystem::remove_all(runs);
  return 0;
}
