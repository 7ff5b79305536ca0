// Several zezivov-cli processes changing one store at the same moment: each keeps its change, and
// a deleted profile stays deleted. The processes start together on a barrier (a pipe that the
// test closes), and each race runs several rounds, since one round may not overlap.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {
namespace {

enum class Store { kIni, kRegistry };

class ConcurrentCommandsTest : public IsolatedTest, public ::testing::WithParamInterface<Store> {
 protected:
  ProcessResult Cli(std::vector<std::string> args) {
    if (GetParam() == Store::kIni) args.insert(args.begin(), {"--ini", temp() / "store.ini"});
    return RunProcess(BuiltProgram("zezivov-cli"), args);
  }
  std::string Field(const std::string& name, const std::string& field) {
    std::istringstream lines(Cli({"fields", name}).out);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(field + "=")) return line.substr(field.size() + 1);
    }
    return "(none)";
  }
  // Runs every body in a child process of its own, all released at once; the exit codes.
  static std::vector<int> RunTogether(const std::vector<std::function<bool()>>& bodies) {
    int barrier[2];
    if (::pipe(barrier) != 0) return {};
    std::vector<pid_t> children;
    for (const auto& body : bodies) {
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(barrier[1]);
        char unused;
        while (::read(barrier[0], &unused, 1) > 0) {
        }
        ::_exit(body() ? 0 : 1);
      }
      children.push_back(child);
    }
    ::close(barrier[0]);
    ::close(barrier[1]);  // go
    std::vector<int> codes;
    for (pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
  }
};

INSTANTIATE_TEST_SUITE_P(BothBackEnds, ConcurrentCommandsTest,
                         ::testing::Values(Store::kIni, Store::kRegistry),
                         [](const auto& info) { return info.param == Store::kIni ? "Ini" : "Registry"; });

// Three processes set three fields of one profile over and over: every last value arrives.
TEST_P(ConcurrentCommandsTest, ParallelSetsOfDifferentFieldsAllArrive) {
  ASSERT_EQ(Cli({"new", "p", "/l", "/r"}).exitCode, 0);
  const std::vector<std::string> fields = {"RepeatDays", "RepeatHours", "WaitMinutes"};
  constexpr int kRounds = 4;
  constexpr int kSets = 12;
  for (int round = 1; round <= kRounds; ++round) {
    std::vector<std::function<bool()>> loops;
    for (const std::string& field : fields) {
      loops.push_back([&, field] {
        for (int i = 1; i <= kSets; ++i) {
          if (Cli({"set", "p", field + "=" + std::to_string(round * 100 + i)}).exitCode != 0) {
            return false;
          }
        }
        return true;
      });
    }
    EXPECT_EQ(RunTogether(loops), std::vector<int>(fields.size(), 0));
    for (const std::string& field : fields) {
      EXPECT_EQ(Field("p", field), std::to_string(round * 100 + kSets)) << field << " round " << round;
    }
  }
}

// "set" racing "delete": once deleted, a profile is never written back (with its masks cut to
// what the option string holds), and "set" says that it is gone.
TEST_P(ConcurrentCommandsTest, SetRacingDeleteNeverBringsTheProfileBack) {
  const std::string longMasks = "*.txt;" + std::string(300, 'm') + ".doc";
  constexpr int kRounds = 12;
  for (int round = 1; round <= kRounds; ++round) {
    ASSERT_EQ(Cli({"new", "p", "/l", "/r"}).exitCode, 0);
    ASSERT_EQ(Cli({"set", "p", "FileMasks=" + longMasks}).exitCode, 0);
    const std::vector<int> codes = RunTogether({
        [&] {
          bool gone = false;
          for (int i = 1; i <= 6; ++i) {
            const ProcessResult set = Cli({"set", "p", "WaitMinutes=" + std::to_string(i)});
            const bool refused = set.exitCode == 2 &&
                                 set.err == "zezivov-cli: set: There is no profile named \"p\".\n";
            if (!(set.exitCode == 0 && !gone) && !refused) return false;
            gone = gone || refused;
          }
          return true;
        },
        [&] { return Cli({"delete", "p"}).exitCode == 0; },
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0})) << "round " << round;
    EXPECT_EQ(Cli({"list"}).out, "") << "round " << round;
    if (GetParam() == Store::kIni) {
      const std::string store = ReadFile(temp() / "store.ini");
      EXPECT_EQ(store.find("_p="), std::string::npos) << store;
    }
  }
}

}  // namespace
}  // namespace zezivov::test
