#pragma once
// What the figures were measured on, and the peers they were measured against.
#include <string>
#include <vector>

#include "WorkFolder.h"

namespace zezivov::bench {

struct Peer {
  std::string program;      // as looked up in PATH
  std::string package;      // the Debian package that brings it
  std::string versionFlag;  // "--version"
};

// rsync, cp and find: the suite cannot run without them.
const std::vector<Peer>& RequiredPeers();
// The ones that join where installed.
const std::vector<Peer>& OptionalPeers();

// The full path of program in PATH, or "" when it is not there.
std::string FindInPath(const std::string& program);

// One line per fact: CPU model and cores, RAM, kernel, file system and device, the peers'
// versions, our program's version and commit.
std::vector<std::string> MachineBlock(const FileSystemFacts& fileSystem, const std::string& cli,
                                      const std::string& commit);

}  // namespace zezivov::bench
