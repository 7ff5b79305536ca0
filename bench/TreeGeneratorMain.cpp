// tree_generator: makes a benchmark tree, applies a mutation step to one, or reads one's digest;
// prints one line: files, folders, bytes and the digest over (path, size, time).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "TreeGenerator.h"
#include "TreeMutation.h"

namespace {

using namespace zezivov::bench;

// Printed alone to stdout for --help or -h, and to stderr after the message of every UsageError.
constexpr const char* kUsage =
    "usage: tree_generator small|empty|large TARGET [--seed N] [--scale F]\n"
    "       tree_generator mutate TARGET --seed N [--changed F] [--deleted F] [--moved F]"
    " [--added F]\n"
    "       tree_generator digest TARGET\n"
    "small: 100000 files of 0 to 16 KiB in 936 folders; empty: 1000000 empty files in about\n"
    "2500 folders; large: 20 files of 50 MiB. TARGET must be missing or empty. --scale multiplies\n"
    "the number of files (default 1), --seed picks the tree (default 1). mutate changes the\n"
    "tree in place: shares of its files changed (default 0.01), deleted, moved and added (0.005\n"
    "each).\n";

// Thrown for a malformed command line. It does not derive from std::exception, so only main's
// first handler takes it, printing the usage and exiting with 2.
struct UsageError {
  std::string message;
};

template <class T>
T ParseNumber(std::string_view option, std::string_view text) {
  T value{};
  // Both checks are needed: ec catches text that is not a number or overflows T, and the end
  // pointer rejects trailing characters, so "12x" fails where from_chars alone would read 12. For
  // an unsigned T a leading minus fails too.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    throw UsageError{std::string(option) + " takes a number, not '" + std::string(text) + "'"};
  }
  return value;
}

// Reads "--name value" pairs after the target; set(name, value) returns false for an unknown one.
template <class Set>
void ParseOptions(int argc, char** argv, Set set) {
  // argv[1] is the command and argv[2] the target, so pairs start at argv[3]. A trailing option
  // without a value throws, and a value is taken as given even when it starts with --.
  for (int i = 3; i < argc; i += 2) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) throw UsageError{std::string(option) + " needs a value"};
    if (!set(option, std::string_view(argv[i + 1]))) {
      throw UsageError{"unknown option " + std::string(option)};
    }
  }
}

TreeSummary Generate(TreeKind kind, int argc, char** argv) {
  TreeSpec spec;
  spec.kind = kind;
  // Options left out keep the TreeSpec defaults, and a repeated option keeps its last value.
  ParseOptions(argc, argv, [&spec](std::string_view option, std::string_view value) {
    if (option == "--seed") spec.seed = ParseNumber<std::uint64_t>(option, value);
    else if (option == "--scale") spec.scale = ParseNumber<double>(option, value);
    else return false;
    return true;
  });
  return GenerateTree(argv[2], spec);
}

TreeSummary Mutate(int argc, char** argv) {
  MutationStep step;
  bool seeded = false;
  ParseOptions(argc, argv, [&](std::string_view option, std::string_view value) {
    // Maps the four share options to their fields; nullptr means the option is --seed or unknown.
    double* rate = option == "--changed" ? &step.rates.changed
                   : option == "--deleted" ? &step.rates.deleted
                   : option == "--moved"   ? &step.rates.moved
                   : option == "--added"   ? &step.rates.added
                                           : nullptr;
    if (rate != nullptr) {
      *rate = ParseNumber<double>(option, value);
    } else if (option == "--seed") {
      step.seed = ParseNumber<std::uint64_t>(option, value);
      seeded = true;
    } else {
      return false;
    }
    return true;
  });
  // Each step has its own seed: a default would make every step the same.
  if (!seeded) throw UsageError{"mutate needs --seed"};
  return MutateTree(argv[2], step);
}

TreeSummary Run(int argc, char** argv) {
  // Guarantees argv[2] for every command below.
  if (argc < 3) throw UsageError{"a command and a target are needed"};
  const std::string_view command = argv[1];
  // Tree kinds are tried first, so a kind's name always means generating. digest takes no options,
  // so any extra argument falls through to the unknown-command error.
  if (const auto kind = ParseTreeKind(command)) return Generate(*kind, argc, argv);
  if (command == "mutate") return Mutate(argc, argv);
  if (command == "digest" && argc == 3) return DigestTree(argv[2]);
  throw UsageError{"unknown command " + std::string(command)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  try {
    std::printf("%s\n", SummaryLine(Run(argc, argv)).c_str());
    return 0;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "tree_generator: %s\n%s", error.message.c_str(), kUsage);
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tree_generator: %s\n", error.what());
    return 1;
  }
}
