#pragma once
// A question host that answers from a script and records what it was asked, so that no test
// ever waits for a person.
#include <deque>
#include <string>
#include <vector>

#include "engine/QuestionRoutines.h"

namespace zezivov::test {

class ScriptedQuestions : public QuestionHost {
 public:
  std::deque<int> answers;                 // for Decide, ChooseOption, ChooseWithInfo
  std::deque<QuestionHost::Input> inputs;  // for AskInput
  std::vector<std::string> asked;          // every message, warning and prompt, in order
  std::vector<std::string> captions;
  std::vector<std::vector<std::string>> offered;
  std::vector<MessageEmphasis> emphases;

  int Decide(const std::string& message, bool, bool, const std::string& caption) override {
    asked.push_back(message);
    captions.push_back(caption);
    return Next();
  }
  void ShowWarning(const std::string& text) override { asked.push_back("WARNING: " + text); }
  int ChooseOption(const std::string& message, const std::vector<std::string>&, int,
                   MessageEmphasis emphasis) override {
    asked.push_back(message);
    emphases.push_back(emphasis);
    return Next();
  }
  int ChooseWithInfo(const std::string& message, const std::vector<std::string>&, int,
                     const FileFacts&, const FileFacts&) override {
    asked.push_back(message);
    return Next();
  }
  Input AskInput(const std::string& prompt, size_t, const std::string&,
                 const std::vector<std::string>& earlier) override {
    asked.push_back(prompt);
    offered.push_back(earlier);
    if (inputs.empty()) return {};
    Input input = inputs.front();
    inputs.pop_front();
    return input;
  }

 private:
  int Next() {
    if (answers.empty()) return 0;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace zezivov::test
