// Any text read as INI and written again is a fixed point: read and written once more it gives
// the same text, and every key reads the same value from both.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/IniDocument.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "IniDocumentFuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zezivov::IniDocument first = zezivov::IniDocument::Parse(text);
  const std::string once = first.Serialize();
  const zezivov::IniDocument second = zezivov::IniDocument::Parse(once);
  if (second.Serialize() != once) Fail("the written text changes when read and written again");
  for (const zezivov::IniDocument::Section& section : first.Sections()) {
    for (const zezivov::IniDocument::Entry& entry : section.entries) {
      if (entry.raw) continue;
      if (first.Read(section.name, entry.key) != entry.value) Fail("a key reads another entry");
      if (second.Read(section.name, entry.key) != entry.value) Fail("a value changed when written");
    }
  }
  return 0;
}
