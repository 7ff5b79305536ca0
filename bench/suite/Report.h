#pragma once
// The suite's report, in Markdown so that the same text reads in a terminal and in RESULTS.md:
// per entry the trees, a table of the programs' figures, our ratios to each peer and one PASS or
// MISS line per budget.
#include <functional>
#include <string>
#include <vector>

#include "Suite.h"

namespace zezivov::bench {

// Shortens paths and our program's location in what the report shows.
using Shorten = std::function<std::string(const std::string&)>;

std::vector<BudgetResult> JudgeBudgets(const Entry& entry, const EntryResult& result);

std::string EntryReport(const Entry& entry, const EntryResult& result,
                        const std::vector<BudgetResult>& budgets, const Shorten& shorten);

}  // namespace zezivov::bench
