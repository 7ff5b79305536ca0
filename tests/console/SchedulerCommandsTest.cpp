// zezivov-cli tick and scheduler as whole processes on real trees and a real store: what falls
// due runs once, one scheduler per store, and a service that ends on SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "console/PreviewTestSupport.h"
#include "engine/RunLock.h"
#include "platform/ProcessLock.h"
#include "support/ProcessRunner.h"

namespace zezivov::test {
namespace {

// The stored form of a moment this many seconds from the clock, in the tests' UTC.
std::string StoredMoment(std::time_t seconds) {
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

std::string FromNow(int seconds) { return StoredMoment(std::time(nullptr) + seconds); }

// A child process of the program whose output goes to files, for a test that acts while it
// runs.
class Background {
 public:
  Background(const std::string& program, const std::vector<std::string>& args,
             const std::string& folder)
      : out_(folder + "/out.txt"), err_(folder + "/err.txt") {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int none = ::open("/dev/null", O_RDONLY);
      ::dup2(none, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      std::vector<char*> argv = {const_cast<char*>(program.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~Background() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  std::string Out() const { return FileExists(out_) ? ReadFile(out_) : ""; }
  std::string Err() const { return FileExists(err_) ? ReadFile(err_) : ""; }
  // Waits (at most 60 seconds, for a loaded machine) until done answers true.
  template <typename Done>
  bool WaitFor(Done done) const {
    for (int i = 0; i < 600; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
  }
  // Sends signal and collects the exit code (-1 when the process did not exit by itself).
  int EndWith(int signal) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string out_;
  std::string err_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

class SchedulerCommandsTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    // No per-user runtime folder: the locks lie beside the store, inside this test's folder.
    Keep("ZEZIVOV_RUN_USER_ROOT", temp() / "no-run-user");
  }
  std::string Field(const std::string& profile, const std::string& field) {
    const ProcessResult fields = Cli({"fields", profile});
    const std::string key = "\n" + field + "=";
    const std::string text = "\n" + fields.out;
    const size_t at = text.find(key);
    if (at == std::string::npos) return "(none)";
    const size_t start = at + key.size();
    return text.substr(start, text.find('\n', start) - start);
  }
  // A left-to-right profile with one file to copy, scheduled hourly from nextRun.
  void Scheduled(const std::string& name, const std::string& nextRun) {
    const std::string from = temp() / (name + "-left");
    BuildTree(from, {File("a.txt", name)});
    BuildTree(temp() / (name + "-right"), {});
    ASSERT_EQ(Cli({"new", name, from, temp() / (name + "-right")}).exitCode, 0);
    const ProcessResult set =
        Cli({"set", name, "RightToLeft=N", "Scheduled=J", "NextRun=" + nextRun, "Repeat=J",
             "RepeatMode=1", "RepeatDays=0", "RepeatHours=1", "RepeatMinutes=0"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
  }
  bool Copied(const std::string& name) { return FileExists(temp() / (name + "-right/a.txt")); }
  // The last pass as the scheduler records it, seconds from now.
  void LastPass(int secondsFromNow) {
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
    OpenSettingsFile(IniPath(), IniStartCheck::kTestOnly);
    const double value = UnixSecondsToDateTime(static_cast<double>(std::time(nullptr) +
                                                                   secondsFromNow));
    char text[40];
    std::snprintf(text, sizeof text, "%.17g\n", value);
    WriteFile(temp() / ("home/.local/state/zezivov/scheduler-" + StoreTag() + ".last"), text);
    UseRegistrySettings();
  }
};

// What fell due since the last pass runs, once; what fell due before it is not caught up.
TEST_F(SchedulerCommandsTest, TickRunsWhatFellDueSinceTheLastPass) {
  const std::string due = FromNow(-60);
  Scheduled("due", due);
  Scheduled("older", FromNow(-300));
  Scheduled("later", FromNow(3600));
  LastPass(-120);
  const ProcessResult first = Cli({"tick"});
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, "due: 1 copied\n");
  EXPECT_TRUE(Copied("due"));
  EXPECT_FALSE(Copied("older"));
  EXPECT_FALSE(Copied("later"));
  std::tm advanced{};
  ::strptime(due.c_str(), "%Y-%m-%d %H:%M:%S", &advanced);
  EXPECT_EQ(Field("due", "NextRun"), StoredMoment(::timegm(&advanced) + 3600));
  const ProcessResult second = Cli({"tick"});
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.out, "");
}

TEST_F(SchedulerCommandsTest, AFailedRunExitsOneAndUnschedulesWhileNoError) {
  Scheduled("p", FromNow(-30));
  ASSERT_EQ(Cli({"set", "p", "RepeatMode=0", "LeftPath=" + temp() / "missing"}).exitCode, 0);
  LastPass(-60);
  const ProcessResult tick = Cli({"tick"});
  EXPECT_EQ(tick.exitCode, 1) << tick.out << tick.err;
  EXPECT_EQ(Field("p", "Scheduled"), "N");
}

// Another scheduler of the same store does this work: a tick runs nothing.
TEST_F(SchedulerCommandsTest, TickWithTheSchedulerRunningElsewhereRunsNothing) {
  Scheduled("p", FromNow(-30));
  LastPass(-60);
  SetSettingsKeyPath(kDefaultSettingsKeyPath);
  OpenSettingsFile(IniPath(), IniStartCheck::kTestOnly);
  platform::ProcessLock lock;
  long holder = 0;
  std::string problem;
  ASSERT_EQ(LockScheduler(lock, holder, problem), platform::kOk) << problem;
  UseRegistrySettings();
  const ProcessResult tick = Cli({"tick"});
  EXPECT_EQ(tick.exitCode, 0) << tick.err;
  EXPECT_EQ(tick.out, "");
  EXPECT_FALSE(Copied("p"));
  lock.Release();
  EXPECT_EQ(Cli({"tick"}).out, "p: 1 copied\n");
}

// The service runs a profile when it falls due, keeps an edit made meanwhile by another
// program, makes a second scheduler wait, and ends well on SIGTERM between runs.
TEST_F(SchedulerCommandsTest, TheSchedulerServiceRunsDueProfilesAndEndsOnSigterm) {
  Scheduled("p", FromNow(4));
  LastPass(-60);  // a slow start still finds the profile due
  WriteFile(temp() / "first/.keep", "");
  WriteFile(temp() / "second/.keep", "");
  Background service(program, {"--ini", IniPath(), "scheduler"}, temp() / "first");
  ASSERT_TRUE(service.WaitFor([&] { return !service.Out().empty(); })) << service.Err();
  EXPECT_NE(service.Out().find("Scheduler is running. Next profile starts on "),
            std::string::npos);
  Background waiting(program, {"--ini", IniPath(), "scheduler"}, temp() / "second");
  ASSERT_TRUE(waiting.WaitFor([&] { return !waiting.Err().empty(); }));
  EXPECT_EQ(waiting.Err(), "zezivov-cli: scheduler: The scheduler already runs in another "
                           "program (process " + std::to_string(service.pid()) +
                               "). Waiting until it ends.\n");
  ASSERT_EQ(Cli({"set", "p", "WaitMinutes=7"}).exitCode, 0);
  ASSERT_TRUE(service.WaitFor([&] { return service.Out().find("p: 1 copied\n") !=
                                            std::string::npos; }))
      << service.Out() << service.Err();
  EXPECT_TRUE(Copied("p"));
  EXPECT_EQ(Field("p", "WaitMinutes"), "7");
  EXPECT_EQ(service.EndWith(SIGTERM), 0) << service.Err();
  EXPECT_EQ(waiting.EndWith(SIGTERM), 0) << waiting.Err();
  EXPECT_EQ(service.Out().find("p: 1 copied\n"), service.Out().rfind("p: 1 copied\n"));
}

// SIGTERM during a run cancels it as "run" does: nothing half-written under the final name, the
// result line, and the run's exit code.
TEST_F(SchedulerCommandsTest, SigtermDuringARunCancelsItSafely) {
  Scheduled("p", FromNow(4));
  BuildTree(temp() / "p-left", {File("big.bin", std::string(8 * 1024 * 1024, 'b'))});
  ASSERT_EQ(Cli({"set", "p", "SpeedLimit=J", "SpeedLimitMBps=1"}).exitCode, 0);
  LastPass(-60);
  WriteFile(temp() / "service/.keep", "");
  Background service(program, {"--ini", IniPath(), "scheduler"}, temp() / "service");
  // The copy of the big file has begun when the program holds it open and its new file (named
  // or not, in the right folder) as well.
  const std::string right = temp() / "p-right";
  const std::string source = temp() / "p-left/big.bin";
  const std::string fds = "/proc/" + std::to_string(service.pid()) + "/fd";
  ASSERT_TRUE(service.WaitFor([&] {
    bool reading = false;
    bool writing = false;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(fds, ignored)) {
      const std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
      reading = reading || target == source;
      writing = writing || target.starts_with(right + "/");
    }
    return reading && writing;
  })) << service.Out() << service.Err();
  EXPECT_EQ(service.EndWith(SIGTERM), 1) << service.Err();
  EXPECT_FALSE(FileExists(right + "/big.bin"));
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(right, ignored)) {
    EXPECT_EQ(entry.path().filename(), "a.txt");
  }
  EXPECT_NE(service.Out().find("p: "), std::string::npos) << service.Out();
  EXPECT_NE(service.Out().find("canceled"), std::string::npos) << service.Out();
}

}  // namespace
}  // namespace zezivov::test
