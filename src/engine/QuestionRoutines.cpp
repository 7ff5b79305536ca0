/*
 * Routes every question, message and input request to one program-wide host held in a
 * function-local static state, and turns missing or out-of-range host answers into refusals. Each
 * UnattendedQuestions object raises a depth counter. While that counter is above zero,
 * CurrentQuestionHost returns nullptr, so each routine falls back to its refused answer without
 * calling the host. AskInput offers earlier answers to the same prompt, and Remember records each
 * new non-canceled answer once, both in an ordered history and in a per-prompt index. The
 * scheduler variants hold a TimerPause around the dialog, so the timer is off only while it is
 * open.
 */
#include "engine/QuestionRoutines.h"

#include <unordered_map>
#include <unordered_set>

namespace zezivov {

namespace {

// Above this many answers the history is considered broken, as the dialog always said.
constexpr size_t kMaxInputHistory = 100000;

// Remember and ClearInputHistory keep history, known and answersByPrompt in step; known only stops
// the same prompt/answer pair from being stored twice.
struct QuestionState {
  std::shared_ptr<QuestionHost> host;
  bool lastAnswerCanceled = false;
  std::vector<InputHistoryEntry> history;
  std::unordered_set<std::string> known;  // prompt + '\0' + answer, for the duplicate test
  std::unordered_map<std::string, std::vector<std::string>> answersByPrompt;
  // A counter rather than a flag, so nested UnattendedQuestions scopes keep questions suppressed
  // until the outermost one ends.
  int unattendedDepth = 0;
};

// The '\0' separator keeps apart pairs that plain concatenation would merge: prompt "ab" with
// answer "c" gives "ab\0c", and prompt "a" with answer "bc" gives "a\0bc".
std::string HistoryKey(const std::string& answer, const std::string& prompt) {
  return prompt + '\0' + answer;
}

// A function-local static is built on first use, so a routine called before this file's other
// statics exist still finds a constructed state.
QuestionState& State() {
  static QuestionState state;
  return state;
}

// Pauses the scheduler's timer for the life of one dialog.
class TimerPause {
 public:
  // paused_ is true only when the timer was on, so the destructor re-enables only a timer this
  // object turned off; a null scheduler does nothing.
  explicit TimerPause(SchedulerPause* scheduler)
      : scheduler_(scheduler), paused_(scheduler != nullptr && scheduler->TimerEnabled()) {
    if (paused_) scheduler_->SetTimerEnabled(false);
  }
  ~TimerPause() {
    if (paused_) scheduler_->SetTimerEnabled(true);
  }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  SchedulerPause* scheduler_;
  bool paused_;
};

// insert(...).second is false for a pair already known, so a repeated answer neither duplicates
// nor moves its entry in the history or in the per-prompt list.
void Remember(const std::string& answer, const std::string& prompt) {
  if (State().known.insert(HistoryKey(answer, prompt)).second) {
    State().history.push_back({answer, prompt});
    State().answersByPrompt[prompt].push_back(answer);
  }
}

}  // namespace

void InstallQuestionHost(std::shared_ptr<QuestionHost> host) { State().host = std::move(host); }

// The host that may be asked now: none while questions are suppressed.
QuestionHost* CurrentQuestionHost() {
  return State().unattendedDepth > 0 ? nullptr : State().host.get();
}

bool QuestionHostInstalled() { return State().host != nullptr; }

UnattendedQuestions::UnattendedQuestions() { ++State().unattendedDepth; }

UnattendedQuestions::~UnattendedQuestions() { --State().unattendedDepth; }

bool QuestionsSuppressed() { return State().unattendedDepth > 0; }

int Decide(const std::string& message, bool defaultYes, bool showCancel,
           const std::string& caption) {
  // With no host to ask, the answer is Cancel (-1) when a Cancel button would be shown and No (0)
  // otherwise.
  QuestionHost* host = CurrentQuestionHost();
  int answer = host == nullptr
                   ? (showCancel ? -1 : 0)
                   : host->Decide(message, defaultYes, showCancel,
                                  caption.empty() ? kQuestionTitle : caption);
  // Any other value from the host counts as No; for example, 2 becomes 0.
  if (answer != 1 && answer != -1) answer = 0;
  if (answer == -1 && !showCancel) answer = 0;  // a hidden Cancel button cannot be pressed
  // Every Decide overwrites this, including calls that reach no host, so LastAnswerCanceled
  // reflects only the most recent call.
  State().lastAnswerCanceled = answer == -1;
  return answer;
}

bool AskYesNo(const std::string& message, bool defaultYes, bool showCancel) {
  return Decide(message, defaultYes, showCancel, "") == 1;
}

bool LastAnswerCanceled() { return State().lastAnswerCanceled; }

bool ShowWarning(const std::string& text) {
  if (QuestionHost* host = CurrentQuestionHost()) host->ShowWarning(text);
  // Returns true whether or not a host showed the text.
  return true;
}

void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
  if (QuestionHost* host = CurrentQuestionHost()) host->ShowMessage(text, caption, icon);
}

int ChooseOption(const std::string& message, const std::vector<std::string>& items, int defaultItem,
                 MessageEmphasis emphasis) {
  QuestionHost* host = CurrentQuestionHost();
  // Nothing chosen (0) when no host may be asked.
  if (host == nullptr) return 0;
  int answer = host->ChooseOption(message, items, defaultItem, emphasis);
  // Only 1 to items.size() passes; with three items, 4 or -1 become 0.
  return answer >= 1 && answer <= static_cast<int>(items.size()) ? answer : 0;
}

int ChooseWithInfo(const std::string& message, const std::vector<std::string>& items,
                   int defaultItem, const FileFacts& source, const FileFacts& dest) {
  QuestionHost* host = CurrentQuestionHost();
  if (host == nullptr) return 0;
  int answer = host->ChooseWithInfo(message, items, defaultItem, source, dest);
  // One more than the item count is accepted: with three items, 4 means the disable box was ticked
  // and 5 becomes 0.
  return answer >= 1 && answer <= static_cast<int>(items.size()) + 1 ? answer : 0;
}

InputAnswer AskInput(const std::string& prompt, size_t maxLength, const std::string& value) {
  // Bound to offered when the prompt has no earlier answers; being static, it outlives the host
  // call.
  static const std::vector<std::string> kNone;
  auto found = State().answersByPrompt.find(prompt);
  const std::vector<std::string>& offered =
      found == State().answersByPrompt.end() ? kNone : found->second;
  // Measured before this answer is added; it only decides whether the buffer warning is shown.
  const bool historyBroken = State().history.size() > kMaxInputHistory;
  QuestionHost* host = CurrentQuestionHost();
  // A default Input is canceled, so with no host the returned answer stays canceled with empty
  // text.
  QuestionHost::Input input;
  if (host != nullptr) input = host->AskInput(prompt, maxLength, value, offered);
  InputAnswer answer;
  if (input.canceled) {
    if (historyBroken) ShowWarning(kBufferErrorText);
  } else {
    answer.canceled = false;
    // Cuts the host's text to maxLength chars before it is stored or returned; maxLength 3 turns
    // "abcd" into "abc", and that cut text is what Remember keeps.
    answer.text = input.text.substr(0, maxLength);
    Remember(answer.text, prompt);
  }
  if (historyBroken) ShowWarning(kBufferErrorText);
  return answer;
}

const std::vector<InputHistoryEntry>& InputHistory() { return State().history; }

// Clears all three containers together, so known never blocks a pair that history no longer holds.
void ClearInputHistory() {
  State().history.clear();
  State().known.clear();
  State().answersByPrompt.clear();
}

int DecidePausingScheduler(SchedulerPause* scheduler, const std::string& message, bool defaultYes,
                           bool showCancel, const std::string& caption) {
  // The pause lives until return, so the timer comes back on only after Decide has its answer.
  TimerPause pause(scheduler);
  return Decide(message, defaultYes, showCancel, caption);
}

void WarnPausingScheduler(SchedulerPause* scheduler, const std::string& text) {
  TimerPause pause(scheduler);
  ShowWarning(text);
}

}  // namespace zezivov
