#pragma once
// Reads a value straight from an INI file on disk, as another program would see it.
#include <optional>
#include <string>

#include "base/IniDocument.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {

inline std::optional<std::string> IniValueOnDisk(const std::string& path, const std::string& section,
                                                 const std::string& key) {
  return IniDocument::Parse(ReadFile(path)).Read(section, key);
}

}  // namespace zezivov::test
