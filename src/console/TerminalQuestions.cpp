/*
 * Answers the engine's questions on a text stream. Each question prints its text through
 * QuestionText, then reads one trimmed line through ReadAnswer, which flushes the output first so
 * the prompt is visible before the read blocks. Decide and ReadChoice repeat their prompt until
 * they get an answer they recognize, and an empty line takes the default. A missing input or the
 * end of input gives the cancel value: -1 for Decide, 0 for a choice, a default Input for
 * AskInput. InstallTerminalQuestions passes standard input only when it is a terminal, so a piped
 * run reads nothing and every question is cancelled.
 */
#include "console/TerminalQuestions.h"

#include <iostream>
#include <istream>
#include <memory>
#include <ostream>

#include "base/Text.h"
#include "console/TerminalText.h"
#include "platform/TerminalIO.h"

namespace zezivov {

namespace {

// Casts through unsigned char because tolower with a negative char is undefined; answers are
// compared in lower case so "Y" and "YES" match too.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A fact set without a path prints nothing, so a question about one file shows only that file's
// line.
void PrintFacts(std::ostream& out, const char* heading, const FileFacts& facts) {
  if (facts.path.empty()) return;
  out << heading << ": " << TerminalText(facts.path) << "  " << facts.size << "  " << facts.date << '\n';
}

}  // namespace

// Example: "&Yes && no\r\n" gives "Yes & no ": a lone ampersand is dropped, a doubled one keeps
// one, CR is dropped and LF becomes a blank, before TerminalText escapes the rest.
std::string QuestionText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&') {
      // The index skips the second ampersand so it is not read again as an accelerator mark.
      if (i + 1 < text.size() && text[i + 1] == '&') out += text[++i];
      continue;
    }
    if (c == '\r') continue;
    out += c == '\n' ? ' ' : c;
  }
  return TerminalText(out);
}

bool TerminalQuestions::ReadAnswer(std::string& line) {
  out_.flush();
  // A null input is treated like the end of input; the newline ends the open prompt line so later
  // output starts on a fresh line.
  if (in_ == nullptr || !std::getline(*in_, line)) {
    out_ << '\n';
    return false;
  }
  line = TrimBlanks(line);
  return true;
}

int TerminalQuestions::Decide(const std::string& message, bool defaultYes, bool showCancel,
                              const std::string& caption) {
  out_ << QuestionText(caption) << ": " << QuestionText(message) << '\n';
  for (;;) {
    // The capital letter marks the answer an empty line takes; /c is offered only when cancel is
    // allowed.
    out_ << (defaultYes ? "[Y/n" : "[y/N") << (showCancel ? "/c]? " : "]? ");
    std::string line;
    if (!ReadAnswer(line)) return -1;
    const std::string answer = Lower(line);
    if (answer.empty()) return defaultYes ? 1 : 0;
    if (answer == "y" || answer == "yes") return 1;
    if (answer == "n" || answer == "no") return 0;
    // Unrecognized answers, including c when cancel is not offered, fall through and the prompt
    // repeats.
    if (showCancel && (answer == "c" || answer == "cancel")) return -1;
  }
}

void TerminalQuestions::ShowWarning(const std::string& text) {
  out_ << "Warning: " << QuestionText(text) << '\n';
}

// Returns 1 to itemCount for an item, itemCount + 1 for d when allowed, and 0 for cancel or the
// end of input; with 3 items, "d" gives 4 and "5" repeats the prompt.
int TerminalQuestions::ReadChoice(size_t itemCount, int defaultItem, bool allowDisable) {
  for (;;) {
    out_ << "Choose 1-" << itemCount;
    if (allowDisable) out_ << ", d to disable this type of warning";
    out_ << ", c to cancel [" << defaultItem << "]: ";
    std::string line;
    if (!ReadAnswer(line)) return 0;
    const std::string answer = Lower(line);
    if (answer.empty()) return defaultItem;
    if (answer == "c" || answer == "cancel") return 0;
    if (allowDisable && answer == "d") return static_cast<int>(itemCount) + 1;
    long long number = 0;
    // Unparsable text and numbers outside 1 to itemCount repeat the prompt.
    if (ParseInt64(answer, number) && number >= 1 && number <= static_cast<long long>(itemCount)) {
      return static_cast<int>(number);
    }
  }
}

int TerminalQuestions::ChooseOption(const std::string& message,
                                    const std::vector<std::string>& items, int defaultItem,
                                    MessageEmphasis) {
  out_ << QuestionText(message) << '\n';
  for (size_t i = 0; i < items.size(); ++i) {
    out_ << "  " << i + 1 << ") " << QuestionText(items[i]) << '\n';
  }
  return ReadChoice(items.size(), defaultItem, false);
}

int TerminalQuestions::ChooseWithInfo(const std::string& message,
                                      const std::vector<std::string>& items, int defaultItem,
                                      const FileFacts& source, const FileFacts& dest) {
  out_ << QuestionText(message) << '\n';
  PrintFacts(out_, "Source File", source);
  // Without a source path the destination is the only file in question, so it is labelled Target
  // File.
  PrintFacts(out_, source.path.empty() ? "Target File" : "Destination File", dest);
  for (size_t i = 0; i < items.size(); ++i) {
    out_ << "  " << i + 1 << ") " << QuestionText(items[i]) << '\n';
  }
  // Only this kind of question offers d to disable the warning.
  return ReadChoice(items.size(), defaultItem, true);
}

QuestionHost::Input TerminalQuestions::AskInput(const std::string& prompt, size_t maxLength,
                                                const std::string& value,
                                                const std::vector<std::string>& offered) {
  out_ << QuestionText(prompt) << '\n';
  for (const std::string& earlier : offered) out_ << "  earlier: " << earlier << '\n';
  out_ << "[" << value << "]> ";
  std::string line;
  if (!ReadAnswer(line)) return {};
  // An empty line keeps the bracketed current value; the earlier answers above are only listed,
  // not chosen by number; the result goes through CutAtCharBoundary with maxLength.
  return {false, CutAtCharBoundary(line.empty() ? value : line, maxLength)};
}

}  // namespace zezivov

namespace zezivov {

bool TerminalQuestions::AskStart() {
  out_ << "Start? [y/N] ";
  std::string line;
  // An empty line is not yes, so a bare Enter declines the start.
  if (!ReadAnswer(line)) return false;
  const std::string answer = Lower(line);
  return answer == "y" || answer == "yes";
}

void InstallTerminalQuestions() {
  std::istream* input =
      platform::IsTerminal(platform::StandardStream::kInput) ? &std::cin : nullptr;
  InstallQuestionHost(std::make_shared<TerminalQuestions>(input, std::cerr));
}

}  // namespace zezivov
