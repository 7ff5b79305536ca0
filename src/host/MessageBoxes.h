#pragma once
// The one way the program shows a message box or asks a yes/no box until the question dialogs
// are installed program-wide. Tests install a hook that answers instead of a person.
#include <functional>
#include <string>

namespace zezivov {

enum class MessageIcon { kInformation, kWarning, kError, kQuestion };

struct MessageRequest {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::kInformation;
  bool yesNo = false;  // a Yes/No question rather than a message with OK
};

// Answers a request: true means Yes (ignored for messages).
using MessageBoxHook = std::function<bool(const MessageRequest&)>;

// Replaces the real boxes; an empty hook restores them.
void SetMessageBoxHook(MessageBoxHook hook);

// A modal message box with OK.
void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon);

// A modal Yes/No box; true for Yes.
bool AskYesNoBox(const std::string& text, const std::string& caption);

}  // namespace zezivov
