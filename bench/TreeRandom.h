#pragma once
// The tree generator's own random numbers: xoshiro256** seeded through splitmix64, with bounded
// draws by rejection. The standard distributions differ between libraries, and a seed must give
// the same tree on every machine.
#include <cstdint>

namespace zezivov::bench {

inline std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The streams of one seed: each use draws from its own, so that drawing one more number for one
// purpose leaves everything drawn for the others as it was.
enum class RandomStream : std::uint64_t {
  kShape = 1,        // folder names, subfolder counts, files per folder
  kFiles = 2,        // file names, sizes, times, pool offsets
  kPool = 3,         // the bytes of the content pool
  kFolderTimes = 4,  // folder times
  kMutation = 5,     // which files a mutation step touches, and how
};

class Random {
 public:
  Random(std::uint64_t seed, RandomStream stream) {
    std::uint64_t state = seed;
    state = SplitMix64(state) + static_cast<std::uint64_t>(stream);
    for (std::uint64_t& word : state_) word = SplitMix64(state);
  }

  std::uint64_t Next() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t shifted = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
  }

  // Uniform in [0, count); count > 0.
  std::uint64_t Below(std::uint64_t count) {
    const std::uint64_t threshold = (0 - count) % count;  // 2^64 mod count: the biased low end
    for (;;) {
      const std::uint64_t value = Next();
      if (value >= threshold) return value % count;
    }
  }

  // Uniform in [low, high]; low <= high < 2^64 - 1.
  std::uint64_t Between(std::uint64_t low, std::uint64_t high) {
    return low + Below(high - low + 1);
  }

 private:
  static std::uint64_t RotateLeft(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
  }

  std::uint64_t state_[4];
};

}  // namespace zezivov::bench
