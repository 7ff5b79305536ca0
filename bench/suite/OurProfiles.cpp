/*
 * Makes our program's profiles in the suite's store and builds the command lines that run or
 * preview them. MakeProfile runs "new" and then "set" with the common fields followed by the
 * caller's, and both steps write one log beside the store. A failing step throws, so if "set"
 * fails, the profile already exists from "new" when the error reaches the caller.
 */
#include "OurProfiles.h"

#include <stdexcept>

#include "ChildProcess.h"

namespace zezivov::bench {
namespace {

// Any nonzero exit throws with the command's text, so MakeProfile stops at the first failing step.
void Run(const std::vector<std::string>& argv, const std::string& log) {
  if (RunChild(argv, {log}).exitCode != 0) {
    throw std::runtime_error(CommandText(argv) + " failed (see " + log + ")");
  }
}

}  // namespace

std::vector<std::string> CommonFields() {
  return {"RecycleOverwritten=N", "RecycleDeleted=N", "MultipleVersions=N", "CreateEmptyFolders=J"};
}

std::vector<std::string> MakeProfile(const OurProgram& ours, const std::string& name,
                                     const std::string& left, const std::string& right,
                                     const std::vector<std::string>& fields) {
  const std::string log = ours.store + ".log";
  Run({ours.cli, "--ini", ours.store, "new", name, left, right}, log);
  std::vector<std::string> set = CommonFields();
  set.insert(set.end(), fields.begin(), fields.end());
  std::vector<std::string> argv = {ours.cli, "--ini", ours.store, "set", name};
  argv.insert(argv.end(), set.begin(), set.end());
  Run(argv, log);
  // Returns the common fields followed by the caller's, in the order they were passed to "set".
  return set;
}

std::vector<std::string> RunCommand(const OurProgram& ours, const std::string& name) {
  return {ours.cli, "--ini", ours.store, "run", name, "--unattended"};
}

std::vector<std::string> PreviewCommand(const OurProgram& ours, const std::string& name) {
  return {ours.cli, "--ini", ours.store, "preview", name};
}

}  // namespace zezivov::bench
