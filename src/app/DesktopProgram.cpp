#include "app/DesktopProgram.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QElapsedTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SyncMain.h"
#include "app/Uninstall.h"
#include "app/UserReports.h"
#include "base/Version.h"
#include "host/DesktopQuestions.h"
#include "host/ProgressForm.h"
#include "host/TipDialog.h"
#include "host/WindowProfile.h"
#include "platform/LocaleFormats.h"
#include "platform/MessagePump.h"
#include "platform/Shell.h"

namespace zezivov {

namespace {

std::unique_ptr<QApplication> EnsureApplication(int& argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  auto application = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(kProgramTitle);
  return application;
}

// The engine lets events run at every file and block; processing them at most every 20 ms keeps
// the windows responsive without costing a pass of the event loop per file.
void InstallMessagePump() {
  platform::SetMessagePumpHook([clock = QElapsedTimer()]() mutable {
    if (clock.isValid() && clock.elapsed() < 20) return;
    QCoreApplication::processEvents();
    clock.restart();
  });
}

// questions: the desktop's question dialogs, centred on the main window from now on (null when
// another host answers).
int RunMainWindow(const CommandLine& commandLine, TDesktopQuestions* questions) {
  SetCurrentFormats(platform::FormatsFromLocale());
  InstallMessagePump();
  platform::SetWebAddressOpener([](const std::string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
  });
  SetTipDialogPresenter(ShowTipDialogModally);
  TFSyncMain main(commandLine);
  if (questions != nullptr) questions->setMainWindow(&main);
  InstallDesktopProgress(&main);
  main.show();
  const int exitCode = QApplication::exec();
  // What the window says while it is destroyed is no longer centred on it.
  if (questions != nullptr) questions->setMainWindow(nullptr);
  // The program's windows go before the application object does.
  InstallProgressDialog(nullptr);
  SetTipDialogPresenter(nullptr);
  ReleaseProgramWindows();
  return exitCode == 0 ? main.exitCode() : exitCode;
}

// Every question and message of the program, the early ones included (the uninstall question,
// a refused command line), goes through the desktop's dialogs until the program ends.
class QuestionsForTheProgram {
 public:
  QuestionsForTheProgram() : questions_(InstallDesktopQuestions()) {}
  ~QuestionsForTheProgram() {
    if (questions_) InstallQuestionHost(nullptr);
  }
  QuestionsForTheProgram(const QuestionsForTheProgram&) = delete;
  QuestionsForTheProgram& operator=(const QuestionsForTheProgram&) = delete;
  TDesktopQuestions* get() const { return questions_.get(); }

 private:
  std::shared_ptr<TDesktopQuestions> questions_;
};

}  // namespace

int RunDesktopProgram(int& argc, char** argv) {
  // Taken before the application object removes the toolkit's own arguments.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLine commandLine = ParseCommandLine(args);
  const std::unique_ptr<QApplication> application = EnsureApplication(argc, argv);
  const QuestionsForTheProgram questions;
  if (commandLine.Uninstall) return RunUninstallDialog();
  const std::string refusal = CommandLineRefusal(commandLine);
  if (!refusal.empty()) {
    ReportToUser(refusal, IsUnattendedStart(commandLine));
    return kRefusedCommandLineExitCode;
  }
  return RunMainWindow(commandLine, questions.get());
}

}  // namespace zezivov
