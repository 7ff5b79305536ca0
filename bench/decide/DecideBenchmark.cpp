// The deciding work of a preparation (ResolveUndetermined, DetectMoves, BuildReviewRows with
// its cells, MarkFolders) against the scan (list, merge, sort) of the same two trees, in one
// process, median of five warm runs each; then the move index's worst case: many one-sided
// files of one name and size whose times never match.
//
//   decide_benchmark [FILES [FOLDER]]   (default 100000 files a side; FOLDER: $TMPDIR or /tmp,
//                                        + "/zezivov-decide-bench-" + FILES)
//
// Both trees are the small tree scaled to FILES, each a mutation step further: a twentieth of the
// files changed on the left, on the right another twentieth changed and a tenth moved to other
// folders.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/decide/ActionDecision.h"
#include "engine/decide/FileTimeTexts.h"
#include "engine/decide/FolderMarks.h"
#include "engine/decide/MoveDetection.h"
#include "engine/decide/MovePartnerIndex.h"
#include "engine/decide/ReviewRows.h"
#include "engine/SyncProfilePrep.h"
#include "../BenchSupport.h"

namespace {

using zezivov::bench::Median;
using zezivov::bench::Seconds;
using zezivov::bench::TreeKind;
using zezivov::bench::TreeRecipe;
using zezivov::bench::TreeSpec;

using namespace zezivov;

constexpr int kSmallTreeFiles = 100000;
constexpr int kRuns = 5;

class BenchProfile : public tSyncProfilePrep {
 public:
  BenchProfile() : tSyncProfilePrep(nullptr, "bench") {}
  void ReadFromForm(TProfileForm&) override {}
  void ShowInForm(TProfileForm&) override {}
  RunOutcome Execute(bool, bool) override { return {}; }
  bool UseRelativeItemPaths() const override { return true; }
  void SetListRow(int, const ReviewRowCells& cells, const TFileListEntry*, int, int) override {
    sink_ += cells.cells[2].size();  // the cells are made; a window would copy them
  }
  bool CancelRequested() override { return false; }
  size_t sink_ = 0;
};

TreeSpec SmallTree(int files) {
  return {TreeKind::kSmall, /*seed=*/1, files / static_cast<double>(kSmallTreeFiles)};
}

TreeRecipe LeftTree(int files) {
  return {SmallTree(files), {{/*seed=*/3, {.changed = 0.05, .deleted = 0, .moved = 0, .added = 0}}}};
}

TreeRecipe RightTree(int files) {
  return {SmallTree(files),
          {{/*seed=*/2, {.changed = 0.05, .deleted = 0, .moved = 0.1, .added = 0}}}};
}

struct Steps {
  std::vector<double> resolve, moves, rows, marks, total, print;
};

void Decide(BenchProfile& profile, ReviewRows& rows, Steps& steps) {
  double resolve = Seconds([&] { ResolveUndetermined(profile); });
  double moves = Seconds([&] { DetectMoves(profile); });
  double build = Seconds([&] { BuildReviewRows(profile, rows); });
  double marks = Seconds([&] { MarkFolders(profile); });
  steps.resolve.push_back(resolve);
  steps.moves.push_back(moves);
  steps.rows.push_back(build);
  steps.marks.push_back(marks);
  steps.total.push_back(resolve + moves + build + marks);
  // What a preview adds: every row's cells again from the final state.
  steps.print.push_back(Seconds([&] {
    FileTimeTexts times;
    size_t bytes = 0;
    for (std::int32_t row = 1; row <= profile.RowCount; ++row) {
      bytes += RowCells(profile, rows, row, times).cells[1].size();
    }
    profile.sink_ += bytes;
  }));
}

void WorstCaseIndex(int candidates) {
  BenchProfile profile;
  const SharedText leftBase("/l"), rightBase("/r"), sub("/d");
  for (int i = 0; i < 2 * candidates; ++i) {
    TFileListEntry e;
    e.SetPlace(EntryPlace{leftBase, rightBase, sub, sub});
    e.Name = "same.dat";
    e.Level = 1;
    const bool left = i % 2 == 0;
    (left ? e.LeftExists : e.RightExists) = true;
    e.FoundLeft = e.LeftExists;
    e.FoundRight = e.RightExists;
    // 100 s apart within each side, the sides 50 s apart: no time ever matches.
    const FILETIME time = 130000000000000000ULL + static_cast<FILETIME>(i / 2) * 1000000000ULL +
                          (left ? 0 : 500000000ULL);
    (left ? e.LeftTime : e.RightTime) = time;
    (left ? e.LeftSize : e.RightSize) = 4096;
    e.CopyMode = e.DefaultMode = left ? cmLeftToRight : cmRightToLeft;
    profile.FileList.Add(std::move(e));
  }
  profile.EntryCount = static_cast<std::int32_t>(profile.FileList.size());
  profile.LeftItemCount = profile.RightItemCount = candidates;
  profile.DetectMoved = true;
  profile.Ignore2Secs = profile.Ignore1Hour = true;
  const double seconds = Seconds([&] { DetectMoves(profile); });
  std::printf("index worst case   %d + %d candidates of one key: %.3f s (%.2f us per entry)\n",
              candidates, candidates, seconds, 1e6 * seconds / (2.0 * candidates));
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : kSmallTreeFiles;
  const std::string base = zezivov::bench::TreeBase(
      argc > 2 ? argv[2] : nullptr, "zezivov-decide-bench-" + std::to_string(files));
  const std::string left = base + "/left";
  const std::string right = base + "/right";
  zezivov::bench::PrepareTrees(base, LeftTree(files), RightTree(files));
  BenchProfile profile;
  profile.LeftPath = left;
  profile.RightPath = right;
  profile.IncludeSubfolders = true;
  profile.LeftToRight = profile.RightToLeft = true;
  profile.DetectMoved = true;
  profile.Filters = ReviewFilters::ForProfile(profile);
  auto scan = [&] {
    if (!profile.BuildFileList(true, false, true, true, false)) {
      std::fprintf(stderr, "the scan failed\n");
      std::exit(1);
    }
  };
  ReviewRows rows;
  scan();  // warm the cache
  // As a review window starts (" State " by the directions: "Affected"), and with every row
  // listed ("Show All"), where every entry's cells are made.
  for (const StateFilter state : {StateFilter::kAffected, StateFilter::kShowAll}) {
    profile.Filters.state = state;
    Steps steps;
    std::vector<double> scans;
    for (int run = 0; run < kRuns; ++run) {
      scans.push_back(Seconds(scan));
      Decide(profile, rows, steps);
    }
    const double scanMedian = Median(scans);
    const double decideMedian = Median(steps.total);
    std::printf("state filter       %s\n", state == StateFilter::kAffected ? "Affected" : "Show All");
    std::printf("entries            %d, rows %d, moves listed %d, copies %d\n", profile.EntryCount,
                profile.RowCount, rows.Counters.MoveLeftCount + rows.Counters.MoveRightCount,
                rows.Counters.ToRightCount + rows.Counters.ToLeftCount);
    std::printf("scan (median of %d) %.3f s\n", kRuns, scanMedian);
    std::printf("decide (median)    %.3f s: resolve %.3f, moves %.3f, rows %.3f, marks %.3f\n",
                decideMedian, Median(steps.resolve), Median(steps.moves), Median(steps.rows),
                Median(steps.marks));
    std::printf("ratio decide/scan  %.3f\n", decideMedian / scanMedian);
    std::printf("preview cells      %.3f s (all rows again from the final state)\n\n",
                Median(steps.print));
  }
  WorstCaseIndex(files);
  return 0;
}
