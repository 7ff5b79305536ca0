// The mask matcher, its keywords and errors, and the masks of a profile.
#include <gtest/gtest.h>

#include "engine/scan/Masks.h"
#include "support/RecordingProfile.h"

namespace zezivov {
namespace {

// One row of the match table: a file name, the mask list it is tested against, and whether
// MatchMasks must accept it.
struct MatchCase {
  const char* name;
  const char* masks;
  bool matches;
};

// Every row passes "*" as the default list. The rows show that matching ignores case, that lists
// are split at ";" with surrounding whitespace trimmed, that a mask written as ".txt" accepts
// "b.TXT", that "*.*" needs a dot, and that sets take ranges and "!" negation.
TEST(Masks, MatchTable) {
  for (const MatchCase& c : {
           MatchCase{"report.doc", "*.doc", true},
           MatchCase{"REPORT.DOC", "*.doc", true},
           MatchCase{"report.docx", "*.doc", false},
           MatchCase{"a.doc", "*.doc; .txt", true},
           MatchCase{"b.TXT", "*.doc; .txt", true},
           MatchCase{"c.docx", "*.doc; .txt", false},
           MatchCase{"noext", "*.*", false},
           MatchCase{"noext", "*", true},
           MatchCase{"", "*", true},
           MatchCase{"a.b", "?.?", true},
           MatchCase{"ab.b", "?.?", false},
           MatchCase{"äb", "?b", true},  // "?" is one character, not one byte
           MatchCase{"ÄRGER.txt", "ärger*", true},
           MatchCase{"file7.log", "file[0-9].log", true},
           MatchCase{"fileA.log", "file[0-9].log", false},
           MatchCase{"fileA.log", "file[!0-9].log", true},
           MatchCase{"filec.log", "file[A-F].log", true},
           MatchCase{"abcabc", "*abc", true},
           MatchCase{"aaab", "a*a*b", true},
           MatchCase{"anything", "(all)", true},
           MatchCase{"anything", "(alle)", true},
           MatchCase{"anything", "(none)", false},
           MatchCase{"anything", "(keine)", false},
           MatchCase{"anything", "(ALL)", false},  // keywords are case-sensitive
           MatchCase{"(ALL)", "(ALL)", true},
           MatchCase{"temp", " \t\r\n temp  ;", true},
           MatchCase{"a.txt", ";;", false},  // not blank, yet every mask in it is empty
       }) {
    // Labels any failure with the row's name and masks, since every row reports from the same line
    // of the loop.
    SCOPED_TRACE(std::string(c.name) + " / " + c.masks);
    EXPECT_EQ(MatchMasks(c.name, c.masks, "*"), c.matches);
  }
}

// An empty or whitespace-only list is replaced by the third argument, so the same empty text gives
// true with "*" and false with "(none)".
TEST(Masks, BlankListsTakeTheirDefault) {
  EXPECT_TRUE(MatchMasks("x", "", "*"));
  EXPECT_TRUE(MatchMasks("x", "   ", "*"));
  EXPECT_FALSE(MatchMasks("x", "", "(none)"));
}

// A malformed list and the exact text its MaskError must carry. The position counts from 1 within
// the failing mask, not the whole list: "[-a]" fails at its "-" (2), and an unclosed set fails one
// past its last character, e.g. "ab[cd" at (6).
struct ErrorCase {
  const char* masks;
  const char* text;
};

TEST(Masks, MalformedSetsRaiseOnlyWhenAnItemIsTested) {
  for (const ErrorCase& c : {
           ErrorCase{"*.doc;ab[cd", "'ab[cd' is an invalid mask at (6)"},
           ErrorCase{"[-a]", "'[-a]' is an invalid mask at (2)"},
           ErrorCase{".t[x", "'.t[x' is an invalid mask at (5)"},
       }) {
    SCOPED_TRACE(c.masks);
    MaskList list;
    list.SetText(c.masks, "*");  // setting the text compiles nothing yet
    try {
      // In the first row, the error shows that the whole list is compiled before any mask is
      // tried, since "*.doc" alone would accept "a.doc".
      list.Matches("a.doc");
      ADD_FAILURE() << "no error";
    } catch (const MaskError& error) {
      EXPECT_STREQ(error.what(), c.text);
    }
  }
}

// ExcludeMasks remove files and folders alike, ignoring case, while FileMasks filter files only;
// once both lists are cleared, the blank lists take their defaults and everything is included.
TEST(Masks, ProfileMasksIncludeFilesAndExcludeBoth) {
  test::RecordingProfile profile(nullptr);
  profile.FileMasks = "*.doc";
  profile.ExcludeMasks = "temp";
  EXPECT_TRUE(profile.IsIncluded("a.doc", false));
  EXPECT_FALSE(profile.IsIncluded("a.txt", false));
  EXPECT_TRUE(profile.IsIncluded("folder", true));  // inclusion masks never remove folders
  EXPECT_FALSE(profile.IsIncluded("Temp", true));
  EXPECT_FALSE(profile.IsIncluded("temp", false));
  profile.FileMasks = "";
  profile.ExcludeMasks = "";
  EXPECT_TRUE(profile.IsIncluded("a.txt", false));
  EXPECT_TRUE(profile.IsIncluded("temp", true));
}

}  // namespace
}  // namespace zezivov
