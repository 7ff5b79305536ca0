// What zezivov-cli prints from stored or on-disk names never reaches the terminal raw, exit code 0
// means the output was written, and a store that cannot be read stops every command.
#include <sys/stat.h>

#include <cstdlib>

#include "base/Text.h"
#include "console/TerminalText.h"
#include "platform/PlatformTestSupport.h"
#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"
#include "support/TreeFixture.h"

namespace zezivov::test {
namespace {

// Per the table, tab, line feed, carriage return and backslash become two-character escapes. Other
// control bytes, DEL and the UTF-8 form of a C1 control become \xHH with capital hex for each
// byte. Every byte of a malformed sequence (truncated, overlong, surrogate, above U+10FFFF or a
// lone continuation byte) is escaped the same way. Valid printable characters, including a
// no-break space and four-byte ones, pass unchanged.
TEST(TerminalText, EscapesWhatATerminalWouldObey) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain name.txt", "plain name.txt"},
      {"a\tb\nc\rd\\e", "a\\tb\\nc\\rd\\\\e"},
      {"\x1B]0;title\x07", "\\x1B]0;title\\x07"},
      {"del\x7F", "del\\x7F"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\xC2\x9B" "2J", "\\xC2\\x9B2J"},         // the one-byte CSI of C1
      {"\xC2\xA0 \xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC2\xA0 \xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"bad\xFF\xFE", "bad\\xFF\\xFE"},
      {"cut\xC3", "cut\\xC3"},
      {"\xC0\xAF", "\\xC0\\xAF"},                // overlong "/"
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},       // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\x80lone", "\\x80lone"},
  };
  for (const auto& [raw, shown] : cases) {
    EXPECT_EQ(TerminalText(raw), shown) << shown;
    EXPECT_TRUE(IsValidUtf8(TerminalText(raw))) << shown;
  }
}

// Nothing but printable UTF-8, tabs and line ends.
void ExpectTerminalSafe(const std::string& output) {
  EXPECT_TRUE(IsValidUtf8(output)) << output;
  for (size_t i = 0; i < output.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(output[i]);
    EXPECT_TRUE(byte >= 0x20 || byte == '\t' || byte == '\n') << "byte " << int(byte) << " at " << i;
    EXPECT_NE(byte, 0x7F) << i;
  }
  // The UTF-8 form of the C1 CSI is valid UTF-8 and each of its bytes is above 0x20, so the byte
  // loop cannot catch it and it needs this check of its own.
  EXPECT_EQ(output.find("\xC2\x9B"), std::string::npos);
}

class TerminalSafetyTest : public IsolatedTest {
 protected:
  std::string IniPath() const { return temp() / "store.ini"; }
  ProcessResult Cli(std::vector<std::string> args) {
    // Every command is pointed at the test's own store file through --ini.
    args.insert(args.begin(), {"--ini", IniPath()});
    return RunProcess(program, args);
  }
  // Runs the program with its standard output on /dev/full: exit code and standard error.
  std::pair<int, std::string> CliIntoFullDisk(const std::vector<std::string>& args) {
    // Each piece is put in single quotes for the shell. /dev/full fails every write for lack of
    // space, and standard error goes to a file to be read back.
    std::string command = "'" + program + "' --ini '" + IniPath() + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    const std::string err = temp() / "err.txt";
    const int status = std::system((command + " >/dev/full 2>'" + err + "'").c_str());
    // std::system returns a wait status; a shell that did not exit normally gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(err)};
  }
  std::string program = BuiltProgram("zezivov-cli");
};

TEST_F(TerminalSafetyTest, FileNamesInPreviewRowsAreEscaped) {
  const std::string left = temp() / "left";
  const std::string right = temp() / "right";
  // One name each with an escape sequence, an invalid byte, a UTF-8 C1 control and DEL, and one
  // valid non-ASCII name that must appear unchanged.
  BuildTree(left, {File("\x1B]0;pwned\x07"), File("bad\xFF.txt"), File("c1\xC2\x9B" "2J"),
                   File("del\x7F"), File("fine ä.txt")});
  BuildTree(right, {});
  ASSERT_EQ(Cli({"new", "p", left, right}).exitCode, 0);
  const ProcessResult preview = Cli({"preview", "p"});
  ASSERT_EQ(preview.exitCode, 0) << preview.err;
  ExpectTerminalSafe(preview.out);
  for (const char* shown : {"\\x1B]0;pwned\\x07", "bad\\xFF.txt", "c1\\xC2\\x9B2J", "del\\x7F",
                            "fine ä.txt"}) {
    EXPECT_NE(preview.out.find(shown), std::string::npos) << shown;
  }
}

// A hand-edited store can hold any bytes in names and values.
TEST_F(TerminalSafetyTest, StoredNamesAndValuesAreEscaped) {
  // The escape bytes sit in a value under [Main] and in a key under [Profiles]. list prints the
  // key without its opt_ prefix, still escaped.
  WriteFile(IniPath(), "[Main]\nK=line one\x1B[2J\n[Profiles]\nopt_evil\x1B[31m=x\n");
  const ProcessResult list = Cli({"list"});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out, "evil\\x1B[31m\n");
  // A value set with a real line break is shown with the break escaped as \n, so each value stays
  // on one output line.
  ASSERT_EQ(Cli({"option", "Multi=first\nsecond"}).exitCode, 0);
  const ProcessResult option = Cli({"option", "K", "Multi"});
  EXPECT_EQ(option.out, "line one\\x1B[2J\nfirst\\nsecond\n");
  // The error message escapes the name too, and an unknown profile exits with 2.
  const ProcessResult missing = Cli({"show", "no\x1B[2Jbody"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "zezivov-cli: show: There is no profile named \"no\\x1B[2Jbody\".\n");
}

TEST_F(TerminalSafetyTest, OutputThatCannotBeWrittenIsNoSuccess) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "this machine has no /dev/full";
  ASSERT_EQ(Cli({"new", "p", "/l", "/r"}).exitCode, 0);
  ASSERT_EQ(Cli({"option", "K=v"}).exitCode, 0);
  const std::vector<std::string> commands[] = {
      {"list"}, {"fields", "p"}, {"show", "p"}, {"option", "K"}, {"--version"}};
  for (const std::vector<std::string>& args : commands) {
    const auto [code, err] = CliIntoFullDisk(args);
    EXPECT_EQ(code, 2) << args[0];
    EXPECT_EQ(err, "zezivov-cli: " + args[0] + ": the output could not be written\n");
  }
}

TEST_F(TerminalSafetyTest, AStoreThatCannotBeReadStopsEveryCommand) {
  // A FIFO at the store's path. Commands that read the store and commands that write it alike stop
  // with exit 2, the same one-line message and nothing on standard output.
  ASSERT_EQ(::mkfifo(IniPath().c_str(), 0644), 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"list"}, {"option", "K"}, {"option", "K=1"}, {"new", "p", "/l", "/r"},
        {"set", "p", "WaitMinutes=1"}}) {
    const ProcessResult result = Cli(args);  // a FIFO would block a reader that waits for it
    EXPECT_EQ(result.exitCode, 2) << args[0];
    EXPECT_EQ(result.err, "zezivov-cli: the settings file " + IniPath() +
                              " cannot be read: It is not a regular file.\n");
    EXPECT_EQ(result.out, "");
  }
  ASSERT_EQ(::unlink(IniPath().c_str()), 0);

  // Root reads everything: the user who cannot read the file is "nobody".
  ASSERT_EQ(::chmod(temp().path().c_str(), 0755), 0);
  // The program runs from a copy in the temp folder, which has just been opened to other users, so
  // the child can still start it after becoming nobody.
  program = BuiltProgramCopy("zezivov-cli", temp() / "bin");
  WriteFile(IniPath(), "[Main]\nK=secret\n");
  ASSERT_EQ(::chmod(IniPath().c_str(), 0000), 0);
  // The child sends back exit code, error text and output as one string, compared whole below.
  const std::optional<std::string> report = RunInChild([&]() -> std::string {
    if (!BecomeNobody()) return "could not become nobody";
    const ProcessResult result = Cli({"option", "K"});
    return std::to_string(result.exitCode) + "\n" + result.err + result.out;
  });
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(*report, "2\nzezivov-cli: the settings file " + IniPath() +
                         " cannot be read: Access is denied.\n");
}

TEST_F(TerminalSafetyTest, ProfileNamesAreUtf8OfAtMostSixtyCharacters) {
  // 57 ASCII letters and three two-byte letters make 60 characters in 63 bytes, so the limit
  // counts characters; one more letter makes 61 and is refused.
  const std::string sixty = std::string(57, 'a') + "äöü";
  EXPECT_EQ(Cli({"new", sixty, "/l", "/r"}).exitCode, 0);
  EXPECT_EQ(Cli({"new", sixty + "b", "/l", "/r"}).exitCode, 2);
  // An invalid byte, a truncated sequence and an overlong encoding are each refused by new and by
  // rename, so list still shows only the sixty-character name.
  for (const std::string& name : {std::string("a\xFF" "b"), std::string("bad\xC3"),
                                  std::string("\xC0\xAF")}) {
    const ProcessResult made = Cli({"new", name, "/l", "/r"});
    EXPECT_EQ(made.exitCode, 2);
    EXPECT_EQ(made.err, "zezivov-cli: new: the profile name is not valid UTF-8 text\n");
    EXPECT_EQ(Cli({"rename", sixty, name}).exitCode, 2);
  }
  EXPECT_EQ(Cli({"list"}).out, sixty + "\n");
}

// A store that fails while being written says so once, with the reason, and keeps its content.
TEST_F(TerminalSafetyTest, AFailedWriteIsReportedOnceWithItsReason) {
  const std::string strace = "/usr/bin/strace";
  if (::access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is missing";
  ASSERT_EQ(Cli({"new", "Alpha", "/l", "/r"}).exitCode, 0);
  // strace below follows child processes, throws its own trace away and makes every fsync fail
  // with ENOSPC; the leak check is turned off in the traced program's environment.
  const std::string before = ReadFile(IniPath());
  // The disk fills up just as the new file is being made durable.
  const ProcessResult renamed =
      RunProcess(strace, {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                          "inject=fsync:error=ENOSPC",
                          // The leak check cannot run under a tracer.
                          "-E", "ASAN_OPTIONS=detect_leaks=0", program, "--ini", IniPath(),
                          "rename", "Alpha", "Beta"});
  // Exit 2, a single line with the reason, and the store's bytes equal to those read before the
  // rename.
  EXPECT_EQ(renamed.exitCode, 2);
  EXPECT_EQ(renamed.err,
            "zezivov-cli: Could not write to INI file. There is not enough space on the disk.\n");
  EXPECT_EQ(ReadFile(IniPath()), before);
}

}  // namespace
}  // namespace zezivov::test
