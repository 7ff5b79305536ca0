// An INI text of many sections (a registry or settings file grown large): its parse, a read of
// every section's key and of an absent one, a write into every section, and its serialization;
// median of three runs each.
//
//   ini_benchmark [SECTIONS]   (default: 100 000)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/IniDocument.h"
#include "BenchSupport.h"

namespace {

using zezivov::IniDocument;
using zezivov::bench::Median;
using zezivov::bench::Seconds;

constexpr int kDefaultSections = 100000;
constexpr int kRuns = 3;

std::string SectionName(int n) { return "Software\\Zezivov\\Profile " + std::to_string(n); }

// Mixed-case names so that every look-up folds, a comment and a blank line per section.
std::string GenerateText(int sections) {
  std::string text = "; generated\n";
  for (int n = 0; n < sections; ++n) {
    text += '[' + SectionName(n) + "]\n";
    text += "LeftPath=/home/user/data/" + std::to_string(n) + "\n";
    text += "RightPath=/media/backup/" + std::to_string(n) + "\n";
    text += "; last run\nLastRun=" + std::to_string(1700000000 + n) + "\n\n";
  }
  return text;
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "ini_benchmark: %s\n", what);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const int sections = argc > 1 ? std::atoi(argv[1]) : kDefaultSections;
  Check(sections > 0, "the section count must be positive");
  const std::string text = GenerateText(sections);
  std::vector<double> parses, reads, writes, serializes;
  for (int run = 0; run < kRuns; ++run) {
    IniDocument doc;
    parses.push_back(Seconds([&] { doc = IniDocument::Parse(text); }));
    reads.push_back(Seconds([&] {
      for (int n = 0; n < sections; ++n) {
        const std::string name = SectionName(n);
        Check(doc.Read(name, "lastrun").has_value(), "a key is missing");
        Check(!doc.Read(name, "Absent").has_value(), "an absent key was found");
      }
    }));
    writes.push_back(Seconds([&] {
      for (int n = 0; n < sections; ++n) doc.Write(SectionName(n), "LastResult", "OK");
    }));
    std::string out;
    serializes.push_back(Seconds([&] { out = doc.Serialize(); }));
    Check(out.size() > text.size(), "the written text lost lines");
  }
  std::printf("sections              %d (%zu bytes)\n", sections, text.size());
  std::printf("parse (median of %d)   %.3f s\n", kRuns, Median(parses));
  std::printf("read 2 keys each      %.3f s\n", Median(reads));
  std::printf("write 1 key each      %.3f s\n", Median(writes));
  std::printf("serialize             %.3f s\n", Median(serializes));
  return 0;
}
