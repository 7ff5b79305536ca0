#pragma once
// What every zezivov-cli command receives, and the shared ways it reports.
#include <iosfwd>
#include <string>
#include <vector>

namespace zezivov {

inline constexpr int kExitOk = 0;
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitUsage = 2;

struct CliContext {
  std::vector<std::string> args;  // the command's own arguments
  std::ostream& out;
  std::ostream& err;
};

// Writes "zezivov-cli: " + message as one line on err and returns kExitUsage.
int CliError(const CliContext& context, const std::string& message);

}  // namespace zezivov
