// The scan (list, merge, sort) of two generated trees against
// `find LEFT RIGHT -printf '%s %T@\n'` on the same trees: median of five warm runs each, the
// ratio, and the heap bytes the file list holds per entry. Left is the small tree (100 000 files
// in 936 folders), right the same after one mutation step (a few per cent of its files changed,
// deleted, moved or added).
//
//   scan_benchmark [FOLDER]   (default: $TMPDIR or /tmp, + "/zezivov-scan-bench")
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/SyncProfilePrep.h"
#include "BenchSupport.h"

namespace {

using zezivov::bench::Median;
using zezivov::bench::Seconds;
using zezivov::bench::TreeKind;
using zezivov::bench::TreeRecipe;

using zezivov::tSyncProfilePrep;

constexpr int kRuns = 5;

class BenchProfile : public tSyncProfilePrep {
 public:
  BenchProfile() : tSyncProfilePrep(nullptr, "bench") {}
  void ReadFromForm(zezivov::TProfileForm&) override {}
  void ShowInForm(zezivov::TProfileForm&) override {}
  zezivov::RunOutcome Execute(bool, bool) override { return {}; }
  bool UseRelativeItemPaths() const override { return true; }
  void SetListRow(int, const zezivov::ReviewRowCells&, const zezivov::TFileListEntry*, int,
                  int) override {}
  bool CancelRequested() override { return false; }
};

// Both sides start as the same small tree; the right one has gone one mutation step further.
TreeRecipe LeftTree() { return {{TreeKind::kSmall, /*seed=*/1}, {}}; }
TreeRecipe RightTree() { return {LeftTree().tree, {{/*seed=*/2}}}; }

}  // namespace

int main(int argc, char** argv) {
  const std::string base = zezivov::bench::TreeBase(argc > 1 ? argv[1] : nullptr, "zezivov-scan-bench");
  const std::string left = base + "/left";
  const std::string right = base + "/right";
  zezivov::bench::PrepareTrees(base, LeftTree(), RightTree());
  BenchProfile profile;
  profile.LeftPath = left;
  profile.RightPath = right;
  profile.IncludeSubfolders = true;
  profile.LeftToRight = profile.RightToLeft = true;
  const std::string find = "find '" + left + "' '" + right + "' -printf '%s %T@\\n' >/dev/null";
  auto scan = [&] {
    if (!profile.BuildFileList(true, false, true, true, false)) {
      std::fprintf(stderr, "the scan failed\n");
      std::exit(1);
    }
  };
  auto walk = [&] {
    if (std::system(find.c_str()) != 0) std::exit(1);
  };
  scan();  // warm the cache
  walk();
  std::vector<double> scans, finds;
  for (int run = 0; run < kRuns; ++run) {
    profile.ClearFileList();
    scans.push_back(Seconds(scan));
    finds.push_back(Seconds(walk));
  }
  profile.ClearFileList();
  ::malloc_trim(0);
  const size_t before = ::mallinfo2().uordblks;
  scan();
  const size_t after = ::mallinfo2().uordblks;
  const double scanMedian = Median(scans);
  const double findMedian = Median(finds);
  std::printf("entries            %d\n", profile.EntryCount);
  std::printf("scan (median of %d) %.3f s\n", kRuns, scanMedian);
  std::printf("find (median of %d) %.3f s\n", kRuns, findMedian);
  std::printf("ratio scan/find    %.2f\n", scanMedian / findMedian);
  std::printf("bytes per entry    %.0f\n",
              static_cast<double>(after - before) / static_cast<double>(profile.EntryCount));
  return 0;
}
