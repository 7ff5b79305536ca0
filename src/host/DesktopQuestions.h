#pragma once
// The question routines on the desktop: the decision, choice, info-choice and input dialogs and
// the warning box, centred on the main window.
#include <QPointer>
#include <QWidget>

#include "engine/QuestionRoutines.h"

namespace zezivov {

class TFChoice;
class TFInfoChoice;

class TDesktopQuestions : public QuestionHost {
 public:
  explicit TDesktopQuestions(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}
  ~TDesktopQuestions() override;

  // The window the dialogs are centred on and owned by (none: the screen).
  void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  int Decide(const std::string& message, bool defaultYes, bool showCancel,
             const std::string& caption) override;
  void ShowWarning(const std::string& text) override;
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  int ChooseOption(const std::string& message, const std::vector<std::string>& items,
                   int defaultItem, MessageEmphasis emphasis) override;
  int ChooseWithInfo(const std::string& message, const std::vector<std::string>& items,
                     int defaultItem, const FileFacts& source, const FileFacts& dest) override;
  Input AskInput(const std::string& prompt, size_t maxLength, const std::string& value,
                 const std::vector<std::string>& offered) override;

 private:
  QPointer<QWidget> mainWindow_;
  // Created on first use and kept, as one dialog each for the whole program.
  QPointer<TFChoice> choice_;
  QPointer<TFInfoChoice> infoChoice_;
};

// Installs the desktop's dialogs as the program's question host and returns them; a host
// installed before (a test's script) keeps answering, and the answer is null.
std::shared_ptr<TDesktopQuestions> InstallDesktopQuestions();

}  // namespace zezivov
