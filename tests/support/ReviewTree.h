#pragma once
// A review list backed by real files: a left and a right folder below the test's folder, and an
// EntryListBuilder whose entries stand for the files written there (the left file newer).
#include <filesystem>
#include <string>

#include "engine/decide/ReviewCounting.h"
#include "support/EntryListBuilder.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {

class ReviewTree {
 public:
  explicit ReviewTree(const std::string& folder)
      : left(folder + "/left"), right(folder + "/right") {
    std::filesystem::create_directories(left);
    std::filesystem::create_directories(right);
    list.Bases(left, right);
  }

  // A file of leftSize bytes on the left and rightSize on the right (0: none on that side).
  void File(const std::string& path, int leftSize, int rightSize) {
    if (leftSize > 0) WriteFile(left + "/" + path, std::string(static_cast<size_t>(leftSize), 'l'));
    if (rightSize > 0) {
      WriteFile(right + "/" + path, std::string(static_cast<size_t>(rightSize), 'r'));
    }
    list.Add(path, leftSize > 0 ? FileSide(kNewer, leftSize) : Nothing(),
             rightSize > 0 ? FileSide(leftSize > 0 ? kOlder : kNewer, rightSize) : Nothing());
  }
  void Folder(const std::string& path) {
    std::filesystem::create_directories(left + "/" + path);
    std::filesystem::create_directories(right + "/" + path);
    list.Folder(path, true, true);
  }

  std::string left, right;
  EntryListBuilder list;

 private:
  const platform::FileTime kOlder = Utc(2021, 6, 1, 10, 0, 0);
  const platform::FileTime kNewer = Utc(2022, 6, 1, 10, 0, 0);
};

// The counters of profile's rows as they are now, counted again row by row.
inline ReviewCounters RecountRows(const tSyncProfilePrep& profile) {
  ReviewCounters recount;
  for (std::int32_t row = 1; row <= profile.RowCount; ++row) {
    const auto index = static_cast<size_t>(profile.RowMap[static_cast<size_t>(row)]);
    CountReviewRow(recount, *profile.FileList[index], +1);
  }
  return recount;
}

}  // namespace zezivov::test
