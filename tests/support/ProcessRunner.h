#pragma once
// Runs a program of ours as a child process and collects its exit code and output.
#include <string>
#include <vector>

namespace zezivov::test {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs program (a path) with args, the current environment plus extraEnv ("NAME=value"), and
// input on its standard input.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "",
                         const std::vector<std::string>& extraEnv = {});

// The path of one of our built programs ("zezivov-cli", "zezivov").
std::string BuiltProgram(const std::string& name);

}  // namespace zezivov::test
