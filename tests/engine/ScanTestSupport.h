/*
 * Every fixture gets its own left and right folders under the test's temp folder, both directions
 * on and subfolders included, with scripted answers installed as the question host for its whole
 * life. Tests build the list through Build, or through PlannedRows, which builds and then decides,
 * and compare the result as text. Each row is the entry's sub path and name, which side found it,
 * its mode, and a mark if its scan was incomplete.
 */
#pragma once
// What the scan tests share: a profile on two fresh folders with scripted questions, and the
// file list as one line per entry ("/docs/a.txt LR L>R", a folder with a trailing "/").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scan/FileList.h"
#include "engine/decide/Preparation.h"
#include "engine/QuestionRoutines.h"
#include "support/RecordingProfile.h"
#include "support/ScriptedQuestions.h"
#include "support/TestEnvironment.h"
#include "support/TreeFixture.h"

namespace zezivov::test {

inline std::string ModeText(TCopyMode mode) {
  switch (mode) {
    case cmNot: return "not";
    case cmLeftToRight: return "L>R";
    case cmRightToLeft: return "R>L";
    case cmUndetermined: return "both";
    case cmConflict: return "conflict";
    case cmMove: return "move";
    case cmDelete: return "delete";
    case cmDeleteFromSource: return "from source";
    // A mode without a name here prints its number, so a mode whose value is 9 shows as "mode9"
    // and the test still reports it.
    default: return "mode" + std::to_string(static_cast<int>(mode));
  }
}

inline std::string EntryRow(const TFileListEntry& e) {
  // The folder mark comes from the left flag alone; an entry at the base has an empty sub path, so
  // it shows as "/name".
  std::string row = *e.SubPath() + "/" + e.Name + (e.LeftIsFolder ? "/" : "") + " ";
  row += e.FoundLeft ? "L" : "-";
  row += e.FoundRight ? "R" : "-";
  row += " " + ModeText(e.CopyMode);
  if (e.ScanIncomplete) row += " incomplete";
  return row;
}

inline std::vector<std::string> ListRows(const tSyncProfilePrep& profile) {
  std::vector<std::string> rows;
  for (const TFileListEntry* entry : profile.FileList) rows.push_back(EntryRow(*entry));
  return rows;
}

class ScanTest : public IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    questions = std::make_shared<ScriptedQuestions>();
    // The scripted host is installed before any build, so each question the scan asks is answered
    // by script; TearDown removes it again.
    InstallQuestionHost(questions);
    left = temp() / "left";
    right = temp() / "right";
    profile.LeftPath = left;
    profile.RightPath = right;
    profile.LeftToRight = profile.RightToLeft = true;
    profile.IncludeSubfolders = true;
  }
  void TearDown() override { InstallQuestionHost(nullptr); }

  bool Build(bool unattended = false, bool itemsApply = false) {
    return profile.BuildFileList(profile.IncludeSubfolders, itemsApply, true, unattended, true);
  }
  std::vector<std::string> Rows() const { return ListRows(profile); }
  // The list after the whole decision, the review-time rules included.
  std::vector<std::string> PlannedRows(bool itemsApply = false) {
    // A failed build gives the single row "not built", so the expectation fails visibly instead of
    // comparing an empty or stale list.
    if (!Build(false, itemsApply)) return {"not built"};
    DecideOnLists(profile, false);
    return Rows();
  }

  std::shared_ptr<ScriptedQuestions> questions;
  RecordingOwner owner;
  // The profile takes the owner's address, so owner must be declared above it and constructed
  // first.
  RecordingProfile profile{&owner, "scan"};
  std::string left;
  std::string right;
};

}  // namespace zezivov::test
