#pragma once
// Answers the program's message boxes instead of a person, and records what was asked.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "host/MessageBoxes.h"

namespace zezivov::test {

class ScriptedMessages {
 public:
  // answers: the Yes (true) / No (false) answers for the questions, in order. A question beyond
  // them fails the test and is answered No.
  explicit ScriptedMessages(std::deque<bool> answers = {}) : answers_(std::move(answers)) {
    SetMessageBoxHook([this](const MessageRequest& request) {
      requests_.push_back(request);
      if (!request.yesNo) return false;
      if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << request.text;
        return false;
      }
      const bool answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  ~ScriptedMessages() { SetMessageBoxHook(nullptr); }
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  const std::vector<MessageRequest>& requests() const { return requests_; }

 private:
  std::deque<bool> answers_;
  std::vector<MessageRequest> requests_;
};

}  // namespace zezivov::test
