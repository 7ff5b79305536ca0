// The scan (list, merge, sort) of two generated trees of 100 000 files each against
// `find LEFT RIGHT -printf '%s %T@\n'` on the same trees: median of five warm runs each, the
// ratio, and the heap bytes the file list holds per entry.
//
//   scan_benchmark [FOLDER]   (default: $TMPDIR or /tmp, + "/zezivov-scan-bench")
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/SyncProfilePrep.h"
#include "BenchSupport.h"

namespace {

using zezivov::bench::Median;
using zezivov::bench::Seconds;

using zezivov::tSyncProfilePrep;

constexpr int kTopFolders = 10;
constexpr int kSubFolders = 100;
constexpr int kFilesPerFolder = 100;  // 10 x 100 x 100 = 100 000 files per side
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

// A deterministic tree; the right side differs from the left in every 97th file.
void Generate(const std::string& root, bool right) {
  for (int t = 0; t < kTopFolders; ++t) {
    for (int s = 0; s < kSubFolders; ++s) {
      const std::string folder =
          root + "/top" + std::to_string(t) + "/Folder " + std::to_string(s);
      std::filesystem::create_directories(folder);
      for (int f = 0; f < kFilesPerFolder; ++f) {
        const int n = (t * kSubFolders + s) * kFilesPerFolder + f;
        const std::string path = folder + "/file_" + std::to_string(n) + ".dat";
        std::ofstream(path) << std::string(static_cast<size_t>(n % 37), 'x');
        const long long seconds = 1500000000LL + n + (right && n % 97 == 0 ? 3600 : 0);
        const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                                   {static_cast<time_t>(seconds), 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
      }
    }
  }
  std::ofstream(root + "/.complete") << "done";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string base = zezivov::bench::TreeBase(argc > 1 ? argv[1] : nullptr, "zezivov-scan-bench");
  const std::string left = base + "/left";
  const std::string right = base + "/right";
  zezivov::bench::PrepareTrees(base, Generate);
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
