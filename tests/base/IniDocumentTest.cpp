/*
 * Checks the INI document: parsing any text, and looking up sections and keys regardless of case.
 * Written values must come back byte for byte. Serializing keeps comments, odd lines, repeated
 * keys, a byte-order mark and the first line-end style. IniChangeSet records writes and deletes
 * and replays them onto a document written by someone else, so that only the recorded keys change
 * there.
 */
#include <gtest/gtest.h>

#include "base/IniDocument.h"

namespace zezivov {
namespace {

TEST(IniDocument, ValuesSurviveByteForByte) {
  const std::string values[] = {
      "plain",
      "  leading and trailing blanks  ",
      "line\nbreak",
      "cr\rlf\r\n",
      std::string("high \x80\xFF bytes"),
      std::string(1, '\x0A'),  // the weekday byte of Monday and Thursday
      "{zz-escaped}looks like an escape",
      "100%0A percent",
      "",
      "a=b=c",
  };
  IniDocument doc;
  // Write creates section S on first use. After Serialize and Parse, each value must read back
  // unchanged, whether it holds line breaks, edge blanks, high bytes, an escape-like prefix, a
  // percent sequence, "=" or nothing.
  for (size_t i = 0; i < std::size(values); ++i) doc.Write("S", "k" + std::to_string(i), values[i]);
  doc.Write("S", std::string("key\xFFwith-ff"), "v");

  IniDocument back = IniDocument::Parse(doc.Serialize());
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(back.Read("S", "k" + std::to_string(i)), values[i]) << i;
  }
  EXPECT_EQ(back.Read("S", std::string("key\xFFwith-ff")), "v");
}

// In a new document, values that need no escaping are written as they are, edge blanks included,
// with "\n" line ends.
TEST(IniDocument, PlainValuesAreWrittenVerbatim) {
  IniDocument doc;
  doc.Write("Main", "Logging", "J");
  doc.Write("Main", "LogFolder", " /var/log ");
  EXPECT_EQ(doc.Serialize(), "[Main]\nLogging=J\nLogFolder= /var/log \n");
}

TEST(IniDocument, ReadsAFileWrittenElsewhereWithCrLf) {
  IniDocument doc = IniDocument::Parse("; comment\r\n[Main]\r\nLogging=J\r\nLogFolder=C:\\x \r\n\r\n[Profiles]\r\nopt_A=abc\r\n");
  // Section and key names match regardless of case, the trailing blank of LogFolder's value is
  // kept, and an absent key gives nullopt rather than "".
  EXPECT_EQ(doc.Read("main", "LOGGING"), "J");
  EXPECT_EQ(doc.Read("Main", "LogFolder"), "C:\\x ");
  EXPECT_EQ(doc.Read("Profiles", "opt_a"), "abc");
  EXPECT_FALSE(doc.Read("Main", "Absent").has_value());
}

// A person's own file keeps its comments, blank lines, odd lines and line ends through a save.
TEST(IniDocument, KeepsWhatIsNoKeyWhereItStood) {
  const std::string text =
      "; written by hand\r\n\r\n[Main]\r\n; the log\r\nLogging=J\r\nno equals sign\r\n"
      "Logging=second\r\n\r\n[Profiles]\r\nopt_A=1\r\n";
  IniDocument doc = IniDocument::Parse(text);
  EXPECT_EQ(doc.Serialize(), text);
  // When two lines share a key, the first one is read, and Keys lists that key only once.
  EXPECT_EQ(doc.Read("Main", "Logging"), "J");
  EXPECT_EQ(doc.Keys("Main"), (std::vector<std::string>{"Logging"}));
  // A new key goes after the section's last line (after the repeated key) and before the blank
  // separator line. A new section is added at the end, after a blank line.
  doc.Write("Main", "LogFolder", "/x");
  doc.Write("New", "k", "v");
  EXPECT_EQ(doc.Serialize(),
            "; written by hand\r\n\r\n[Main]\r\n; the log\r\nLogging=J\r\nno equals sign\r\n"
            "Logging=second\r\nLogFolder=/x\r\n\r\n[Profiles]\r\nopt_A=1\r\n\r\n[New]\r\nk=v\r\n");
  EXPECT_TRUE(doc.Delete("Main", "Logging"));
  // A deleted key stays deleted when the file is read again: its repeated line went too.
  EXPECT_EQ(IniDocument::Parse(doc.Serialize()).Read("Main", "Logging"), std::nullopt);
  // The line without "=" is still kept after the delete.
  EXPECT_NE(doc.Serialize().find("no equals sign"), std::string::npos);
}

// Writing "B" replaces "b" in place because key names compare regardless of case. The first
// spelling and its position are kept, so the section still holds two entries.
TEST(IniDocument, KeepsKeyOrderAndReplacesInPlace) {
  IniDocument doc;
  doc.Write("P", "b", "1");
  doc.Write("P", "a", "2");
  doc.Write("P", "B", "3");
  const auto* section = doc.FindSection("p");
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->entries.size(), 2u);
  EXPECT_EQ(section->entries[0].key, "b");
  EXPECT_EQ(section->entries[0].value, "3");
  EXPECT_EQ(section->entries[1].key, "a");
}

// Reading what we wrote gives the same text again, whatever the text was: odd line ends, a
// byte-order mark, lines that are no key, fuzz findings.
TEST(IniDocument, AnyTextIsStableAfterOneSave) {
  // The first save may normalize the text; after that, a second parse and save must not change a
  // byte. The cases cover marks, bare CR, empty or unbalanced brackets, blank lines and NUL bytes.
  const std::string texts[] = {
      "",
      "\r",
      "\n",
      "\r\n\r",
      "\n\r\r",
      "x\r\r\n",
      "[a]\r\r\nk=v",
      "[a]\n\r\nk=v\r",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF\xEF\xBB\xBF[a]\n",
      "\xEF\xBB\xBFk=v\n[S]\n",
      "[S]\nk=v",
      "[]",
      "[]\n=v\n",
      "[S]]\n[[S]\n",
      " \t \n[S]\n  \n",
      "  [S]  \nk=v\n",
      "[S]\n=first\n k = v \n;k=v\n[k=v]\n",
      "[S]\nk=1\n[T]\n[s]\nk=2\nK=3\n",
      "[S]\nk={zz-escaped}%0a%4\n",
      "[S]\nk={zz-escaped}{zz-escaped}%25\n",
      std::string("[S]\nk\0=v\0\n\0", 12),
  };
  for (const std::string& text : texts) {
    const std::string once = IniDocument::Parse(text).Serialize();
    EXPECT_EQ(IniDocument::Parse(once).Serialize(), once) << testing::PrintToString(text);
  }
}

// A file in one line-end style with its sections apart comes back byte for byte.
TEST(IniDocument, AWellFormedFileIsWrittenBackAsItWas) {
  // The same file appears in LF, CR LF and bare CR form, plus two variants with a byte-order mark.
  const std::string texts[] = {
      "; by hand\n\n[Main]\nA=1\n; note\nodd line\nA=2\n\n[Other]\nB= x \n",
      "; by hand\r\n\r\n[Main]\r\nA=1\r\n; note\r\nodd line\r\nA=2\r\n\r\n[Other]\r\nB= x \r\n",
      "; by hand\r\r[Main]\rA=1\r; note\rodd line\rA=2\r\r[Other]\rB= x \r",
      "\xEF\xBB\xBF[Main]\nA=1\n",
      "\xEF\xBB\xBF; comment\r\n\r\n[Main]\r\nA=1\r\n",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(IniDocument::Parse(text).Serialize(), text) << testing::PrintToString(text);
  }
}

TEST(IniDocument, ReadsOddTextsRight) {
  struct Case {
    std::string text, section, key;
    std::optional<std::string> value;
  };
  // A key before any header cannot be read under "", but a key under "[]" can. "[S]]" names
  // section "S]". Blanks around the header and the key name are trimmed, while the value keeps
  // them. Where a section name repeats in another case, the first section's k wins, but j, which
  // only the later one has, is still found.
  const Case cases[] = {
      {"\xEF\xBB\xBF[Main]\nA=1\n", "Main", "A", "1"},
      {"[Main]\rA=1\rB=2\r", "Main", "B", "2"},
      {"[Main]\nA=1\r\nB=2\rC=3", "Main", "C", "3"},
      {"[a]\r\r\nk=v", "a", "k", "v"},
      {"\xEF\xBB\xBFk=v\n[S]\n", "", "k", std::nullopt},
      {"[S]\nk=v", "S", "k", "v"},
      {"[]\nk=v\n", "", "k", "v"},
      {"[S]]\nk=v\n", "S]", "k", "v"},
      {"  [S]  \nk=v\n", "S", "k", "v"},
      {"[S]\n=v\n", "S", "", std::nullopt},
      {"[S]\n  k  = v \n", "S", "K", " v "},
      {"[S]\nk=1\n[T]\n[s]\nk=2\nj=3\n", "S", "k", "1"},
      {"[S]\nk=1\n[T]\n[s]\nk=2\nj=3\n", "S", "j", "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IniDocument::Parse(c.text).Read(c.section, c.key), c.value)
        << testing::PrintToString(c.text);
  }
}

// A byte-order mark is read past and written back, so "[Main]" after it stays one section.
TEST(IniDocument, KeepsAByteOrderMark) {
  IniDocument doc = IniDocument::Parse("\xEF\xBB\xBF[Main]\nA=1\n");
  doc.Write("Main", "B", "2");
  EXPECT_EQ(doc.Serialize(), "\xEF\xBB\xBF[Main]\nA=1\nB=2\n");
}

// The first line end of a file sets the style every line is written with, new ones included.
TEST(IniDocument, WritesEveryLineWithTheFirstLineEnd) {
  // Mixed line ends are all rewritten in the style of the first one, and a document with no text
  // at all uses "\n".
  const struct {
    std::string text, written;
  } cases[] = {
      {"[S]\r\nA=1\nB=2\r", "[S]\r\nA=1\r\nB=2\r\nC=3\r\n"},
      {"[S]\rA=1\r\n", "[S]\rA=1\rC=3\r"},
      {"[S]\nA=1\r", "[S]\nA=1\nC=3\n"},
      {"", "[S]\nC=3\n"},
  };
  for (const auto& c : cases) {
    IniDocument doc = IniDocument::Parse(c.text);
    doc.Write("S", "C", "3");
    EXPECT_EQ(doc.Serialize(), c.written) << testing::PrintToString(c.text);
  }
}

// The look-ups by name stay right through changes that move sections and keys.
TEST(IniDocument, FindsNamesAfterEveryKindOfChange) {
  // Deleting B succeeds once and then reports false. EnsureSection("b") adds a new section at the
  // end under that spelling, while EnsureSection("c") finds the existing C. A key deleted and then
  // written again ends up after x.
  IniDocument doc = IniDocument::Parse("[A]\nk=1\n\n[B]\nk=2\nj=3\nk=dup\n\n[C]\nk=4\n");
  EXPECT_TRUE(doc.DeleteSection("b"));
  EXPECT_FALSE(doc.DeleteSection("B"));
  EXPECT_EQ(doc.Read("C", "K"), "4");
  doc.EnsureSection("b");
  doc.EnsureSection("c");
  EXPECT_EQ(doc.Sections().size(), 3u);
  EXPECT_EQ(doc.Sections()[2].name, "b");
  doc.Write("B", "j", "5");
  EXPECT_EQ(doc.Read("b", "J"), "5");
  EXPECT_TRUE(doc.Delete("a", "K"));
  doc.Write("A", "x", "6");
  doc.Write("A", "k", "7");
  EXPECT_EQ(doc.Keys("A"), (std::vector<std::string>{"x", "k"}));
  EXPECT_EQ(doc.Read("a", "x"), "6");
  EXPECT_EQ(doc.Read("a", "k"), "7");
  EXPECT_EQ(doc.Serialize(), "[A]\nx=6\nk=7\n\n[C]\nk=4\n\n[b]\nj=5\n");
  // A copy has its own contents: writing into it leaves the source's value at 4.
  IniDocument copy = doc;
  copy.Write("C", "k", "8");
  EXPECT_EQ(copy.Read("c", "k"), "8");
  EXPECT_EQ(doc.Read("c", "k"), "4");
}

TEST(IniChangeSet, AppliesOnlyOwnChangesOntoAnotherWritersText) {
  // Two recordings of the same key in different cases end with the later value. Keys that were
  // never recorded, like Theirs, are left alone.
  IniDocument theirs = IniDocument::Parse("[Main]\nTheirs=1\nShared=old\nGone=x\n");
  IniChangeSet mine;
  mine.RecordWrite("Main", "Mine", "2");
  mine.RecordWrite("Main", "Shared", "first");
  mine.RecordWrite("main", "shared", "new");
  mine.RecordDelete("Main", "Gone");
  mine.ApplyTo(theirs);
  EXPECT_EQ(theirs.Read("Main", "Theirs"), "1");
  EXPECT_EQ(theirs.Read("Main", "Mine"), "2");
  EXPECT_EQ(theirs.Read("Main", "Shared"), "new");
  EXPECT_FALSE(theirs.Read("Main", "Gone").has_value());
}

}  // namespace
}  // namespace zezivov
