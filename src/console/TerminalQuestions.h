#pragma once
// Questions asked on the terminal in attended runs. Without a terminal on standard input, or at
// the end of its input, every question is answered Cancel: nothing is agreed to by default.
#include <iosfwd>

#include "engine/QuestionRoutines.h"

namespace zezivov {

class TerminalQuestions : public QuestionHost {
 public:
  // in: the terminal's input, or nullptr when standard input is no terminal. out: where the
  // questions are written (standard error, so that standard output stays the program's result).
  TerminalQuestions(std::istream* in, std::ostream& out) : in_(in), out_(out) {}

  int Decide(const std::string& message, bool defaultYes, bool showCancel,
             const std::string& caption) override;
  void ShowWarning(const std::string& text) override;
  int ChooseOption(const std::string& message, const std::vector<std::string>& items,
                   int defaultItem, MessageEmphasis emphasis) override;
  int ChooseWithInfo(const std::string& message, const std::vector<std::string>& items,
                     int defaultItem, const FileFacts& source, const FileFacts& dest) override;
  Input AskInput(const std::string& prompt, size_t maxLength, const std::string& value,
                 const std::vector<std::string>& offered) override;
  // The review's decision: "Start? [y/N] "; true for "y" or "yes" in any case, false for
  // anything else and the end of input.
  bool AskStart();

 private:
  // The next answer line, or false at the end of input (or without a terminal).
  bool ReadAnswer(std::string& line);
  int ReadChoice(size_t itemCount, int defaultItem, bool allowDisable);

  std::istream* in_;
  std::ostream& out_;
};

// A dialog text for one terminal line: accelerator ampersands dropped ("&Yes" -> "Yes", "&&"
// -> "&"), line breaks turned into blanks, and the rest as TerminalText (paths in questions come
// from the disk).
std::string QuestionText(const std::string& text);

}  // namespace zezivov

namespace zezivov {
// Installs the terminal's questions for the whole program: asked on standard error and answered
// from standard input when it is a terminal, answered Cancel otherwise.
void InstallTerminalQuestions();
}  // namespace zezivov
