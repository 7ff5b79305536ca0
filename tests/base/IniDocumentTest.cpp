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
  for (size_t i = 0; i < std::size(values); ++i) doc.Write("S", "k" + std::to_string(i), values[i]);
  doc.Write("S", std::string("key\xFFwith-ff"), "v");

  IniDocument back = IniDocument::Parse(doc.Serialize());
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(back.Read("S", "k" + std::to_string(i)), values[i]) << i;
  }
  EXPECT_EQ(back.Read("S", std::string("key\xFFwith-ff")), "v");
}

TEST(IniDocument, PlainValuesAreWrittenVerbatim) {
  IniDocument doc;
  doc.Write("Main", "Logging", "J");
  doc.Write("Main", "LogFolder", " /var/log ");
  EXPECT_EQ(doc.Serialize(), "[Main]\nLogging=J\nLogFolder= /var/log \n");
}

TEST(IniDocument, ReadsAFileWrittenElsewhereWithCrLf) {
  IniDocument doc = IniDocument::Parse("; comment\r\n[Main]\r\nLogging=J\r\nLogFolder=C:\\x \r\n\r\n[Profiles]\r\nopt_A=abc\r\n");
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
  EXPECT_EQ(doc.Read("Main", "Logging"), "J");
  EXPECT_EQ(doc.Keys("Main"), (std::vector<std::string>{"Logging"}));
  doc.Write("Main", "LogFolder", "/x");
  doc.Write("New", "k", "v");
  EXPECT_EQ(doc.Serialize(),
            "; written by hand\r\n\r\n[Main]\r\n; the log\r\nLogging=J\r\nno equals sign\r\n"
            "Logging=second\r\nLogFolder=/x\r\n\r\n[Profiles]\r\nopt_A=1\r\n\r\n[New]\r\nk=v\r\n");
  EXPECT_TRUE(doc.Delete("Main", "Logging"));
  // A deleted key stays deleted when the file is read again: its repeated line went too.
  EXPECT_EQ(IniDocument::Parse(doc.Serialize()).Read("Main", "Logging"), std::nullopt);
  EXPECT_NE(doc.Serialize().find("no equals sign"), std::string::npos);
}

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

TEST(IniChangeSet, AppliesOnlyOwnChangesOntoAnotherWritersText) {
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
