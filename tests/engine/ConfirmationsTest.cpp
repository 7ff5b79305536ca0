// Overwrite safety: the question, its answers remembered for the copy phase, the profile's
// warning options and unattended permissions, and where each kind of question applies.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/EntryTexts.h"
#include "engine/run/Confirmations.h"
#include "engine/run/LogLines.h"
#include "engine/run/ResultCodes.h"
#include "support/RecordingProfile.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"

namespace zezivov {

// The editor page is a window of the desktop program; here only its address is handed around.
class TProfileForm {};

namespace {

// The scripted answers, with everything each info-choice question showed.
class RecordingChoices : public test::ScriptedQuestions {
 public:
  // One record per question asked, holding each argument so tests can check the message, the
  // items, the default and both files' facts.
  struct Shown {
    std::string message;
    std::vector<std::string> items;
    int defaultItem;
    FileFacts source, dest;
  };
  std::vector<Shown> shown;

  // Records the question, then lets the scripted base class supply the answer.
  int ChooseWithInfo(const std::string& message, const std::vector<std::string>& items,
                     int defaultItem, const FileFacts& source, const FileFacts& dest) override {
    shown.push_back({message, items, defaultItem, source, dest});
    return ScriptedQuestions::ChooseWithInfo(message, items, defaultItem, source, dest);
  }
};

// An owner whose editor form is never null, so the disable-warning answer has a form to show the
// profile in when the names match.
class OwnerWithEditor : public test::RecordingOwner {
 public:
  TProfileForm* EditorForm() const override { return &form_; }

 private:
  // mutable because EditorForm is const yet hands out a non-const pointer.
  mutable TProfileForm form_;
};

// Every kind, used both as a loop range and, cast to int, as the index into ConfirmationState's
// per-kind arrays.
constexpr ConfirmKind kAllKinds[] = {ConfirmKind::kReadOnly, ConfirmKind::kLarger,
                                     ConfirmKind::kNewer, ConfirmKind::kDeletion};

// Whole-second times, the second one later, passed wherever a file must be the newer one.
const platform::FileTime kOlder = platform::FileTimeFromUnix(1577880000, 0);
const platform::FileTime kNewer = platform::FileTimeFromUnix(1577880060, 0);

class ConfirmationsTest : public ::testing::Test {
 protected:
  // The scripted questions become the installed host, so the profile's questions reach them;
  // TearDown removes them so no later test is answered by this script. The owner shows "Docs", the
  // profile's own name.
  void SetUp() override {
    questions = std::make_shared<RecordingChoices>();
    InstallQuestionHost(questions);
    owner.current = "Docs";
  }
  void TearDown() override { InstallQuestionHost(nullptr); }

  // Everything at its safest: every question asked, nothing allowed unattended.
  void AllQuestionsOn() {
    for (ConfirmKind kind : kAllKinds) {
      // The warning and permission options are reached through per-kind member pointers, so one
      // loop sets all four kinds.
      profile.*WarningOptionField(kind) = true;
      profile.*PermissionField(kind) = false;
    }
  }
  // Counts the recorded profile calls with exactly this text.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(profile.calls.begin(), profile.calls.end(), call));
  }

  std::shared_ptr<RecordingChoices> questions;
  OwnerWithEditor owner;
  test::RecordingProfile profile{&owner, "Docs"};
};

struct ConfirmCase {
  const char* name;
  bool unattended;
  bool warning;     // the kind's warning option
  bool permission;  // the kind's unattended permission
  const char* shownProfile;  // the profile the owner's editor shows
  int answer;                // the scripted answer, when asked
  // What follows:
  std::int32_t code;
  bool asked;
  bool answeredForAll, allowedForAll;
  bool warningAfter;
  bool canceled;
  bool shownInEditor;
};

TEST_F(ConfirmationsTest, EachAnswerGivesItsCodeAndIsRememberedAsThePartSays) {
  // Answers are item numbers: 1 and 2 act on this file only, 3 and 4 on all files of the kind, 5
  // on all files with the warning turned off, and 0 cancels.
  constexpr std::int32_t kGo = kResultDone, kNo = kResultConfirmationDenied,
                         kStop = kResultCanceled;
  const ConfirmCase cases[] = {
      // attended, warning on: asked
      {"not this file", false, true, false, "Docs", 1, kNo, true, false, true, true, false, false},
      {"this file", false, true, false, "Docs", 2, kGo, true, false, true, true, false, false},
      {"none of them", false, true, true, "Docs", 3, kNo, true, true, false, true, false, false},
      {"all of them", false, true, false, "Docs", 4, kGo, true, true, true, true, false, false},
      {"all, warning disabled", false, true, false, "Docs", 5, kGo, true, true, true, false, false,
       true},
      {"all, warning disabled, another profile shown", false, true, false, "Other", 5, kGo, true,
       true, true, false, false, false},
      {"cancel", false, true, true, "Docs", 0, kStop, true, false, true, true, true, false},
      // attended, warning off: allowed without a question
      {"warning off", false, false, false, "Docs", 1, kGo, false, true, true, false, false, false},
      // unattended: the permission answers, whatever the warning option
      {"unattended, permitted", true, true, true, "Docs", 1, kGo, false, true, true, true, false,
       false},
      {"unattended, not permitted", true, false, false, "Docs", 2, kNo, false, true, false, false,
       false, false},
  };
  // Each row runs for every kind, starting from all questions on, so only the kind under test
  // differs.
  for (ConfirmKind kind : kAllKinds) {
    for (const ConfirmCase& c : cases) {
      SCOPED_TRACE(std::string(ConfirmKindText(kind)) + ": " + c.name);
      AllQuestionsOn();
      profile.calls.clear();
      profile.cancelFlag = false;
      profile.ClearCanceled();
      questions->shown.clear();
      questions->answers = {c.answer};
      owner.current = c.shownProfile;
      profile.UnattendedRun = c.unattended;
      profile.*WarningOptionField(kind) = c.warning;
      profile.*PermissionField(kind) = c.permission;
      // Set up afresh for each row after the options change; the copy kept in before lets the loop
      // below check the other kinds.
      profile.SetUpConfirmations();
      const ConfirmationState before = profile.Confirmations;

      EXPECT_EQ(profile.ConfirmAction(kind, "/l/a.txt", "/r/a.txt", kNewer, kOlder, 20, 10),
                c.code);

      // Nothing is asked with the warning off or on an unattended run; unattended without
      // permission gives the denied code and remembers a refusal for all.
      EXPECT_EQ(questions->shown.size(), c.asked ? 1u : 0u);
      EXPECT_EQ(profile.Confirmations.Answered(kind), c.answeredForAll);
      EXPECT_EQ(profile.Confirmations.Allowed(kind), c.allowedForAll);
      EXPECT_EQ(profile.*WarningOptionField(kind), c.warningAfter);
      EXPECT_EQ(profile.IsCanceled(), c.canceled);
      // Answer 5 shows the profile in the editor only when the editor already shows "Docs"; with
      // "Other" shown it still turns the warning off.
      EXPECT_EQ(Count("ShowInForm"), c.shownInEditor ? 1 : 0);
      // Every asked question blinks the tray icon on and then off, in that order.
      const std::vector<std::string> blinks =
          c.asked ? std::vector<std::string>{"BlinkTrayIcon(true)", "BlinkTrayIcon(false)"}
                  : std::vector<std::string>{};
      std::vector<std::string> blinked;
      std::copy_if(profile.calls.begin(), profile.calls.end(), std::back_inserter(blinked),
                   [](const std::string& call) { return call.rfind("BlinkTrayIcon", 0) == 0; });
      EXPECT_EQ(blinked, blinks);
      // Nothing of the other kinds changes: their remembered answers match the snapshot and their
      // warnings stay on.
      for (ConfirmKind other : kAllKinds) {
        if (other == kind) continue;
        EXPECT_EQ(profile.Confirmations.Answered(other), before.AnsweredForAll[int(other)]);
        EXPECT_EQ(profile.Confirmations.Allowed(other), before.AllowedForAll[int(other)]);
        EXPECT_TRUE(profile.*WarningOptionField(other));
      }
    }
  }
}

// Each kind has its own message and four items, with item 1 the default; the deletion question has
// an empty source path.
TEST_F(ConfirmationsTest, TheQuestionShowsTheKindItsFourAnswersAndBothFiles) {
  struct Case {
    ConfirmKind kind;
    const char* message;
    std::vector<std::string> items;
    const char* sourcePath;
  };
  const Case cases[] = {
      {ConfirmKind::kReadOnly, "Destination File is read-only.",
       {"Do not overwrite this file", "Overwrite this file", "Do not overwrite any read-only files",
        "Overwrite all read-only files"},
       "/l/a.txt"},
      {ConfirmKind::kLarger, "Destination File is larger.",
       {"Do not overwrite this file", "Overwrite this file", "Do not overwrite any larger files",
        "Overwrite all larger files"},
       "/l/a.txt"},
      {ConfirmKind::kNewer, "Destination File is newer.",
       {"Do not overwrite this file", "Overwrite this file", "Do not overwrite any newer files",
        "Overwrite all newer files"},
       "/l/a.txt"},
      {ConfirmKind::kDeletion, "Destination File is to be deleted.",
       {"Do not delete this file", "Delete this file", "Do not delete any files",
        "Delete all unneeded files (so that mirror matches model)"},
       ""},
  };
  AllQuestionsOn();
  profile.SetUpConfirmations();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    questions->shown.clear();
    questions->answers = {1};
    // After the two paths come the destination's time, the source's time, the destination's size
    // and the source's size, so 2048 shows as the destination size and 1536 as the source size.
    profile.ConfirmAction(c.kind, c.sourcePath, "/r/a.txt", kNewer, kOlder, 2048, 1536);
    ASSERT_EQ(questions->shown.size(), 1u);
    const RecordingChoices::Shown& shown = questions->shown[0];
    EXPECT_EQ(shown.message, c.message);
    EXPECT_EQ(shown.items, c.items);
    EXPECT_EQ(shown.defaultItem, 1);
    EXPECT_EQ(shown.source.path, c.sourcePath);
    EXPECT_EQ(shown.source.date, FileTimeText(kOlder));
    EXPECT_EQ(shown.source.size, SizeText(1536));
    EXPECT_EQ(shown.dest.path, "/r/a.txt");
    EXPECT_EQ(shown.dest.date, FileTimeText(kNewer));
    EXPECT_EQ(shown.dest.size, SizeText(2048));
  }
}

// Without SetUpConfirmations every kind is denied and nothing is asked, even with an answer of 2
// scripted.
TEST_F(ConfirmationsTest, BeforeTheCopyPhaseSetsThemUpNothingIsConfirmed) {
  questions->answers = {2};
  for (ConfirmKind kind : kAllKinds) {
    EXPECT_EQ(profile.ConfirmAction(kind, "/l/a", "/r/a", kNewer, kOlder, 2, 1),
              kResultConfirmationDenied);
  }
  EXPECT_TRUE(questions->shown.empty());
}

TEST_F(ConfirmationsTest, OverwriteAllNewerFilesAsksOnceForTheWholeRun) {
  AllQuestionsOn();
  profile.SetUpConfirmations();
  // One answer of 4 covers all three files: each returns done with an empty log line, and only one
  // question is shown.
  questions->answers = {4};
  std::string logLine;
  for (const char* name : {"a", "b", "c"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(profile.ConfirmOverwrite({std::string("/l/") + name, kOlder, 10},
                                       {std::string("/r/") + name, kNewer, 10}, logLine),
              kResultDone);
    EXPECT_EQ(logLine, "");
  }
  ASSERT_EQ(questions->shown.size(), 1u);
  EXPECT_EQ(questions->shown[0].message, "Destination File is newer.");
}

struct OverwriteCase {
  const char* name;
  bool unattended;
  std::vector<int> answers;
  std::int64_t sourceSize, destSize;
  platform::FileTime sourceTime, destTime;
  std::vector<std::string> asked;
  std::int32_t code;
  const char* logLine;
};

// Larger is asked first, and newer only after larger is allowed. A refusal or a cancel at larger
// leaves the larger log line, and a copy with nothing to ask leaves an empty one.
TEST_F(ConfirmationsTest, ACopyChecksLargerThenNewerAndSaysWhyItKeptTheDestination) {
  const OverwriteCase cases[] = {
      {"larger refused", false, {1}, 10, 20, kOlder, kNewer, {"Destination File is larger."},
       kResultConfirmationDenied, "Larger file is not being overwritten: /r/a.txt"},
      {"larger allowed, newer refused", false, {2, 3}, 10, 20, kOlder, kNewer,
       {"Destination File is larger.", "Destination File is newer."}, kResultConfirmationDenied,
       "Newer file is not being replaced: /r/a.txt"},
      {"cancel at larger", false, {0}, 10, 20, kOlder, kNewer, {"Destination File is larger."},
       kResultCanceled, "Larger file is not being overwritten: /r/a.txt"},
      {"smaller and older", false, {}, 20, 10, kNewer, kOlder, {}, kResultDone, ""},
      {"the same second", false, {}, 10, 10, kOlder, kOlder + 9999999, {}, kResultDone, ""},
      {"newer within two seconds", false, {1}, 10, 10, kOlder + 9999999, kOlder + 10000000,
       {"Destination File is newer."}, kResultConfirmationDenied,
       "Newer file is not being replaced: /r/a.txt"},
      // Unattended without permission to overwrite larger files: kept, nothing asked.
      {"unattended larger", true, {}, 10, 20, kOlder, kOlder, {}, kResultConfirmationDenied,
       "Larger file is not being overwritten: /r/a.txt"},
  };
  // A destination 9999999 units later within the same second is not newer, yet one unit later
  // across into the next second is: the cases compare whole seconds, not the raw gap.
  for (const OverwriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    AllQuestionsOn();
    profile.UnattendedRun = c.unattended;
    profile.SetUpConfirmations();
    questions->shown.clear();
    questions->answers.assign(c.answers.begin(), c.answers.end());
    // logLine starts stale, so each case proves ConfirmOverwrite replaces it, with "" when nothing
    // was kept.
    std::string logLine = "stale";
    EXPECT_EQ(profile.ConfirmOverwrite({"/l/a.txt", c.sourceTime, c.sourceSize},
                                       {"/r/a.txt", c.destTime, c.destSize}, logLine),
              c.code);
    EXPECT_EQ(logLine, c.logLine);
    std::vector<std::string> asked;
    for (const auto& shown : questions->shown) asked.push_back(shown.message);
    EXPECT_EQ(asked, c.asked);
  }
}

// With versions kept, meaning on with a maximum above 0, only the newer question is asked;
// otherwise all four kinds are asked in turn, each answered 2.
TEST_F(ConfirmationsTest, BackupVersionsSkipAllButTheNewerQuestionOnlyWhenTheyAreKept) {
  struct Case {
    bool multipleVersions;
    std::int32_t maxVersions;
    bool versionsKept;
  };
  test::TempFolder folder;
  const std::string locked = folder / "absent";  // attributes that cannot be read
  for (const Case& c : {Case{true, 3, true}, Case{true, 0, false}, Case{false, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.multipleVersions) + "/" + std::to_string(c.maxVersions));
    AllQuestionsOn();
    profile.MultipleVersions = c.multipleVersions;
    profile.MaxVersions = c.maxVersions;
    profile.SetUpConfirmations();
    questions->shown.clear();
    questions->answers = {2, 2, 2, 2};
    std::string logLine;
    tWinFile64 destination;
    destination.Path = locked;
    // The stat of an absent path, whose attributes cannot be read, so the read-only question
    // applies whenever versions are not kept.
    const std::unique_ptr<tLxFileStat> stat = destination.GetStat();
    const ConfirmFile source{"/l/a", kOlder, 10}, dest{"/r/a", kNewer, 20};
    profile.ConfirmReadOnlyDestination(source, dest, destination, *stat);
    profile.ConfirmOverwrite(source, dest, logLine);
    // false: not freeing a medium, so the deletion question may be asked.
    profile.ConfirmDeletion(dest, false);
    std::vector<std::string> asked;
    for (const auto& shown : questions->shown) asked.push_back(shown.message);
    const std::vector<std::string> expected =
        c.versionsKept ? std::vector<std::string>{"Destination File is newer."}
                       : std::vector<std::string>{
                             "Destination File is read-only.", "Destination File is larger.",
                             "Destination File is newer.", "Destination File is to be deleted."};
    EXPECT_EQ(asked, expected);
  }
}

TEST_F(ConfirmationsTest, OnlyAFileWithoutWritePermissionOrWithUnknownAttributesIsReadOnly) {
  test::TempFolder folder;
  struct Case {
    const char* name;
    unsigned mode;  // 0: the file does not exist
    bool asks;
  };
  const Case cases[] = {
      {"plain.txt", 0644, false},
      {".hidden", 0644, false},  // a dot name does not keep anyone from writing
      {"locked.txt", 0444, true},
      {"absent", 0, true},  // attributes that cannot be read count as read-only
  };
  AllQuestionsOn();
  profile.SetUpConfirmations();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tWinFile64 destination;
    destination.Path = folder / c.name;
    if (c.mode != 0) {
      test::WriteFile(destination.Path, "x");
      ASSERT_EQ(::chmod(destination.Path.c_str(), c.mode), 0);
    }
    const std::unique_ptr<tLxFileStat> stat = destination.GetStat();
    questions->shown.clear();
    questions->answers = {1};
    // ReadOnlyQuestionApplies and ConfirmReadOnlyDestination agree: where it applies, answer 1
    // denies the overwrite, and where it does not, nothing is asked and the result is done.
    EXPECT_EQ(ReadOnlyQuestionApplies(profile, destination, *stat), c.asks);
    EXPECT_EQ(profile.ConfirmReadOnlyDestination({"/l/x", kOlder, 1},
                                                 {destination.Path, kOlder, 1}, destination,
                                                 *stat),
              c.asks ? kResultConfirmationDenied : kResultDone);
    EXPECT_EQ(questions->shown.size(), c.asks ? 1u : 0u);
  }
}

TEST_F(ConfirmationsTest, DeletionsAreNotAskedWhileFreeingAMediumAndAllowedForAllOnce) {
  AllQuestionsOn();
  profile.SetUpConfirmations();
  // While freeing a medium the deletion is done without a question.
  EXPECT_EQ(profile.ConfirmDeletion({"/r/a", kOlder, 5}, true), kResultDone);
  EXPECT_TRUE(questions->shown.empty());
  questions->answers = {4};
  // Answer 4 allows all deletions, so the later ones, of other paths and times, are done without a
  // question.
  EXPECT_EQ(profile.ConfirmDeletion({"/r/a", kOlder, 5}, false), kResultDone);
  EXPECT_EQ(profile.ConfirmDeletion({"/l/a", kNewer, 7}, false), kResultDone);
  EXPECT_EQ(profile.ConfirmDeletion({"/r/b", kNewer, 7}, false), kResultDone);
  ASSERT_EQ(questions->shown.size(), 1u);
  // A deletion has no source: the file's own facts are shown on both sides.
  const RecordingChoices::Shown& shown = questions->shown[0];
  EXPECT_EQ(shown.source.path, "");
  EXPECT_EQ(shown.source.date, FileTimeText(kOlder));
  EXPECT_EQ(shown.dest.path, "/r/a");
  EXPECT_EQ(shown.dest.date, FileTimeText(kOlder));
  EXPECT_EQ(shown.dest.size, SizeText(5));
}

TEST_F(ConfirmationsTest, TheLogLinesOfAKeptDestination) {
  // Both lines name the kept destination after a fixed reason text.
  EXPECT_EQ(LargerKeptLogLine("/r/docs/big.iso"),
            "Larger file is not being overwritten: /r/docs/big.iso");
  EXPECT_EQ(NewerKeptLogLine("/r/docs/new.txt"),
            "Newer file is not being replaced: /r/docs/new.txt");
}

}  // namespace
}  // namespace zezivov
