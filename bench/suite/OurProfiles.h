#pragma once
// Our program's profiles, made in the suite's own store through zezivov-cli "new" and "set",
// as a user would make them.
#include <string>
#include <vector>

namespace zezivov::bench {

struct OurProgram {
  std::string cli;    // zezivov-cli
  std::string store;  // the INI file given with --ini
};

// Every profile has these: no trash and no versions, and empty folders made as the peers make
// them (only trees at a small scale have any), so that a run does the same work as its peers;
// the rest keeps the editor's defaults (moved-file detection on).
std::vector<std::string> CommonFields();

// Makes the profile name from left to right with CommonFields() and fields; the fields it set.
// Throws std::runtime_error with the program's complaint.
std::vector<std::string> MakeProfile(const OurProgram& ours, const std::string& name,
                                     const std::string& left, const std::string& right,
                                     const std::vector<std::string>& fields);

// The command that runs a profile unattended, and the one that previews it.
std::vector<std::string> RunCommand(const OurProgram& ours, const std::string& name);
std::vector<std::string> PreviewCommand(const OurProgram& ours, const std::string& name);

}  // namespace zezivov::bench
