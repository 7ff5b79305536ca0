/*
 * Checks the mail text helpers. They test whether a line is one bare address and split a list into
 * trimmed, non-empty lines. They also keep header values on one line, and turn non-ASCII header
 * text and display names into UTF-8 base64 encoded words.
 */
#include "base/MailText.h"

#include <gtest/gtest.h>

namespace zezivov {
namespace {

// An address is accepted only as one local part, one "@", and a domain with no empty label.
// Blanks, display names, lists, header prefixes, line breaks and non-ASCII bytes are all refused.
TEST(MailTextTest, OneAddressPerLine) {
  const struct {
    const char* text;
    bool address;
  } cases[] = {
      {"anna@example.org", true},        {"first.last+tag@mail.example.co.uk", true},
      {"", false},                       {"anna", false},
      {"@example.org", false},           {"anna@", false},
      {"anna@@example.org", false},      {"a@b@example.org", false},
      {"anna @example.org", false},      {"Anna <anna@example.org>", false},
      {"anna@example.org, ben@x.org", false}, {"anna@example..org", false},
      {"anna@.example.org", false},      {"Bcc: x@y.org", false},
      {"anna@exa\r\nmple.org", false},   {"jörg@example.org", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsMailAddress(c.text), c.address) << c.text;
  // This 262-character address has a valid shape but is still refused.
  EXPECT_FALSE(IsMailAddress(std::string(250, 'a') + "@example.org"));
}

TEST(MailTextTest, LinesAreTrimmedAndEmptyOnesLeftOut) {
  // CR LF, LF and a bare CR each end a line, and lines that are blank or only whitespace are
  // dropped.
  EXPECT_EQ(NonEmptyTrimmedLines(" a@b.org \r\n\r\n  \nc@d.org\rlast"),
            (std::vector<std::string>{"a@b.org", "c@d.org", "last"}));
  EXPECT_TRUE(NonEmptyTrimmedLines(" \r\n\t").empty());
}

TEST(MailTextTest, HeaderValuesStayOnTheirLine) {
  // Each CR, LF, tab and DEL becomes a blank, so "\r\n" turns into two blanks and the injected Bcc
  // text stays inside the value.
  EXPECT_EQ(HeaderLineText("a\r\nBcc: x@y.org\tz\x7f"), "a  Bcc: x@y.org z ");
  EXPECT_EQ(EncodedHeaderText("Daily: 3 copied"), "Daily: 3 copied");
  // Pure ASCII passes through unchanged, while non-ASCII text becomes a base64 encoded word.
  EXPECT_EQ(EncodedHeaderText("Größe"), "=?UTF-8?B?R3LDtsOfZQ==?=");
  EXPECT_EQ(EncodedHeaderText("a\r\nb"), "a  b");
}

// A long text is cut into encoded words of at most 75 characters, never inside a character,
// each on a continuation line of its own.
TEST(MailTextTest, LongTextBecomesFoldedEncodedWords) {
  std::string text;
  // 200 two-byte characters make 400 bytes, far too many for one encoded word, so the loop splits
  // the output at each CR LF blank fold and checks every piece.
  for (int i = 0; i < 200; ++i) text += "ä";
  const std::string encoded = EncodedHeaderText(text);
  size_t start = 0;
  int words = 0;
  while (start < encoded.size()) {
    size_t end = encoded.find("\r\n ", start);
    if (end == std::string::npos) end = encoded.size();
    const std::string word = encoded.substr(start, end - start);
    EXPECT_LE(word.size(), 75u);
    EXPECT_TRUE(word.starts_with("=?UTF-8?B?") && word.ends_with("?=")) << word;
    ++words;
    // Skip the three characters of the CR LF blank fold.
    start = end + 3;
  }
  EXPECT_GT(words, 1);
  // 1000 ASCII characters are still encoded, starting with an encoded word, rather than being left
  // as one overlong bare line.
  EXPECT_EQ(EncodedHeaderText(std::string(1000, 'x')).find("=?UTF-8?B?"), 0u);
}

TEST(MailTextTest, MailboxQuotesOrEncodesTheName) {
  // Quotes inside the name are backslash-escaped within a quoted string. An empty name gives the
  // bare address, and a non-ASCII name is encoded instead of quoted.
  EXPECT_EQ(MailboxText("Backup \"Box\"", "box@example.org"),
            "\"Backup \\\"Box\\\"\" <box@example.org>");
  EXPECT_EQ(MailboxText("", "box@example.org"), "box@example.org");
  EXPECT_EQ(MailboxText("Jörg", "box@example.org"), "=?UTF-8?B?SsO2cmc=?= <box@example.org>");
}

}  // namespace
}  // namespace zezivov
