#include "host/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace zezivov {

namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kWarning:
      return QMessageBox::Warning;
    case MessageIcon::kError:
      return QMessageBox::Critical;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
    case MessageIcon::kInformation:
      break;
  }
  return QMessageBox::Information;
}

bool ShowRealBox(const MessageRequest& request) {
  const QMessageBox::StandardButtons buttons =
      request.yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
  QMessageBox box(QtIcon(request.icon), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text), buttons, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

bool Answer(const MessageRequest& request) {
  return Hook() ? Hook()(request) : ShowRealBox(request);
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon) {
  Answer(MessageRequest{text, caption, icon, false});
}

bool AskYesNoBox(const std::string& text, const std::string& caption) {
  return Answer(MessageRequest{text, caption, MessageIcon::kQuestion, true});
}

}  // namespace zezivov
