#pragma once
// Whether a run left the right tree as it should: a fast wrong run is a failure, not a figure.
#include <string>
#include <vector>

#include "TreeDigest.h"

namespace zezivov::bench {

// How times are compared: whether folders' count, and in what unit (a copy made by a program that
// keeps times in 100 ns steps holds the time cut to that step).
struct TimeRule {
  bool folderTimes = true;
  std::int64_t unitNanoseconds = 1;
};

// "" when the tree at root holds exactly the entries of expected (files by path, size and time;
// folders by path, and by time as rule says), else the first difference.
std::string CompareTree(const std::vector<TreeEntry>& expected, const std::string& root,
                        const TimeRule& rule);

// The paths of the files in wanted that start does not hold with the same size and time: the
// files a run had to write to turn start into wanted.
std::vector<std::string> FilesToWrite(const std::vector<TreeEntry>& start,
                                      const std::vector<TreeEntry>& wanted);

// "" when every file of paths holds the same bytes below right as below left, else the first
// that differs.
std::string CompareContents(const std::string& left, const std::string& right,
                            const std::vector<std::string>& paths);

}  // namespace zezivov::bench
