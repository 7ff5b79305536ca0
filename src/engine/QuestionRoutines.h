#pragma once
// Every question and warning of the program goes through these program-wide routines. The
// front-end installs a QuestionHost (the desktop's dialogs, the terminal's prompts, a test's
// scripted answers); the engine never knows which one answers.
#include <memory>
#include <string>
#include <vector>

namespace zezivov {

// Texts of the dialogs, set once for the whole program.
inline constexpr const char* kQuestionTitle = "Question";
inline constexpr const char* kChoiceTitle = "Synchronizer";
inline constexpr const char* kChoiceGroupCaption = " Choices ";
inline constexpr const char* kInputTitle = "Please specify:";
inline constexpr const char* kBufferErrorText = "Fehler im Puffer";
inline constexpr const char* kDisableWarningText = "Disable this type of warning for this profile";

// How a choice message is emphasised (the moving question shows it bold and dark red).
enum class MessageEmphasis { kNormal, kBoldDarkRed };

// The icon of a message box that carries its own title.
enum class MessageIcon { kInformation, kWarning, kError };

// The facts shown beside an overwrite or deletion choice.
struct FileFacts {
  std::string path, date, size;
};

// What a front-end provides. Answers follow the routines below.
class QuestionHost {
 public:
  virtual ~QuestionHost() = default;
  // 1 Yes, 0 No (also the close box), -1 Cancel. caption is never empty here.
  virtual int Decide(const std::string& message, bool defaultYes, bool showCancel,
                     const std::string& caption) = 0;
  virtual void ShowWarning(const std::string& text) = 0;
  // A message box with its own title and icon (the settings store's "Warning" box); a front-end
  // without titles shows it as a warning.
  virtual void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    (void)caption;
    (void)icon;
    ShowWarning(text);
  }
  // The chosen item (1-based) or 0 for Cancel.
  virtual int ChooseOption(const std::string& message, const std::vector<std::string>& items,
                           int defaultItem, MessageEmphasis emphasis) = 0;
  // 0 Cancel, the chosen item (1-based), or items.size() + 1 when the disable box was ticked.
  virtual int ChooseWithInfo(const std::string& message, const std::vector<std::string>& items,
                             int defaultItem, const FileFacts& source, const FileFacts& dest) = 0;
  // The answer, or none for Cancel. offered: earlier answers to the same prompt, oldest first.
  struct Input {
    bool canceled = true;
    std::string text;
  };
  virtual Input AskInput(const std::string& prompt, size_t maxLength, const std::string& value,
                         const std::vector<std::string>& offered) = 0;
};

// Installs the host for the whole program (none: every question is answered Cancel/No).
void InstallQuestionHost(std::shared_ptr<QuestionHost> host);
// The host that may be asked now: none while questions are suppressed (UnattendedQuestions).
QuestionHost* CurrentQuestionHost();
// True when a host is installed, whether or not questions are suppressed now.
bool QuestionHostInstalled();

// 1 Yes, 0 No, -1 Cancel; an empty caption becomes "Question". Sets LastAnswerCanceled.
int Decide(const std::string& message, bool defaultYes, bool showCancel,
           const std::string& caption = "");
bool AskYesNo(const std::string& message, bool defaultYes, bool showCancel);
// True when the last Decide was left with Cancel.
bool LastAnswerCanceled();
bool ShowWarning(const std::string& text);
void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon);

int ChooseOption(const std::string& message, const std::vector<std::string>& items, int defaultItem,
                 MessageEmphasis emphasis = MessageEmphasis::kNormal);
int ChooseWithInfo(const std::string& message, const std::vector<std::string>& items,
                   int defaultItem, const FileFacts& source, const FileFacts& dest);

struct InputAnswer {
  std::string text;
  bool canceled = true;
};
// Asks for a line of text, offering earlier answers to the same prompt (exact comparison).
InputAnswer AskInput(const std::string& prompt, size_t maxLength, const std::string& value);

// The answers given so far with their prompts (for the whole program run).
struct InputHistoryEntry {
  std::string answer, prompt;
};
const std::vector<InputHistoryEntry>& InputHistory();
void ClearInputHistory();

// While one exists, nobody is asked anything: an unattended run sets one up, so that a question
// that slipped past its call site's unattended test is answered as refused (No, Cancel, nothing
// chosen, warnings unshown) instead of waiting for a person who is not there.
class UnattendedQuestions {
 public:
  UnattendedQuestions();
  ~UnattendedQuestions();
  UnattendedQuestions(const UnattendedQuestions&) = delete;
  UnattendedQuestions& operator=(const UnattendedQuestions&) = delete;
};
bool QuestionsSuppressed();

// What the scheduler's one-second timer offers so that a question does not let it fire.
class SchedulerPause {
 public:
  virtual ~SchedulerPause() = default;
  virtual bool TimerEnabled() const = 0;
  virtual void SetTimerEnabled(bool enabled) = 0;
};
int DecidePausingScheduler(SchedulerPause* scheduler, const std::string& message, bool defaultYes,
                           bool showCancel, const std::string& caption = "");
void WarnPausingScheduler(SchedulerPause* scheduler, const std::string& text);

}  // namespace zezivov
