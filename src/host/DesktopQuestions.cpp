/*
 * Implements the engine's question host with Qt dialogs that are parented to and centred on the
 * main window. The decision and input dialogs are built for each question. The two choice dialogs
 * are created on first use and reused, and prepare refills them before each showing. Their
 * QPointer fields turn null if a dialog is deleted, so the next use creates it again.
 * InstallDesktopQuestions installs one instance only when no host exists yet.
 */
#include "host/DesktopQuestions.h"

#include <QApplication>
#include <QMessageBox>

#include "base/Version.h"
#include "host/ChoiceDialog.h"
#include "host/DecisionDialog.h"
#include "host/DialogPlacement.h"
#include "host/InfoChoiceDialog.h"
#include "host/InputDialog.h"

namespace zezivov {

namespace {

QStringList ToQt(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list.append(QString::fromStdString(item));
  return list;
}

// kInformation and any value not listed fall through to the Information icon.
QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kWarning: return QMessageBox::Warning;
    case MessageIcon::kError: return QMessageBox::Critical;
    case MessageIcon::kInformation: break;
  }
  return QMessageBox::Information;
}

// Returns exec's result, which the callers here ignore in favour of chosen().
int ShowModal(QDialog& dialog, const QWidget* mainWindow) {
  // Reused dialogs keep their width: they only grow to what their content needs.
  dialog.resize(dialog.size().expandedTo(dialog.sizeHint()));
  PlaceQuestionDialog(&dialog, mainWindow);
  return dialog.exec();
}

}  // namespace

// data() is null for a dialog that was never created or was already deleted by its parent, and
// deleting null does nothing.
TDesktopQuestions::~TDesktopQuestions() {
  // Dialogs owned by no window would outlive the application object otherwise.
  if (QCoreApplication::instance() == nullptr) return;
  delete choice_.data();
  delete infoChoice_.data();
}

// The answer is 1, 0 or -1, exactly as AskDecision returns it.
int TDesktopQuestions::Decide(const std::string& message, bool defaultYes, bool showCancel,
                              const std::string& caption) {
  return AskDecision(QString::fromStdString(message), defaultYes, showCancel,
                     QString::fromStdString(caption), mainWindow_);
}

void TDesktopQuestions::ShowWarning(const std::string& text) {
  ShowMessage(text, kProgramTitle, MessageIcon::kWarning);
}

// Plain text format shows markup characters in messages literally.
void TDesktopQuestions::ShowMessage(const std::string& text, const std::string& caption,
                                    MessageIcon icon) {
  QMessageBox box(QtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok, mainWindow_);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// chosen() is read however the dialog was closed, so its value after a cancel is whatever TFChoice
// reports.
int TDesktopQuestions::ChooseOption(const std::string& message,
                                    const std::vector<std::string>& items, int defaultItem,
                                    MessageEmphasis emphasis) {
  if (choice_.isNull()) choice_ = new TFChoice(mainWindow_);
  choice_->prepare(QString::fromStdString(message), ToQt(items), defaultItem, emphasis);
  ShowModal(*choice_, mainWindow_);
  return choice_->chosen();
}

int TDesktopQuestions::ChooseWithInfo(const std::string& message,
                                      const std::vector<std::string>& items, int defaultItem,
                                      const FileFacts& source, const FileFacts& dest) {
  if (infoChoice_.isNull()) infoChoice_ = new TFInfoChoice(mainWindow_);
  infoChoice_->prepare(QString::fromStdString(message), ToQt(items), defaultItem, source, dest);
  ShowModal(*infoChoice_, mainWindow_);
  return infoChoice_->chosen();
}

// Cancelling or closing returns a default-constructed Input. An accepted dialog returns false
// together with the entered text.
QuestionHost::Input TDesktopQuestions::AskInput(const std::string& prompt, size_t maxLength,
                                                const std::string& value,
                                                const std::vector<std::string>& offered) {
  TfGetInput dialog(QString::fromStdString(prompt), static_cast<int>(maxLength),
                    QString::fromStdString(value), ToQt(offered), mainWindow_);
  if (dialog.exec() != QDialog::Accepted) return {};
  return {false, dialog.text().toStdString()};
}

// Returns null without installing anything when a host exists, so the earlier host keeps
// answering.
std::shared_ptr<TDesktopQuestions> InstallDesktopQuestions() {
  if (QuestionHostInstalled()) return nullptr;
  auto questions = std::make_shared<TDesktopQuestions>();
  InstallQuestionHost(questions);
  return questions;
}

}  // namespace zezivov
