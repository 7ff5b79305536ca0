/*
 * Turns an entry's measured runs into Markdown and judges its budgets. Judge takes one of our
 * programs by label and compares it either with a peer's median wall or CPU time or with a
 * bytes-per-entry limit from peak RSS. EntryReport lists the trees and notes, one row per program,
 * and every ratio of ours to a peer. It then adds bytes per entry for ours, any failure or wrong
 * result, and the budget lines. result.measured is read by the same index as entry.programs, and a
 * program counts as measured only when it has wall times.
 */
#include "Report.h"

#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "ChildProcess.h"
#include "WorkFolder.h"

namespace zezivov::bench {
namespace {

// The precision comes from decimals: Fixed(1.23456, 3) gives "1.235", and Ratio(1.5) gives
// "1.50x".
std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Ratio(double value) { return Fixed(value, 2) + "x"; }

const char* MeasureName(Measure measure) {
  switch (measure) {
    case Measure::kWall: return "wall";
    case Measure::kCpu: return "CPU";
    case Measure::kBytesPerEntry: return "bytes per entry";
  }
  // Reached only for a value outside the three named measures.
  return "?";
}

// Returns the first program with that label that has at least one timed run. A program that failed
// before its first timed run counts as not measured.
const Measured* Find(const Entry& entry, const EntryResult& result, const std::string& label) {
  for (std::size_t i = 0; i < entry.programs.size(); ++i) {
    if (entry.programs[i].label == label && !result.measured[i].wall.empty()) {
      return &result.measured[i];
    }
  }
  return nullptr;
}

double BytesPerEntry(const Entry& entry, const Measured& ours) {
  // Peak RSS is in KiB. A count of zero divides by 1 instead, and 51200 KiB over 100000 entries
  // gives 524.288 bytes, shown as 524.
  return static_cast<double>(ours.peakRssKiB) * 1024 /
         static_cast<double>(std::max<std::uint64_t>(1, entry.entriesPerSide));
}

std::string BudgetText(const Entry& entry, const Budget& budget) {
  std::string text = "entry " + std::to_string(entry.number) + " " + entry.name + ": " +
                     budget.ours + " at most ";
  if (budget.measure == Measure::kBytesPerEntry) {
    return text + Fixed(budget.limit, 0) + " bytes per entry (peak RSS over the " +
           std::to_string(entry.entriesPerSide) + " files and folders of one side)";
  }
  return text + Ratio(budget.limit) + " " + budget.peer + " (" + MeasureName(budget.measure) + ")";
}

BudgetResult Judge(const Entry& entry, const EntryResult& result, const Budget& budget) {
  const std::string text = BudgetText(entry, budget);
  // A wrong result misses every budget of the entry, whatever the figures say.
  if (!result.wrong.empty()) return {"MISS " + text + ": a run was wrong: " + result.wrong, false};
  const Measured* ours = Find(entry, result, budget.ours);
  if (ours == nullptr) return {"MISS " + text + ": not measured", false};
  double value = 0;
  std::string shown;
  if (budget.measure == Measure::kBytesPerEntry) {
    value = BytesPerEntry(entry, *ours);
    shown = Fixed(value, 0);
  } else {
    const Measured* peer = Find(entry, result, budget.peer);
    if (peer == nullptr) return {"MISS " + text + ": the peer was not measured", false};
    const bool wall = budget.measure == Measure::kWall;
    // This is a ratio of medians, not a median of ratios. Ours at 3.0 s against a peer at 2.0 s
    // gives 1.50x, which holds a limit of 1.5 because the test below is <=.
    value = Median(wall ? ours->wall : ours->cpu) / Median(wall ? peer->wall : peer->cpu);
    shown = Ratio(value);
  }
  const bool held = value <= budget.limit;
  return {std::string(held ? "PASS " : "MISS ") + text + ": " + shown, held};
}

std::string ProgramRow(const Program& program, const Measured& measured, const Shorten& shorten) {
  std::string row = "| " + program.label + (program.note.empty() ? "" : " (" + program.note + ")") +
                    " | `" + shorten(CommandText(program.argv)) + "` | ";
  // A program without timed runs still gets its row, with dashes in all five figures.
  if (measured.wall.empty()) return row + "- | - | - | - | - |\n";
  // Min and max are over wall times only, while the CPU column shows a median.
  const auto [least, most] = std::minmax_element(measured.wall.begin(), measured.wall.end());
  return row + Fixed(Median(measured.wall), 3) + " | " + Fixed(*least, 3) + " | " +
         Fixed(*most, 3) + " | " + Fixed(Median(measured.cpu), 3) + " | " +
         SizeText(static_cast<double>(measured.peakRssKiB) * 1024) + " |\n";
}

std::string RatioTable(const Entry& entry, const EntryResult& result) {
  std::string table = "| ratio | wall | CPU |\n|---|---:|---:|\n";
  for (std::size_t i = 0; i < entry.programs.size(); ++i) {
    // Pairs every measured program of ours with every measured peer, so two of ours and three
    // peers give six rows.
    if (!entry.programs[i].ours || result.measured[i].wall.empty()) continue;
    for (std::size_t j = 0; j < entry.programs.size(); ++j) {
      if (entry.programs[j].ours || result.measured[j].wall.empty()) continue;
      const Measured& ours = result.measured[i];
      const Measured& peer = result.measured[j];
      table += "| " + entry.programs[i].label + " / " + entry.programs[j].label + " | " +
               Ratio(Median(ours.wall) / Median(peer.wall)) + " | " +
               Ratio(Median(ours.cpu) / Median(peer.cpu)) + " |\n";
    }
  }
  return table;
}

}  // namespace

std::vector<BudgetResult> JudgeBudgets(const Entry& entry, const EntryResult& result) {
  std::vector<BudgetResult> judged;
  for (const Budget& budget : entry.budgets) judged.push_back(Judge(entry, result, budget));
  return judged;
}

std::string EntryReport(const Entry& entry, const EntryResult& result,
                        const std::vector<BudgetResult>& budgets, const Shorten& shorten) {
  std::string text = "## Entry " + std::to_string(entry.number) + " " + entry.name + ": " +
                     entry.work + "\n\n";
  for (const std::string& tree : entry.trees) text += "- " + shorten(tree) + "\n";
  for (const std::string& note : entry.notes) text += "- " + shorten(note) + "\n";
  text += "\n| program | command | median s | min s | max s | CPU s | peak RSS |\n"
          "|---|---|---:|---:|---:|---:|---:|\n";
  for (std::size_t i = 0; i < entry.programs.size(); ++i) {
    text += ProgramRow(entry.programs[i], result.measured[i], shorten);
  }
  text += "\n" + RatioTable(entry, result);
  for (std::size_t i = 0; i < entry.programs.size(); ++i) {
    // No bytes-per-entry line is written when entriesPerSide is 0.
    if (!entry.programs[i].ours || result.measured[i].wall.empty() || entry.entriesPerSide == 0) {
      continue;
    }
    text += "\nBytes per entry, " + entry.programs[i].label + ": " +
            Fixed(BytesPerEntry(entry, result.measured[i]), 0) + " (peak RSS over " +
            std::to_string(entry.entriesPerSide) + " files and folders of one side)\n";
  }
  // Failure and wrong-result texts go through shorten because they can contain log paths.
  if (!result.failed.empty()) text += "\nCOULD NOT RUN: " + shorten(result.failed) + "\n";
  if (!result.wrong.empty()) text += "\nWRONG RESULT: " + shorten(result.wrong) + "\n";
  text += "\n";
  for (const BudgetResult& budget : budgets) text += "- " + shorten(budget.line) + "\n";
  return text + "\n";
}

}  // namespace zezivov::bench
