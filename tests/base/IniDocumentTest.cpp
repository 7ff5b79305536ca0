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
  EXPECT_EQ(doc.Serialize(), "[Main]\nLogging=J\nLogFolder= /var/log \n\n");
}

TEST(IniDocument, ReadsAFileWrittenElsewhereWithCrLf) {
  IniDocument doc = IniDocument::Parse("; comment\r\n[Main]\r\nLogging=J\r\nLogFolder=C:\\x \r\n\r\n[Profiles]\r\nopt_A=abc\r\n");
  EXPECT_EQ(doc.Read("main", "LOGGING"), "J");
  EXPECT_EQ(doc.Read("Main", "LogFolder"), "C:\\x ");
  EXPECT_EQ(doc.Read("Profiles", "opt_a"), "abc");
  EXPECT_FALSE(doc.Read("Main", "Absent").has_value());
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
