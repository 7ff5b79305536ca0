#pragma once
// The suite's entries: the trees each works on, our profiles and the peers doing the same work,
// how the state is restored before each run, how our result is checked, and the budgets.
#include <string>
#include <vector>

#include "OurProfiles.h"
#include "Suite.h"
#include "WorkFolder.h"

namespace zezivov::bench {

struct SuiteSettings {
  std::string work;    // WORKDIR, absolute
  double scale = 1.0;  // the trees' size: 1 for the figures that count, less for a smoke run
  OurProgram ours;
};

constexpr int kEntryCount = 5;

// The trees the entries need that are not there yet, and the copies their runs make.
Needs NeedsOf(const std::vector<int>& entries, const SuiteSettings& settings, int runs);

// Makes the entry's trees (or reuses them) and profiles. Throws std::runtime_error.
Entry MakeEntry(int number, const SuiteSettings& settings);

// Where the trees that runs left behind go until DiscardSetAside deletes them, after the timing.
std::string DiscardFolder(const std::string& work);
void DiscardSetAside(const std::string& work);

// The name the entry goes by ("copy"); "" when there is no such entry.
std::string EntryName(int number);

}  // namespace zezivov::bench
