// The scheduler's ticks on an injected clock over a real store and real trees: which profiles
// run, in what order, and where each one's schedule goes afterwards.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RunHost.h"
#include "base/FormatSettings.h"
#include "engine/RunLock.h"
#include "engine/schedule/Scheduler.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"
#include "support/ForeignLock.h"
#include "support/ScheduledProfile.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kHour = 1.0 / 24;

TDateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return EncodeDate(year, month, day) + EncodeTime(hour, minute, second);
}

class MarkingOwner : public test::RecordingOwner {
 public:
  bool running = false;
  bool RunInProgress() const override { return running; }
};

class TestScheduler : public TdmScheduler {
 public:
  using TdmScheduler::TdmScheduler;
  std::vector<std::string> states;
  std::vector<std::string> ran;  // the profiles whose turn ran, in order
  std::vector<RunOutcome> outcomes;
  int rebuilds = 0;
  // Called when a profile's turn has ended, before the list is rebuilt.
  std::function<void(const std::string&)> afterTurn;

 protected:
  void NotifySchedulerState(int state, const std::string& name, const std::string& text) override {
    states.push_back(std::to_string(state) + "|" + name + "|" + text);
  }
  void NotifySchedulerSensitiveState(bool) override {}
  std::unique_ptr<tSyncProfileRun> CreateNewProfile() override {
    auto profile = std::make_unique<test::HostedProfile>(Owner());
    profile->windowShown = false;
    return profile;
  }
  void UpdateProfileList(bool flag, TDateTime time) override {
    ++rebuilds;
    TdmScheduler::UpdateProfileList(flag, time);
  }
  void ReportRun(const ScheduledRun& run) override {
    if (run.loaded && run.due) {
      ran.push_back(run.name);
      outcomes.push_back(run.outcome);
    }
    if (afterTurn) afterTurn(run.name);
  }
};

class SchedulerTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    InstallQuestionHost(std::make_shared<test::ScriptedQuestions>());
    ::setenv("ZEZIVOV_RUN_USER_ROOT", (temp() / "no-run-user").c_str(), 1);
    SetCurrentFormats(FormatSettings{"dd/MM/yyyy", "hh:nn:ss", '.', ','});
    now = At(2025, 6, 2, 10, 0, 20);  // a Monday
    SetProfileClock([this] { return now; });
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
    ASSERT_TRUE(OpenSettingsFile(temp() / "store.ini"));
  }
  void TearDown() override {
    SetProfileClock(nullptr);
    SetCurrentFormats(FormatSettings{});
    InstallQuestionHost(nullptr);
    UseRegistrySettings();
    ::unsetenv("ZEZIVOV_RUN_USER_ROOT");
  }

  // A scheduled left-to-right profile with a file to copy, repeating hourly unless edit says
  // otherwise.
  void AddScheduled(const std::string& name, TDateTime nextRun,
                    const std::function<void(tSettingsProfile&)>& edit = {}) {
    tSettingsProfile profile = test::HourlyScheduledProfile(temp().path(), name, nextRun);
    if (edit) edit(profile);
    ASSERT_TRUE(AddProfile(profile).Done());
  }
  tSettingsProfile Stored(const std::string& name) {
    tSettingsProfile profile(name);
    EXPECT_TRUE(LoadProfile(profile)) << name;
    return profile;
  }
  // Starts the scheduler on the list as the window shows it now.
  void Start() {
    ScheduleModelRequest request;
    request.moment = now;
    scheduler.SetModel(BuildScheduleModel(request));
    scheduler.StartScheduler();
  }
  bool Stopped() const {
    return !scheduler.Active && !scheduler.states.empty() &&
           scheduler.states.back() == std::string("1||") + kNoMoreProfilesText;
  }

  TDateTime now = 0;
  MarkingOwner owner;
  TestScheduler scheduler{&owner};
};

TEST_F(SchedulerTest, ProfilesDueTogetherRunInOrderInOneTick) {
  AddScheduled("second", now + 30 * kSecond);
  AddScheduled("first", now + 10 * kSecond);
  AddScheduled("later", now + 2 * kHour);
  Start();
  scheduler.Tick();
  EXPECT_TRUE(scheduler.ran.empty());
  EXPECT_EQ(scheduler.states.back(),
            "3||Scheduler is running. Next profile starts on 02/06/2025 at 10:00:30");
  now += kHour / 60;
  scheduler.Tick();
  EXPECT_EQ(scheduler.ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(scheduler.rebuilds, 2);
  // Each advanced by its interval from its scheduled time, not from the clock.
  EXPECT_NEAR(Stored("first").NextRun, At(2025, 6, 2, 11, 0, 30), kSecond / 10);
  EXPECT_NEAR(Stored("second").NextRun, At(2025, 6, 2, 11, 0, 50), kSecond / 10);
  EXPECT_TRUE(scheduler.Active);
  EXPECT_TRUE(scheduler.TimerEnabled());
  EXPECT_EQ(scheduler.NextName, "first");
}

// What another program stores while a profile runs reaches the next turn: the list is read
// again after every run, and a profile deleted meanwhile is neither run nor saved again.
TEST_F(SchedulerTest, TheListIsReadAgainAfterEveryRun) {
  AddScheduled("a", now + 1 * kSecond);
  AddScheduled("b", now + 2 * kSecond);
  AddScheduled("c", now + 3 * kSecond);
  Start();
  now += 30 * kSecond;
  scheduler.afterTurn = [](const std::string& name) {
    if (name != "a") return;
    tSettingsProfile b("b");
    ASSERT_TRUE(UpdateProfile(b, [](tSyncProfileBase& p) {
                  p.Scheduled = false;
                  return std::string();
                }).Done());
    ASSERT_TRUE(DeleteProfile("c").Done());
  };
  scheduler.Tick();
  EXPECT_EQ(scheduler.ran, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(Stored("b").Scheduled);
  EXPECT_FALSE(ProfileExists("c"));
  EXPECT_TRUE(std::filesystem::is_empty(temp() / "b-right"));
}

TEST_F(SchedulerTest, AProfileDeletedBeforeItsTurnIsNotRunNorSavedAsAGhost) {
  AddScheduled("gone", now + 5 * kSecond);
  Start();
  ASSERT_TRUE(DeleteProfile("gone").Done());
  now += kHour / 60;
  scheduler.Tick();
  EXPECT_TRUE(scheduler.ran.empty());
  EXPECT_FALSE(ProfileExists("gone"));
  EXPECT_TRUE(std::filesystem::is_empty(temp() / "gone-right"));
  EXPECT_TRUE(Stopped());
}

// The repeat decision after a run, by its mode and its outcome.
TEST_F(SchedulerTest, TheRepeatDecision) {
  struct Case {
    const char* name;
    bool repeat;
    int mode;
    int times;
    bool fails;
    bool scheduledAfter;
    bool repeatAfter;
    int timesAfter;
  };
  const Case cases[] = {
      {"no repeat", false, 1, 0, false, false, false, 0},
      {"while no error, no error", true, 0, 0, false, true, true, 0},
      {"while no error, an error", true, 0, 0, true, false, true, 0},
      {"indefinitely, an error", true, 1, 0, true, true, true, 0},
      {"once more", true, 2, 1, false, true, false, 0},
      {"no times left", true, 2, 0, false, false, true, 0},
      {"three times", true, 2, 3, true, true, true, 2},
  };
  const TDateTime start = now;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now = start;
    const TDateTime due = now + 5 * kSecond;
    AddScheduled(c.name, due, [&](tSettingsProfile& p) {
      p.Repeat = c.repeat;
      p.RepeatMode = c.mode;
      p.RepeatTimes = c.times;
      if (c.fails) p.LeftPath = temp() / "missing";
    });
    Start();
    now += kHour / 60;
    scheduler.Tick();
    ASSERT_EQ(scheduler.ran.back(), c.name);
    const tSettingsProfile stored = Stored(c.name);
    EXPECT_EQ(stored.Scheduled, c.scheduledAfter);
    EXPECT_EQ(stored.Repeat, c.repeatAfter);
    EXPECT_EQ(stored.RepeatTimes, c.timesAfter);
    if (c.scheduledAfter) {
      EXPECT_NEAR(stored.NextRun, due + kHour, kSecond / 10);
    } else {
      EXPECT_NEAR(stored.LastModified, now, kSecond / 10);
    }
    // The last scheduled profile gone, the scheduler stops in the same tick.
    EXPECT_EQ(Stopped(), !c.scheduledAfter);
    ASSERT_TRUE(DeleteProfile(c.name).Done());
    scheduler.StopScheduler();
  }
}

// An interval of nothing runs the profile again some 15 seconds later, and again.
TEST_F(SchedulerTest, AZeroIntervalRunsAgainSoon) {
  AddScheduled("busy", now + 5 * kSecond, [](tSettingsProfile& p) { p.RepeatHours = 0; });
  Start();
  now += 10 * kSecond;
  scheduler.Tick();
  ASSERT_EQ(scheduler.ran.size(), 1u);
  EXPECT_NEAR(Stored("busy").NextRun, now + 15 * kSecond, kSecond / 10);
  now += 10 * kSecond;
  scheduler.Tick();
  EXPECT_EQ(scheduler.ran.size(), 1u);
  now += 6 * kSecond;
  scheduler.Tick();
  EXPECT_EQ(scheduler.ran.size(), 2u);
}

// Where the next run lands: weekdays, an interval that never reaches an allowed day, and a
// daily profile run late.
TEST_F(SchedulerTest, WhereTheNextRunLands) {
  struct Case {
    const char* name;
    TDateTime due;
    TDateTime runAt;
    std::function<void(tSettingsProfile&)> edit;
    TDateTime next;  // 0: unscheduled
  };
  const Case cases[] = {
      {"Sundays only", At(2025, 6, 1, 10, 0), At(2025, 6, 1, 10, 1),
       [](tSettingsProfile& p) {
         p.Weekdays = 1 << 6;
         p.RepeatHours = 0;
         p.RepeatDays = 1;
       },
       At(2025, 6, 8, 10, 0)},
      {"weekly from a Tuesday, Mondays only", At(2025, 6, 3, 10, 0), At(2025, 6, 3, 10, 1),
       [](tSettingsProfile& p) {
         p.Weekdays = 1;
         p.RepeatHours = 0;
         p.RepeatDays = 7;
       },
       0},
      // Run late at 21:30 for yesterday's 23:00: today's 23:00 is too close, tomorrow's holds.
      {"daily, run late", At(2025, 6, 1, 23, 0), At(2025, 6, 2, 21, 30),
       [](tSettingsProfile& p) {
         p.UseSimplified = true;
         p.AutoUpdate = true;
         p.RepeatHours = 0;
         p.RepeatDays = 1;
       },
       At(2025, 6, 3, 23, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddScheduled(c.name, c.due, c.edit);
    now = c.due - 60 * kSecond;
    Start();
    now = c.runAt;
    scheduler.Tick();
    ASSERT_FALSE(scheduler.ran.empty());
    EXPECT_EQ(scheduler.ran.back(), c.name);
    const tSettingsProfile stored = Stored(c.name);
    EXPECT_EQ(stored.Scheduled, c.next != 0);
    if (c.next != 0) {
      EXPECT_NEAR(stored.NextRun, c.next, kSecond / 10);
    }
    ASSERT_TRUE(DeleteProfile(c.name).Done());
    scheduler.StopScheduler();
  }
}

// A tick inside a run of the program (an attended review) would nest runs: it waits.
TEST_F(SchedulerTest, NoTickWhileTheOwnerRuns) {
  AddScheduled("p", now + 5 * kSecond);
  Start();
  now += 10 * kSecond;
  owner.running = true;
  scheduler.Tick();
  EXPECT_TRUE(scheduler.ran.empty());
  owner.running = false;
  scheduler.Tick();
  EXPECT_EQ(scheduler.ran, std::vector<std::string>{"p"});
}

// Another process runs the profile: nothing is done, which is no failure and uses no count.
TEST_F(SchedulerTest, AProfileRunningElsewhereIsSkippedAndTriedAgain) {
  struct Case {
    const char* name;
    bool repeat;
    int mode;
    int times;
    double nextAfterDue;  // days after the due time
  };
  const Case cases[] = {
      {"while no error", true, 0, 0, kHour},
      {"counted", true, 2, 1, kHour},
      {"no repeat", false, 1, 0, 0},  // a minute after the clock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDateTime due = now + 5 * kSecond;
    AddScheduled(c.name, due, [&](tSettingsProfile& p) {
      p.Repeat = c.repeat;
      p.RepeatMode = c.mode;
      p.RepeatTimes = c.times;
    });
    test::ForeignLock lock(RunLockPath(c.name));
    ASSERT_TRUE(lock.held());
    Start();
    now += kHour / 60;
    scheduler.Tick();
    lock.Release();
    ASSERT_FALSE(scheduler.outcomes.empty());
    EXPECT_EQ(scheduler.outcomes.back(), RunOutcome::kAlreadyRunning);
    EXPECT_TRUE(std::filesystem::is_empty(temp() / (std::string(c.name) + "-right")));
    const tSettingsProfile stored = Stored(c.name);
    EXPECT_TRUE(stored.Scheduled);
    EXPECT_EQ(stored.Repeat, c.repeat);
    EXPECT_EQ(stored.RepeatTimes, c.times);
    const TDateTime expected = c.nextAfterDue != 0 ? due + c.nextAfterDue : now + 60 * kSecond;
    EXPECT_NEAR(stored.NextRun, expected, kSecond / 10);
    ASSERT_TRUE(DeleteProfile(c.name).Done());
    scheduler.StopScheduler();
  }
}

// Due times are values: a two-digit year in the user's date format cannot make a profile due.
TEST_F(SchedulerTest, DueTimesDoNotDependOnTheDateFormat) {
  SetCurrentFormats(FormatSettings{"dd.MM.yy", "hh:nn:ss AM/PM", ',', '.'});
  AddScheduled("p", At(2025, 6, 2, 14, 0));
  Start();
  scheduler.Tick();
  EXPECT_TRUE(scheduler.ran.empty());
  EXPECT_EQ(scheduler.states.back(),
            "3||Scheduler is running. Next profile starts on 02.06.25 at 02:00:00 PM");
  now = At(2025, 6, 2, 14, 0, 1);
  scheduler.Tick();
  now += kSecond;
  scheduler.Tick();
  EXPECT_EQ(scheduler.ran.size(), 1u);
}

// On the days the clocks change, a daily run at 02:30 (a time that does not exist in spring
// and exists twice in autumn) runs once.
TEST_F(SchedulerTest, ADailyRunAtHalfPastTwoRunsOnceWhenTheClocksChange) {
  test::TimeZone berlin("Europe/Berlin");
  struct Case {
    const char* name;
    int month;
    int day;
  };
  for (const Case& c : {Case{"spring", 3, 30}, Case{"autumn", 10, 26}}) {
    SCOPED_TRACE(c.name);
    std::tm midnightUtc{};
    midnightUtc.tm_year = 2025 - 1900;
    midnightUtc.tm_mon = c.month - 1;
    midnightUtc.tm_mday = c.day;
    const std::time_t first = ::timegm(&midnightUtc) - 3600;
    auto localAt = [](std::time_t moment) {
      std::tm local{};
      ::localtime_r(&moment, &local);
      return At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
    };
    AddScheduled(c.name, At(2025, c.month, c.day, 2, 30), [](tSettingsProfile& p) {
      p.UseSimplified = true;
      p.AutoUpdate = true;
      p.RepeatHours = 0;
      p.RepeatDays = 1;
    });
    now = localAt(first);
    Start();
    const size_t before = scheduler.ran.size();
    for (std::time_t moment = first; moment <= first + 5 * 3600; moment += 60) {
      now = localAt(moment);
      scheduler.Tick();
    }
    EXPECT_EQ(scheduler.ran.size() - before, 1u);
    EXPECT_NEAR(Stored(c.name).NextRun, At(2025, c.month, c.day + 1, 2, 30), kSecond / 10);
    ASSERT_TRUE(DeleteProfile(c.name).Done());
    scheduler.StopScheduler();
  }
}

}  // namespace
}  // namespace zezivov
