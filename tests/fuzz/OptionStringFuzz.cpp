// Any text long enough to be an option string decodes into a profile whose encoding has the
// fixed length again, whatever the columns held.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings/SettingsProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zezivov::tSettingsProfile profile("fuzz");
  if (!profile.DecodeOptions(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const std::string encoded = profile.EncodeOptions();
  if (encoded.size() != zezivov::kOptionStringLength) {
    std::fprintf(stderr, "OptionStringFuzz: encoded to %zu bytes instead of %zu\n", encoded.size(),
                 zezivov::kOptionStringLength);
    std::abort();
  }
  return 0;
}
