// The editor's form on the offscreen platform: every bound field shown and read back, the
// conversions of the binding, the enabling rules and simplified scheduling, driven by clicks and
// keys.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <optional>

#include "host/ProfileForm.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileFields.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

// The fixed "now" for every test, 15 March 2024 at 10:30. It is installed as the profile clock in
// SetUp, so values counted from now are known.
const TDateTime kNow = EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0);

// Hour and minute default to 0, giving midnight.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
  return EncodeDate(y, mo, d) + EncodeTime(h, mi, 0);
}

class ProfileFormTest : public test::IsolatedTest {
 public:
  void SetUp() override {
    test::IsolatedTest::SetUp();
    // Installs the fixed clock before anything is shown. It also replaces the question host with a
    // scripted one that records each text in asked instead of showing a box.
    SetProfileClock([] { return kNow; });
    questions_ = std::make_shared<test::ScriptedQuestions>();
    InstallQuestionHost(questions_);
    form_.show();
  }
  // Removes both the fixed clock and the scripted question host, so later tests see neither.
  void TearDown() override {
    InstallQuestionHost(nullptr);
    SetProfileClock(nullptr);
  }

  template <class T>
  T* control(const char* name) {
    // When form_.control finds nothing, a failure naming the control is recorded and null is still
    // returned.
    T* found = form_.control<T>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Brings the notebook pages holding widget to the front, as a person would before using it.
  static void reveal(QWidget* widget) {
    // For a QTabWidget, a page's parent is its internal stack and the stack's parent is the tab
    // widget, so each ancestor is checked against its grandparent. Walking all the way up turns
    // nested notebooks to the right page at every level.
    for (QWidget* page = widget; page != nullptr; page = page->parentWidget()) {
      QWidget* stack = page->parentWidget();
      auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
      if (tabs != nullptr && tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
    }
  }
  void click(const char* name) {
    QAbstractButton* button = control<QAbstractButton>(name);
    reveal(button);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void type(const char* name, const QString& text) {
    QLineEdit* edit = control<QLineEdit>(name);
    reveal(edit);
    // What is typed replaces the selected text, as it does for a person.
    edit->selectAll();
    // keyClicks with empty text would type nothing and leave the old selection, so Delete clears
    // it.
    if (text.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QTest::keyClicks(edit, text);
    }
  }
  tSettingsProfile read(const tSettingsProfile& base) {
    // ReadFromForm writes into a copy of base; base itself is left as it was.
    tSettingsProfile read = base;
    form_.ReadFromForm(read);
    return read;
  }

  TProfileForm form_;
  std::shared_ptr<test::ScriptedQuestions> questions_;
};

// A profile whose every bound field the form can show as it is.
tSettingsProfile ShowableProfile() {
  // Values sit at the edges the controls have to carry: 9999 for day and minute counts, the
  // largest int for RepeatTimes, 99999 seconds, a non-ASCII folder name and a base-folder list
  // with backslashes.
  tSettingsProfile p("Shown");
  p.LeftPath = "/data/left side";
  p.RightPath = "/media/stick/right";
  p.FileMasks = "*.txt;*.doc";
  p.ExcludeMasks = "*.tmp";
  p.Ignore2Secs = p.Ignore1Hour = p.Scheduled = p.Repeat = p.AutoUpdate = true;
  p.NextRun = At(2024, 4, 1, 6, 45);
  p.LastRun = 45000.25;
  p.LastResult = "Done, 3 files copied";
  p.RepeatDays = 9999;
  p.RepeatHours = 23;
  p.RepeatMinutes = 59;
  p.RepeatMode = 2;
  p.RepeatTimes = 2147483647;
  p.DatabaseSafe = p.WaitForFileAccess = true;
  p.WaitMinutes = 9999;
  p.IncludeSubfolders = p.UnattendedAlways = p.LeftToRight = true;
  p.SelectBaseFolderItems = p.DetectMoved = p.CreateEmptyFolders = true;
  p.UAOverwriteReadOnly = p.UAOverwriteLarger = p.UAOverwriteNewer = p.UADeleteFiles = true;
  p.RecycleOverwritten = p.RecycleDeleted = p.ProcessHiddenFiles = p.SearchHiddenFolders = true;
  p.RemoveEmptiedFolders = p.MultipleVersions = true;
  p.MaxVersions = 9999;
  p.UseVersionsFolder = p.OlderSubfolder = true;
  p.VersionsFolder = "Ältere Versionen";
  // Both warnings are off so they differ from their reset values, which the reset test expects to
  // be on.
  p.WarnReadOnly = p.WarnLarger = false;
  p.WarnMoving = p.RetryListBuild = true;
  p.RetrySeconds = 99999;
  p.SpeedLimit = true;
  p.SpeedLimitMBps = 12345.67;
  p.FilterSizes = true;
  p.MinSize = 123456789;
  p.MaxSize = 9999999999999LL;
  p.FilterTimestamps = true;
  p.MinDate = EncodeDate(2000, 1, 2);
  // The last day ends at 0.99999 of a day, which the timestamp case below also expects after a
  // read-back.
  p.MaxDate = EncodeDate(2100, 5, 6) + 0.99999;
  p.VolumeLabel = "BACKUP";
  p.CacheRightList = p.SimplifiedPage = p.MoveFiles = true;
  p.UseZipPackages = true;
  p.FilesPerPackage = 10000;
  p.MaxPackageFileSize = 123456789;
  p.BaseFolderItems = "\\docs*,\\pics*?/\\backup*";
  return p;
}

TEST_F(ProfileFormTest, EveryBoundControlExists) {
  for (const ProfileField& field : ProfileFields()) {
    // Unbound fields and list-selection bindings are skipped; every other field's binding must
    // name a control the form holds.
    if (!field.binding.bound() || field.binding.conversion == EditorConversion::kListSelection) {
      continue;
    }
    EXPECT_NE(form_.control<QWidget>(field.binding.control), nullptr) << field.name;
  }
}

// Shown and read back without a touch, every field is what it was.
TEST_F(ProfileFormTest, AShownProfileReadsBackUnchanged) {
  const tSettingsProfile shown = ShowableProfile();
  form_.ShowInForm(shown);
  const tSettingsProfile back = read(shown);
  // Fields are compared through FieldValueText, so each field's own text form decides equality.
  for (const ProfileField& field : ProfileFields()) {
    EXPECT_EQ(FieldValueText(field, back), FieldValueText(field, shown)) << field.name;
  }
}

struct ConversionCase {
  const char* name;
  std::function<void(tSettingsProfile&)> stored;
  std::function<void(ProfileFormTest&)> edit;  // what a person does, or nothing
  std::function<void(ProfileFormTest&, const tSettingsProfile&)> check;
};

TEST_F(ProfileFormTest, ConversionsOfTheBinding) {
  const ConversionCase cases[] = {
      {"0 versions show as 0 and an unchecked box, and store no versions",
       [](tSettingsProfile& p) {
         p.MaxVersions = 0;
         p.MultipleVersions = true;
       },
       nullptr,
       [](ProfileFormTest& t, const tSettingsProfile& p) {
         EXPECT_EQ(t.control<QLineEdit>("edMaxVersions")->text(), "0");
         EXPECT_FALSE(t.control<QCheckBox>("cbMultipleVersions")->isChecked());
         EXPECT_FALSE(p.MultipleVersions);
         EXPECT_EQ(p.MaxVersions, 0);
       }},
      {"age 40000 is no 'less than' but the timestamp filter",
       [](tSettingsProfile& p) {
         p.FilterTimestamps = true;
         p.MaxAgeDays = 40000;
       },
       nullptr,
       [](ProfileFormTest& t, const tSettingsProfile& p) {
         EXPECT_FALSE(t.control<QCheckBox>("cbFileAge")->isChecked());
         EXPECT_TRUE(t.control<QCheckBox>("cbFilterTimestamps")->isChecked());
         EXPECT_EQ(p.MaxAgeDays, kAgeFilterOff);
         EXPECT_TRUE(p.FilterTimestamps);
       }},
      {"age less than 30 days counts back from now",
       [](tSettingsProfile& p) {
         p.FilterTimestamps = true;
         p.MaxAgeDays = 30;
       },
       nullptr,
       [](ProfileFormTest& t, const tSettingsProfile& p) {
         // Counting 30 days back from 15 March 2024: 15 days reach 29 February, and 15 more reach
         // 14 February. The 10:30 time of day is dropped from MinDate.
         EXPECT_TRUE(t.control<QRadioButton>("rbAgeLessThan")->isChecked());
         EXPECT_EQ(t.control<QSpinBox>("spAgeDays")->value(), 30);
         EXPECT_EQ(p.MaxAgeDays, 30);
         EXPECT_EQ(p.MinAgeDays, 0);
         EXPECT_EQ(p.MinDate, EncodeDate(2024, 2, 14));
       }},
      {"age over 10 days",
       [](tSettingsProfile& p) {
         p.FilterTimestamps = true;
         p.MinAgeDays = 10;
       },
       nullptr,
       [](ProfileFormTest& t, const tSettingsProfile& p) {
         EXPECT_TRUE(t.control<QRadioButton>("rbAgeOver")->isChecked());
         EXPECT_EQ(p.MinAgeDays, 10);
         EXPECT_EQ(p.MaxAgeDays, kAgeFilterOff);
       }},
      {"a speed typed with a decimal comma", nullptr,
       [](ProfileFormTest& t) { t.type("edSpeedLimit", "1,5"); },
       [](ProfileFormTest&, const tSettingsProfile& p) { EXPECT_EQ(p.SpeedLimitMBps, 1.5); }},
      {"a speed that does not read is 1", nullptr,
       [](ProfileFormTest& t) { t.type("edSpeedLimit", "fast"); },
       [](ProfileFormTest&, const tSettingsProfile& p) { EXPECT_EQ(p.SpeedLimitMBps, 1.0); }},
      {"sizes typed as 64G and 1.5 M; one that does not read takes its default", nullptr,
       [](ProfileFormTest& t) {
         t.type("edMaxSize", "64G");
         t.type("edMinSize", "1.5 M");
         t.type("edMaxPackageFileSize", "lots");
       },
       [](ProfileFormTest&, const tSettingsProfile& p) {
         // M counts 1048576 bytes, so 1.5 M is 1572864. The unreadable "lots" falls back to
         // 5242880, which is 5 M.
         EXPECT_EQ(p.MaxSize, k64GiB);
         EXPECT_EQ(p.MinSize, 1572864);
         EXPECT_EQ(p.MaxPackageFileSize, 5242880);
       }},
      {"a size shown and left alone keeps its bytes",
       [](tSettingsProfile& p) { p.MinSize = 123456789; }, nullptr,
       [](ProfileFormTest& t, const tSettingsProfile& p) {
         // 123456789 / 1048576 is about 117.7376, shown to three decimals. Left alone, it reads
         // back as the exact bytes, not as the rounded text.
         EXPECT_EQ(t.control<QLineEdit>("edMinSize")->text(), "117.738 M");
         EXPECT_EQ(p.MinSize, 123456789);
       }},
      {"timestamp dates: the first day, and the last day to its end",
       [](tSettingsProfile& p) {
         p.FilterTimestamps = true;
         p.MinDate = At(2001, 2, 3, 12, 0);
         p.MaxDate = EncodeDate(2005, 3, 4);
       },
       nullptr,
       [](ProfileFormTest&, const tSettingsProfile& p) {
         // The time of day is cut from the first date, and the last date is carried to 0.99999 of
         // its day.
         EXPECT_EQ(p.MinDate, EncodeDate(2001, 2, 3));
         EXPECT_EQ(p.MaxDate, EncodeDate(2005, 3, 4) + 0.99999);
       }},
      {"numbers that do not read take their fallbacks", nullptr,
       [](ProfileFormTest& t) {
         // Each edit is emptied through the Delete key, and each field then takes its own
         // fallback.
         for (const char* name : {"edRepeatTimes", "edWaitMinutes", "edRetrySeconds",
                                  "edRepeatDays", "edMaxVersions"}) {
           t.type(name, "");
         }
       },
       [](ProfileFormTest&, const tSettingsProfile& p) {
         EXPECT_EQ(p.RepeatTimes, 1);
         EXPECT_EQ(p.WaitMinutes, 10);
         EXPECT_EQ(p.RetrySeconds, 30);
         EXPECT_EQ(p.RepeatDays, 0);
         EXPECT_EQ(p.MaxVersions, 2);
       }},
      {"a next run the picker cannot show becomes tomorrow at midnight",
       [](tSettingsProfile& p) {
         p.Scheduled = false;
         // Year 50 lies before anything the picker shows. With the clock at 15 March 2024, it
         // reads back as 16 March 2024 at 00:00.
         p.NextRun = EncodeDate(50, 6, 1);
       },
       nullptr,
       [](ProfileFormTest&, const tSettingsProfile& p) {
         EXPECT_EQ(p.NextRun, EncodeDate(2024, 3, 16));
       }},
      {"a volume label with & shows as itself and is stored as itself",
       [](tSettingsProfile& p) { p.VolumeLabel = "A&B"; }, nullptr,
       [](ProfileFormTest& t, const tSettingsProfile& p) {
         // In a Qt button text a single & marks a mnemonic, so the label doubles it; the stored
         // label keeps one.
         EXPECT_EQ(t.control<QCheckBox>("cbVolumeLabel")->text(), "Vol. must be: A&&B");
         EXPECT_EQ(p.VolumeLabel, "A&B");
       }},
      {"the versions folder loses '/'; '.' and '..' become Older",
       [](tSettingsProfile& p) { p.VersionsFolder = "a/b"; }, nullptr,
       [](ProfileFormTest& t, const tSettingsProfile& p) {
         EXPECT_EQ(t.control<QLineEdit>("edVersionsFolder")->text(), "ab");
         EXPECT_EQ(p.VersionsFolder, "ab");
         // Spaces around the dots do not keep " .. " from becoming Older.
         EXPECT_EQ(CleanedVersionsFolderName(" .. "), "Older");
         EXPECT_EQ(CleanedVersionsFolderName("."), "Older");
       }},
      {"the Basic side tab is SimplifiedPage", [](tSettingsProfile& p) { p.SimplifiedPage = true; },
       nullptr,
       [](ProfileFormTest& t, const tSettingsProfile& p) {
         // The Basic side tab is index 1 of tcSchedule.
         EXPECT_EQ(t.control<QTabWidget>("tcSchedule")->currentIndex(), 1);
         EXPECT_TRUE(p.SimplifiedPage);
       }},
  };
  // Each case starts from a fresh ShowableProfile, so one case's changes never reach the next. The
  // read-back starts from that same stored profile.
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    tSettingsProfile stored = ShowableProfile();
    if (c.stored) c.stored(stored);
    form_.ShowInForm(stored);
    if (c.edit) c.edit(*this);
    c.check(*this, read(stored));
  }
}

TEST_F(ProfileFormTest, ResetToDefaultValuesKeepsPathsAndMasks) {
  form_.ShowInForm(ShowableProfile());
  // The reset link is fired by emitting linkActivated directly, with any link text.
  emit control<QLabel>("lbResetDefaults")->linkActivated("reset");
  // Reading back over ShowableProfile shows what the reset changed. Paths and masks keep their
  // values; the rest take defaults such as 10 minutes, Older, 64 GiB and a one-day interval.
  const tSettingsProfile p = read(ShowableProfile());
  EXPECT_EQ(p.LeftPath, "/data/left side");
  EXPECT_EQ(p.FileMasks, "*.txt;*.doc");
  EXPECT_EQ(p.WaitMinutes, 10);
  EXPECT_EQ(p.VersionsFolder, "Older");
  EXPECT_FALSE(p.MultipleVersions);
  EXPECT_EQ(p.MaxSize, k64GiB);
  EXPECT_TRUE(p.RepeatDays == 1 && p.RepeatHours == 0 && p.RepeatMinutes == 0);
  EXPECT_TRUE(p.WarnReadOnly && p.WarnLarger);
  EXPECT_EQ(control<QLineEdit>("edVersionsFolder")->text(), "Older");
}

TEST_F(ProfileFormTest, LeavingTheVersionsFolderCleansItAndSaysSo) {
  form_.ShowInForm(ShowableProfile());
  const struct {
    const char* typed;
    const char* cleaned;
    bool told;
  } cases[] = {{"old/versions", "oldversions", true}, {"..", "Older", true}, {"kept", "kept", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The recorded questions are cleared so each case counts only its own warning.
    questions_->asked.clear();
    type("edVersionsFolder", c.typed);
    // editingFinished is emitted by hand, since typed keys alone do not finish a QLineEdit's edit.
    emit control<QLineEdit>("edVersionsFolder")->editingFinished();
    EXPECT_EQ(control<QLineEdit>("edVersionsFolder")->text(), c.cleaned);
    EXPECT_EQ(questions_->asked.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(questions_->asked[0],
                "WARNING: Illegal characters were removed from the folder name");
    }
  }
}

// 02:30 does not exist in Berlin on 30 March 2025; the pickers keep it as written.
TEST_F(ProfileFormTest, ANextRunInTheSpringForwardGapIsKept) {
  // The Berlin zone holds for this test only.
  test::TimeZone berlin("Europe/Berlin");
  tSettingsProfile stored = ShowableProfile();
  stored.NextRun = At(2025, 3, 30, 2, 30);
  form_.ShowInForm(stored);
  // The read-back must give back exactly 02:30, not a shifted time.
  EXPECT_EQ(read(stored).NextRun, At(2025, 3, 30, 2, 30));
}

// Each row: from a profile, clicks in order, then controls' states.
struct RuleCase {
  const char* name;
  std::function<void(tSettingsProfile&)> stored;
  std::vector<const char*> clicks;
  std::map<std::string, bool> enabled;
  std::map<std::string, bool> checked;
  std::map<std::string, QString> texts;
};

TEST_F(ProfileFormTest, EnablingRules) {
  // Left to right only, copying rather than moving, with mirroring on. This is the starting point
  // the first three rules change.
  auto oneWayMoving = [](tSettingsProfile& p) {
    p.LeftToRight = true;
    p.RightToLeft = false;
    p.MoveFiles = false;
    p.ExactMirror = true;
  };
  const RuleCase cases[] = {
      {"both directions: no moving, no mirror", oneWayMoving, {"cbRightToLeft"},
       {{"rbMoveFiles", false}, {"cbExactMirror", false}, {"cbCacheRightList", false}},
       {{"rbMoveFiles", false}, {"cbExactMirror", false}, {"rbNormalSync", true}},
       {}},
      {"left to right only: the right list may be cached", oneWayMoving, {},
       {{"rbMoveFiles", true}, {"cbExactMirror", true}, {"cbCacheRightList", true}},
       {{"cbExactMirror", true}}, {}},
      {"move mode: no mirror", oneWayMoving, {"rbMoveFiles"},
       {{"cbExactMirror", false}, {"lbExactMirrorNote", false}},
       {{"cbExactMirror", false}, {"rbMoveFiles", true}}, {}},
      {"waiting with 0 minutes waits 60",
       [](tSettingsProfile& p) {
         p.WaitForFileAccess = false;
         p.WaitMinutes = 0;
       },
       {"cbWaitForFileAccess"}, {{"edWaitMinutes", true}}, {}, {{"edWaitMinutes", "60"}}},
      {"no waiting: no minutes", [](tSettingsProfile& p) { p.WaitForFileAccess = true; },
       {"cbWaitForFileAccess"}, {{"edWaitMinutes", false}}, {}, {}},
      {"versions open the folder choice, an empty folder becomes Older",
       [](tSettingsProfile& p) {
         p.MultipleVersions = false;
         p.UseVersionsFolder = true;
         p.VersionsFolder = "";
       },
       {"cbMultipleVersions"},
       {{"edMaxVersions", true}, {"cbUseVersionsFolder", true}, {"edVersionsFolder", true},
        {"cbOlderTree", true}},
       {}, {{"edVersionsFolder", "Older"}}},
      {"no versions: no folder choice", [](tSettingsProfile& p) { p.MultipleVersions = true; },
       {"cbMultipleVersions"},
       {{"edMaxVersions", false}, {"cbUseVersionsFolder", false}, {"edVersionsFolder", false}},
       {}, {}},
      {"the two folder choices exclude each other", nullptr, {"cbOlderTree"}, {},
       {{"cbOlderTree", true}, {"cbOlderSubfolder", false}}, {}},
      {"timestamps and file age exclude each other",
       [](tSettingsProfile& p) {
         p.FilterTimestamps = true;
         p.MaxAgeDays = 30;
       },
       {"cbFilterTimestamps"},
       {{"pickMinDate", true}, {"spAgeDays", false}},
       {{"cbFilterTimestamps", true}, {"cbFileAge", false}}, {}},
      {"retry, speed and sizes open their edits",
       [](tSettingsProfile& p) { p.RetryListBuild = p.SpeedLimit = p.FilterSizes = false; },
       {"cbRetryListBuild", "cbSpeedLimit", "cbFilterSizes"},
       {{"edRetrySeconds", true}, {"edSpeedLimit", true}, {"edMinSize", true}}, {}, {}},
      {"no next run: no repeating", [](tSettingsProfile& p) { p.Scheduled = true; },
       {"cbNextRun"},
       {{"pickNextRunDate", false}, {"cbRepeat", false}, {"cbAutoUpdate", false},
        {"edRepeatDays", false}},
       {}, {}},
      {"'Only' opens the count and ends simplified scheduling",
       [](tSettingsProfile& p) {
         p.UseSimplified = true;
         p.RepeatDays = 1;
         p.RepeatHours = p.RepeatMinutes = 0;
         p.RepeatMode = 1;
       },
       {"rbRepeatOnly"}, {{"edRepeatTimes", true}}, {{"cbUseSimplified", false}}, {}},
  };
  // Clicks run in order, each revealing its notebook page first; then only the listed controls are
  // checked.
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    tSettingsProfile stored = ShowableProfile();
    if (c.stored) c.stored(stored);
    form_.ShowInForm(stored);
    for (const char* name : c.clicks) click(name);
    for (const auto& [name, enabled] : c.enabled) {
      EXPECT_EQ(control<QWidget>(name.c_str())->isEnabled(), enabled) << name;
    }
    for (const auto& [name, checked] : c.checked) {
      EXPECT_EQ(control<QAbstractButton>(name.c_str())->isChecked(), checked) << name;
    }
    for (const auto& [name, text] : c.texts) {
      EXPECT_EQ(control<QLineEdit>(name.c_str())->text(), text) << name;
    }
  }
}

TEST_F(ProfileFormTest, CheckingNextRunMovesAPastRunForward) {
  tSettingsProfile stored = ShowableProfile();
  // Next Run and Auto-Update start unchecked, with a past run on 1 March at 06:45 repeating daily.
  stored.Scheduled = stored.AutoUpdate = false;
  stored.NextRun = At(2024, 3, 1, 6, 45);
  stored.RepeatDays = 1;
  stored.RepeatHours = stored.RepeatMinutes = 0;
  form_.ShowInForm(stored);
  // Checking Next Run turns on Auto-Update and moves the run forward by whole days. 15 March 06:45
  // is already before 10:30, so the run lands on 16 March 06:45.
  click("cbNextRun");
  EXPECT_TRUE(control<QCheckBox>("cbAutoUpdate")->isChecked());
  EXPECT_EQ(control<QDateEdit>("pickNextRunDate")->date(), QDate(2024, 3, 16));
  EXPECT_EQ(control<QTimeEdit>("pickNextRunTime")->time(), QTime(6, 45));
}

// Simplified scheduling: a row's steps from a profile, then the schedule it stands for.
struct SimplifiedCase {
  const char* name;
  std::function<void(tSettingsProfile&)> stored;
  std::function<void(ProfileFormTest&)> steps;
  bool simplified;
  std::optional<std::tuple<int, int, int>> interval;  // days, hours, minutes read back
  std::optional<TDateTime> nextRun;
};

TEST_F(ProfileFormTest, SimplifiedSchedulingTransitions) {
  // Unscheduled, with a past next run. The daily case expects 02:30 on the day after now.
  auto unscheduled = [](tSettingsProfile& p) {
    p.Scheduled = p.UseSimplified = false;
    p.NextRun = At(2024, 3, 1, 2, 30);
  };
  // Every 15 minutes with Auto-Update, with the next run at 10:40, ten minutes after now.
  auto everyQuarter = [](tSettingsProfile& p) {
    p.Scheduled = p.Repeat = p.AutoUpdate = p.UseSimplified = true;
    p.RepeatDays = p.RepeatHours = 0;
    p.RepeatMinutes = 15;
    p.RepeatMode = 1;
    p.NextRun = At(2024, 3, 15, 10, 40);
  };
  const SimplifiedCase cases[] = {
      {"daily at the basic time: tomorrow 02:30, every day, indefinitely", unscheduled,
       [](ProfileFormTest& t) {
         // setChecked chooses the radio button without a click; only the simplified box is
         // clicked.
         t.control<QRadioButton>("rbRunDaily")->setChecked(true);
         t.click("cbUseSimplified");
       },
       true, std::tuple{1, 0, 0}, At(2024, 3, 16, 2, 30)},
      {"every N minutes, none typed: every 10, starting within two minutes", unscheduled,
       [](ProfileFormTest& t) {
         t.control<QRadioButton>("rbRunEvery")->setChecked(true);
         t.control<QLineEdit>("edEveryMinutes")->setText("");
         t.click("cbUseSimplified");
       },
       true, std::tuple{0, 0, 10}, At(2024, 3, 15, 10, 32)},
      {"a stored quarter-hourly schedule shows as simplified", everyQuarter, nullptr, true,
       std::tuple{0, 0, 15}, At(2024, 3, 15, 10, 40)},
      {"typing hours into the interval ends simplified scheduling", everyQuarter,
       [](ProfileFormTest& t) { t.type("edRepeatHours", "2"); }, false, std::tuple{0, 2, 15},
       std::nullopt},
      {"typing other minutes alone keeps it and shows them on the basic page", everyQuarter,
       [](ProfileFormTest& t) {
         t.type("edRepeatMinutes", "30");
         EXPECT_EQ(t.control<QLineEdit>("edEveryMinutes")->text(), "30");
       },
       true, std::tuple{0, 0, 30}, std::nullopt},
      {"unchecking Auto-Update ends it", everyQuarter,
       [](ProfileFormTest& t) { t.click("cbAutoUpdate"); }, false, std::nullopt, std::nullopt},
      {"unchecking it unchecks Next Run", everyQuarter,
       [](ProfileFormTest& t) {
         t.click("cbUseSimplified");
         EXPECT_FALSE(t.control<QCheckBox>("cbNextRun")->isChecked());
       },
       false, std::nullopt, std::nullopt},
      {"typing basic minutes chooses every N minutes and copies them", everyQuarter,
       [](ProfileFormTest& t) {
         t.type("edEveryMinutes", "20");
         EXPECT_TRUE(t.control<QRadioButton>("rbRunEvery")->isChecked());
       },
       true, std::tuple{0, 0, 20}, std::nullopt},
      {"a two-day interval shows as advanced", [](tSettingsProfile& p) {
         p.Scheduled = p.Repeat = p.AutoUpdate = p.UseSimplified = true;
         p.RepeatDays = 2;
         p.RepeatHours = p.RepeatMinutes = 0;
       },
       nullptr, false, std::tuple{2, 0, 0}, std::nullopt},
  };
  for (const SimplifiedCase& c : cases) {
    SCOPED_TRACE(c.name);
    tSettingsProfile stored = ShowableProfile();
    // Every case here sets stored, so it is called without a check.
    c.stored(stored);
    form_.ShowInForm(stored);
    if (c.steps) c.steps(*this);
    const tSettingsProfile p = read(stored);
    EXPECT_EQ(p.UseSimplified, c.simplified);
    // Simplified scheduling always reads back as scheduled, repeating, auto-updating and
    // RepeatMode 1.
    if (c.simplified) {
      EXPECT_TRUE(p.Scheduled && p.Repeat && p.AutoUpdate);
      EXPECT_EQ(p.RepeatMode, 1);
    }
    // An empty optional skips the interval or next-run check for cases that only test the switch.
    if (c.interval) {
      EXPECT_EQ(std::tuple(p.RepeatDays, p.RepeatHours, p.RepeatMinutes), *c.interval);
    }
    if (c.nextRun) {
      EXPECT_EQ(p.NextRun, *c.nextRun);
    }
  }
}

}  // namespace
}  // namespace zezivov
