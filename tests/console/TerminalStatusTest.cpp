/*
 * Checks TerminalStatus, which writes progress text to a stream in one of three ways set by its
 * two flags. On a terminal it rewrites one line with a carriage return and the erase-to-end
 * sequence, skipping updates that come too soon by the clock it is given unless forced. Off a
 * terminal it writes either plain lines or nothing. On a terminal PrintLine first erases the
 * status line, and names in every line are escaped.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "console/TerminalStatus.h"

namespace zezivov {
namespace {

using namespace std::chrono_literals;

TEST(TerminalStatus, OnATerminalOneLineUpdatesInPlaceAFewTimesASecond) {
  std::ostringstream err;
  std::chrono::steady_clock::time_point now{1h};
  {
    TerminalStatus status(err, true, false, [&] { return now; });
    status.Update("Copying a");
    now += 50ms;
    // 50 ms after "Copying a" is too soon; "Copying c" comes 250 ms after it and is written.
    status.Update("Copying b");  // too soon: skipped
    now += 200ms;
    status.Update("Copying c");
    status.Update("Reading folders", true);  // forced
    status.PrintLine("Errors with 1 File(s)");
  }
  EXPECT_EQ(err.str(),
            "\rCopying a\x1b[K\rCopying c\x1b[K\rReading folders\x1b[K\r\x1b[K"
            "Errors with 1 File(s)\n");
}

TEST(TerminalStatus, OffATerminalProgressIsPlainLinesOrNothing) {
  std::ostringstream plain, quiet;
  {
    TerminalStatus lines(plain, false, true);
    lines.Update("Copying a");
    // The repeated text is written only once.
    lines.Update("Copying a");
    lines.Update("Copying b");
    lines.PrintLine("warning");
    TerminalStatus silent(quiet, false, false);
    silent.Update("Copying a");
    silent.PrintLine("warning");
  }
  EXPECT_EQ(plain.str(), "Copying a\nCopying b\nwarning\n");
  EXPECT_EQ(quiet.str(), "warning\n");
}

TEST(TerminalStatus, LongLinesAreCutAtACharacterBoundary) {
  std::ostringstream err;
  TerminalStatus status(err, true, false);
  // 78 ASCII bytes then two two-byte characters: neither character appears, so the line is cut
  // before a character, never inside one.
  std::string name(78, 'x');
  status.Update(name + "\xC3\xA4\xC3\xA4");
  EXPECT_EQ(err.str(), "\r" + name + "\x1b[K");
}

// Progress and result lines name files: nothing of a name reaches the terminal raw.
TEST(TerminalStatus, NamesInLinesAreEscaped) {
  std::ostringstream onTerminal, offTerminal;
  {
    TerminalStatus status(onTerminal, true, false);
    status.Update("Copying \x1b]0;x\x07");
    // The \r\n in a result line becomes a single line end, and the bad byte is escaped.
    status.PrintLine("Could not copy bad\xFF\r\nsecond line");
    TerminalStatus plain(offTerminal, false, true);
    plain.Update("Copying \x1b[2J");
    plain.PrintLine("");
  }
  EXPECT_EQ(onTerminal.str(),
            "\rCopying \\x1B]0;x\\x07\x1b[K\r\x1b[KCould not copy bad\\xFF\nsecond line\n");
  EXPECT_EQ(offTerminal.str(), "Copying \\x1B[2J\n\n");
}

}  // namespace
}  // namespace zezivov
