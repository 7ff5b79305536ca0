/*
 * Checks TerminalQuestions, which prints each question to an output stream and reads answer lines
 * from an input stream. Decide returns 1 for yes, 0 for no and -1 for cancel, and the choice
 * questions return item numbers. Calls on one object share the input, so each test's typed text is
 * used up in order across its questions. A null input stands for no terminal, and every question
 * then comes back canceled. The last two tests run the installed free Decide in a forked child, on
 * a pseudo-terminal and then on a pipe, and read its answer from the exit status.
 */
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

#include "console/TerminalQuestions.h"

namespace zezivov {
namespace {

struct Asked {
  int answer;
  std::string shown;
};

// Runs one Decide over exactly the given typed text; the message holds an ampersand and a \r\n so
// the shown text can prove both are removed.
Asked DecideWith(const std::string& typed, bool defaultYes, bool showCancel) {
  std::istringstream in(typed);
  std::ostringstream out;
  TerminalQuestions questions(&in, out);
  int answer = questions.Decide("Overwrite &newer file?\r\nReally?", defaultYes, showCancel, "Question");
  return {answer, out.str()};
}

TEST(TerminalQuestions, DecideReadsTheAnswerLine) {
  const struct {
    const char* typed;
    bool defaultYes, showCancel;
    int answer;
  } cases[] = {
      {"y\n", false, true, 1},       {"YES\n", false, false, 1}, {"n\n", true, true, 0},
      {"\n", true, false, 1},        {"\n", false, false, 0},    {"c\n", false, true, -1},
      {"maybe\ny\n", false, false, 1}, {"c\nn\n", false, false, 0},  // no Cancel offered
      {"", true, true, -1},          {"", true, false, -1},       // end of input
  };
  // From the table: y or YES means yes and n no, and an empty line takes the default. c cancels
  // only when Cancel is offered, and a line that is no answer is passed over for the next one, so
  // "maybe\ny\n" gives 1 and "c\nn\n" gives 0. End of input gives -1 whatever the default.
  for (const auto& c : cases) {
    EXPECT_EQ(DecideWith(c.typed, c.defaultYes, c.showCancel).answer, c.answer)
        << '"' << c.typed << '"' << c.defaultYes << c.showCancel;
  }
  // One line, no accelerator ampersands; the default is the capital letter.
  EXPECT_EQ(DecideWith("y\n", true, true).shown.substr(0, 50),
            "Question: Overwrite newer file? Really?\n[Y/n/c]? ");
}

TEST(TerminalQuestions, WithoutATerminalEverythingIsCanceled) {
  std::ostringstream out;
  TerminalQuestions questions(nullptr, out);
  EXPECT_EQ(questions.Decide("Delete?", true, false, "Question"), -1);
  // Both choice questions answer 0, the value a typed c gives in the next test.
  EXPECT_EQ(questions.ChooseOption("Move?", {"a", "b"}, 2, MessageEmphasis::kNormal), 0);
  EXPECT_EQ(questions.ChooseWithInfo("Overwrite?", {"a"}, 1, {}, {}), 0);
  EXPECT_TRUE(questions.AskInput("Name:", 10, "x", {}).canceled);
}

TEST(TerminalQuestions, ChoicesTakeNumbersDefaultsAndTheDisableAnswer) {
  // The five lines are used by the four calls in order. "7" is no item of two and is passed over,
  // so the first call takes "2"; the empty line takes default 1; "d" answers 3, one past the
  // items; "c" answers 0.
  std::istringstream in("7\n2\n\nd\nc\n");
  std::ostringstream out;
  TerminalQuestions questions(&in, out);
  const std::vector<std::string> items = {"Do not run this profile", "Confirm MOVING files"};
  EXPECT_EQ(questions.ChooseOption("Move?", items, 1, MessageEmphasis::kBoldDarkRed), 2);
  EXPECT_EQ(questions.ChooseOption("Move?", items, 1, MessageEmphasis::kNormal), 1);
  EXPECT_EQ(questions.ChooseWithInfo("Overwrite?", items, 1, {"/l/a", "1.1.2020", "3 KB"},
                                     {"/r/a", "2.1.2020", "4 KB"}),
            3);
  EXPECT_EQ(questions.ChooseWithInfo("Delete?", items, 1, {}, {"/r/a", "d", "s"}), 0);
  // The source line shows path, size, then date, not the order in which the facts were given.
  EXPECT_NE(out.str().find("Source File: /l/a  3 KB  1.1.2020"), std::string::npos);
  EXPECT_NE(out.str().find("Target File: /r/a"), std::string::npos);
}

TEST(TerminalQuestions, InputOffersEarlierAnswersAndKeepsTheDefault) {
  std::istringstream in("\nnew value that is long\n");
  std::ostringstream out;
  TerminalQuestions questions(&in, out);
  // The empty line keeps "old", and the earlier answers are listed one per line.
  auto kept = questions.AskInput("Label:", 20, "old", {"first", "second"});
  EXPECT_FALSE(kept.canceled);
  EXPECT_EQ(kept.text, "old");
  EXPECT_NE(out.str().find("  earlier: first\n  earlier: second\n"), std::string::npos);
  // A longer typed line is cut to the length limit: "new value that is long" at 9 becomes "new
  // value".
  EXPECT_EQ(questions.AskInput("Label:", 9, "", {}).text, "new value");
}

// The program's own wiring, on a real pseudo-terminal: a question is answered by what is typed
// there, and the end of the terminal's input answers Cancel.
int AskInChildOnPty(const char* typed) {
  int master = -1;
  // forkpty makes the pseudo-terminal the child's standard input and output, so the installed
  // questions find a terminal. The exit status carries the answer plus 10, so -1 travels as 9.
  pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    InstallTerminalQuestions();
    int answer = Decide("Proceed?", false, true);
    ::_exit(answer + 10);
  }
  if (typed != nullptr) {
    (void)!::write(master, typed, strlen(typed));
  } else {
    const char eof = 4;  // Ctrl+D on an empty line: end of input
    (void)!::write(master, &eof, 1);
  }
  int status = 0;
  // Drain what the child writes so that it never blocks on a full terminal.
  char buffer[256];
  // Polls without blocking; a read of zero or an error means the child's side is closed, and the
  // blocking waitpid below then collects the status.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (::read(master, buffer, sizeof buffer) <= 0) break;
  }
  ::waitpid(child, &status, 0);
  ::close(master);
  // -100 marks a child that did not exit normally, which matches no answer.
  return WIFEXITED(status) ? WEXITSTATUS(status) - 10 : -100;
}

TEST(TerminalQuestions, AnsweredOnARealTerminal) {
  EXPECT_EQ(AskInChildOnPty("y\n"), 1);
  EXPECT_EQ(AskInChildOnPty("n\n"), 0);
  EXPECT_EQ(AskInChildOnPty(nullptr), -1);
}

TEST(TerminalQuestions, NoTerminalOnStandardInputAnswersCancel) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // The child's standard input becomes the pipe, which is no terminal, so even a default of yes
  // gives -1.
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[0], 0);
    InstallTerminalQuestions();
    ::_exit(Decide("Proceed?", true, true) + 10);
  }
  (void)!::write(pipeFds[1], "y\n", 2);  // typed into a pipe, not a terminal: never read
  ::close(pipeFds[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeFds[0]);
  EXPECT_EQ(WEXITSTATUS(status) - 10, -1);
}

}  // namespace
}  // namespace zezivov
