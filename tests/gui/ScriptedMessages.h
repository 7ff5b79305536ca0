#pragma once
// Answers the program's message boxes and yes/no questions instead of a person, through the
// question routines, and records what was asked.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "base/Version.h"
#include "engine/QuestionRoutines.h"

namespace zezivov::test {

struct MessageRequest {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::kInformation;
  bool yesNo = false;  // a Yes/No question rather than a message with OK
};

class ScriptedMessages {
 public:
  // answers: the Yes (true) / No (false) answers for the questions, in order. A question beyond
  // them fails the test and is answered No.
  explicit ScriptedMessages(std::deque<bool> answers = {})
      : host_(std::make_shared<Host>(std::move(answers))) {
    InstallQuestionHost(host_);
  }
  ~ScriptedMessages() { InstallQuestionHost(nullptr); }
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  const std::vector<MessageRequest>& requests() const { return host_->requests; }

 private:
  struct Host : QuestionHost {
    explicit Host(std::deque<bool> a) : answers(std::move(a)) {}
    int Decide(const std::string& message, bool, bool, const std::string& caption) override {
      requests.push_back({message, caption, MessageIcon::kInformation, true});
      if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << message;
        return 0;
      }
      const bool answer = answers.front();
      answers.pop_front();
      return answer ? 1 : 0;
    }
    void ShowWarning(const std::string& text) override {
      requests.push_back({text, kProgramTitle, MessageIcon::kWarning, false});
    }
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
      requests.push_back({text, caption, icon, false});
    }
    int ChooseOption(const std::string& message, const std::vector<std::string>&, int,
                     MessageEmphasis) override {
      ADD_FAILURE() << "unexpected choice: " << message;
      return 0;
    }
    int ChooseWithInfo(const std::string& message, const std::vector<std::string>&, int,
                       const FileFacts&, const FileFacts&) override {
      ADD_FAILURE() << "unexpected choice: " << message;
      return 0;
    }
    Input AskInput(const std::string& prompt, size_t, const std::string&,
                   const std::vector<std::string>&) override {
      ADD_FAILURE() << "unexpected input prompt: " << prompt;
      return {};
    }

    std::deque<bool> answers;
    std::vector<MessageRequest> requests;
  };

  std::shared_ptr<Host> host_;
};

}  // namespace zezivov::test
