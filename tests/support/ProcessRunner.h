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

// A copy of one of our built programs in folder (made when absent), for a test that runs it as
// another user: the checkout may lie in a folder only its owner can enter, such as root's home.
std::string BuiltProgramCopy(const std::string& name, const std::string& folder);

}  // namespace zezivov::test
