/*
 * Runs the scheduler from the terminal. Both commands take the scheduler lock, build a schedule
 * model as of the last recorded pass and drive a TerminalScheduler, whose ReportRun prints a line
 * per due run and keeps whether any failed or was interrupted. tick does one pass and returns at
 * once when another scheduler holds the lock. scheduler waits for the lock, then makes a pass
 * about every second, rereading the store when its change stamp differs, until an interrupt. The
 * start of a pass is written to a file per store, so a later pass lists what fell due in between.
 */
#include "console/SchedulerCommands.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "base/Path.h"
#include "console/ProfileCommandSupport.h"
#include "console/TerminalHost.h"
#include "console/TerminalQuestions.h"
#include "console/TerminalText.h"
#include "engine/RunLock.h"
#include "engine/schedule/Scheduler.h"
#include "platform/FileUpdate.h"
#include "platform/Machine.h"
#include "platform/ProcessLock.h"
#include "platform/TerminalIO.h"
#include "platform/UserFolders.h"
#include "settings/ProfileClock.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

// A pass sleeps kPassMs in kSleepStepMs steps, so an interrupt is noticed within one step.
constexpr unsigned kPassMs = 1000;
constexpr unsigned kSleepStepMs = 100;
// How often the scheduler records its last pass when nothing ran.
constexpr int kPassesBetweenRecords = 60;

// The scheduler of the terminal program: unattended terminal profiles, a line per run.
class TerminalScheduler : public TdmScheduler {
 public:
  TerminalScheduler(const CliContext& context, const std::string& command, bool tellStates)
      : TdmScheduler(&owner_),
        context_(context),
        prefix_("zezivov-cli: " + command + ": "),
        status_(context.err, false, false),
        tellStates_(tellStates) {}

  bool RunFailed() const { return runFailed_; }
  // A profile's turn came since the last question.
  bool TakeRanSomething() { return std::exchange(ranSomething_, false); }
  // How the last run ended when an interrupt cut it short.
  std::optional<RunOutcome> InterruptedRun() const { return interruptedRun_; }

 protected:
  // With tellStates false, as for tick, nothing is printed. A kSchedulerStarted state, an empty
  // text or a text equal to the last one printed are skipped as well.
  void NotifySchedulerState(int state, const std::string&, const std::string& text) override {
    // The journal gets each news once: the next start, or why the scheduler stopped.
    if (!tellStates_ || text.empty() || state == kSchedulerStarted || text == lastText_) return;
    lastText_ = text;
    context_.out << TerminalText(text) << '\n';
    context_.out.flush();
  }
  void NotifySchedulerSensitiveState(bool) override {}
  // Each scheduled run gets a new unattended tTerminalProfile with an empty name, sharing owner_,
  // status_ and the report prefix.
  std::unique_ptr<tSyncProfileRun> CreateNewProfile() override {
    auto profile = std::make_unique<tTerminalProfile>(&owner_, "", status_, false);
    profile->ReportPrefix = prefix_;
    return profile;
  }
  // A profile that vanished is always reported. A loaded run that was not due prints nothing and
  // counts as no work. A due run sets ranSomething_ even when it is skipped as already running. A
  // failed outcome sets runFailed_, and an outcome seen while an interrupt is pending is kept for
  // the exit code.
  void ReportRun(const ScheduledRun& run) override {
    if (!run.loaded) {
      Line(context_.err, prefix_ + run.name + ": the profile no longer exists; not run");
      return;
    }
    if (!run.due) return;
    ranSomething_ = true;
    if (run.outcome == RunOutcome::kAlreadyRunning) {
      Line(context_.err, prefix_ + run.name + ": skipped: this profile is running already");
      return;
    }
    if (!run.storeProblem.empty()) Line(context_.err, prefix_ + run.name + ": " + run.storeProblem);
    Line(context_.out, run.name + ": " + OneLine(run.result));
    if (!RunWithoutError(run.outcome)) runFailed_ = true;
    if (platform::InterruptRequested()) interruptedRun_ = run.outcome;
  }

 private:
  // Each line is flushed at once, so output appears as runs happen even when the stream is a pipe.
  static void Line(std::ostream& stream, const std::string& text) {
    stream << TerminalText(text) << '\n';
    stream.flush();
  }

  const CliContext& context_;
  std::string prefix_;
  TerminalOwner owner_;
  TerminalStatus status_;
  bool tellStates_;
  std::string lastText_;
  bool runFailed_ = false;
  bool ranSomething_ = false;
  std::optional<RunOutcome> interruptedRun_;
};

// The moment of the last pass over this store, so that the next one, however late, runs what
// fell due in between exactly once.
std::string LastPassPath() {
  // The file lives under the state home in a zezivov folder and is named by StoreTag, so each
  // settings store keeps its own moment.
  return JoinPath(JoinPath(platform::StateHome(), "zezivov"), "scheduler-" + StoreTag() + ".last");
}

// A missing or unreadable file, text that is no number, or a value outside the date range all give
// nullopt, and callers then fall back to now.
std::optional<TDateTime> ReadLastPass() {
  std::string text;
  if (platform::ReadWholeFile(LastPassPath(), text) != platform::kOk) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !IsDateTimeInRange(value)) return std::nullopt;
  return value;
}

void RecordLastPass(TDateTime moment, const CliContext& context, const std::string& prefix) {
  const std::string path = LastPassPath();
  char text[40];
  // %.17g writes enough digits for strtod to read back the same double, and 40 chars hold it with
  // the newline.
  std::snprintf(text, sizeof text, "%.17g\n", moment);
  // The folder is created with mode 0700 and the file written with 0600, and its old content is
  // replaced without being read.
  platform::ErrorCode code = platform::CreateFolderTree(ParentPath(path), 0700);
  if (code == platform::kOk) {
    code = platform::UpdateFileLocked(path, [&](const std::string&) { return std::string(text); },
                                      0600);
  }
  // A failure is only printed and does not change the command's exit code.
  if (code != platform::kOk) {
    context.err << TerminalText(prefix + "the last pass cannot be recorded in " + path + ": " +
                                platform::SystemErrorText(code))
                << '\n';
  }
}

// The schedule as of the last pass: whatever fell due since then is listed.
ScheduleModel ModelSince(TDateTime lastPass) {
  ScheduleModelRequest request;
  request.moment = lastPass;
  return BuildScheduleModel(request);
}

// Sleeps one pass; false as soon as an interrupt asks the scheduler to end.
bool WaitForNextPass() {
  // Example: with 1000 and 100 ms the loop sleeps ten steps and checks before each one, and the
  // final check catches an interrupt that came during the last step.
  for (unsigned slept = 0; slept < kPassMs; slept += kSleepStepMs) {
    if (platform::InterruptRequested()) return false;
    platform::SleepMilliseconds(kSleepStepMs);
  }
  return !platform::InterruptRequested();
}

// For the command's lifetime, installs a question host with no input stream and the interrupt
// handling, and removes the host on every return path.
struct SchedulerSetup {
  std::shared_ptr<TerminalQuestions> questions;
  explicit SchedulerSetup(const CliContext& context)
      : questions(std::make_shared<TerminalQuestions>(nullptr, context.err)) {
    InstallQuestionHost(questions);
    platform::CatchInterrupts();
  }
  ~SchedulerSetup() { InstallQuestionHost(nullptr); }
};

// An interrupted run's outcome decides the code through RunExitCode, and otherwise any failed run
// gives kExitRunFailed.
int TickExitCode(const TerminalScheduler& scheduler) {
  if (const auto outcome = scheduler.InterruptedRun()) return RunExitCode(*outcome);
  return scheduler.RunFailed() ? kExitRunFailed : kExitOk;
}

}  // namespace

int RunTickCommand(const CliContext& context) {
  const std::string command = "tick";
  if (!context.args.empty()) return CliError(context, "usage: zezivov-cli tick");
  if (const int readOnly = RefuseReadOnly(context, command); readOnly != kExitOk) return readOnly;
  SchedulerSetup setup(context);
  platform::ProcessLock lock;
  long holder = 0;
  std::string problem;
  const platform::ErrorCode locked = LockScheduler(lock, holder, problem);
  // The scheduler that holds the lock does this pass's work.
  if (locked == platform::kLockViolation) return kExitOk;
  if (locked != platform::kOk) return CliError(context, command + ": " + problem);
  // The pass is recorded with this start, taken before the model is built and the tick runs, so
  // the next pass looks back to this moment.
  const TDateTime passStart = ProfileNow();
  TerminalScheduler scheduler(context, command, false);
  // With no recorded pass the model starts at this pass, so nothing from before is caught up.
  scheduler.SetModel(ModelSince(ReadLastPass().value_or(passStart)));
  scheduler.StartScheduler();
  scheduler.Tick();
  RecordLastPass(passStart, context, "zezivov-cli: " + command + ": ");
  return TickExitCode(scheduler);
}

int RunSchedulerCommand(const CliContext& context) {
  const std::string command = "scheduler";
  const std::string prefix = "zezivov-cli: " + command + ": ";
  if (!context.args.empty()) return CliError(context, "usage: zezivov-cli scheduler");
  if (const int readOnly = RefuseReadOnly(context, command); readOnly != kExitOk) return readOnly;
  SchedulerSetup setup(context);
  platform::ProcessLock lock;
  bool toldWaiting = false;
  // Repeats until the lock is taken. A lock held elsewhere is said once on err and tried again
  // every pass, any other error ends the command, and an interrupt while waiting ends it with
  // kExitOk.
  for (;;) {
    long holder = 0;
    std::string problem;
    const platform::ErrorCode locked = LockScheduler(lock, holder, problem);
    if (locked == platform::kOk) break;
    if (locked != platform::kLockViolation) return CliError(context, command + ": " + problem);
    if (!toldWaiting) {
      context.err << TerminalText(prefix + problem + " Waiting until it ends.") << '\n';
      toldWaiting = true;
    }
    if (!WaitForNextPass()) return kExitOk;
  }
  TerminalScheduler scheduler(context, command, true);
  // lastPass carries over from pass to pass, and storeStamp detects changes to the active store
  // file.
  TDateTime lastPass = ReadLastPass().value_or(ProfileNow());
  std::string storeStamp = platform::FileChangeStamp(ActiveStorePath());
  scheduler.SetModel(ModelSince(lastPass));
  scheduler.StartScheduler();
  int passesUnrecorded = 0;
  do {
    const TDateTime passStart = ProfileNow();
    // A store changed by another program is read again; an idle pass reads nothing.
    if (const std::string stamp = platform::FileChangeStamp(ActiveStorePath());
        stamp != storeStamp) {
      storeStamp = stamp;
      RereadSettings();
      // After a reread the model is built again from lastPass, and a scheduler that had stopped is
      // started again.
      scheduler.SetModel(ModelSince(lastPass));
      if (!scheduler.Active) scheduler.StartScheduler();
    }
    if (scheduler.Active) scheduler.Tick();
    // An interrupted run leaves the loop before lastPass moves, so the moment recorded after the
    // loop is the start of the previous pass.
    if (scheduler.InterruptedRun()) break;
    lastPass = passStart;
    // Example: 59 idle passes write nothing and the 60th writes, while a pass that ran a profile
    // writes at once and restarts the count.
    if (scheduler.TakeRanSomething() || ++passesUnrecorded >= kPassesBetweenRecords) {
      RecordLastPass(lastPass, context, prefix);
      passesUnrecorded = 0;
    }
  } while (WaitForNextPass());
  // This record also covers a loop that ended by an interrupt during the sleep.
  RecordLastPass(lastPass, context, prefix);
  // A service that ends between runs ends well; its failed runs were told line by line.
  if (const auto outcome = scheduler.InterruptedRun()) return RunExitCode(*outcome);
  return kExitOk;
}

}  // namespace zezivov
