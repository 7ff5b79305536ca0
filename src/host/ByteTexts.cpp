/*
 * Shows profile bytes in line edits and reads them back. ShowBytes stores the bytes and the text
 * they became as properties of the edit. ReadBytes returns those bytes only while the edit's text
 * still equals that text, so anything typed since is read as UTF-8.
 */
#include "host/ByteTexts.h"

#include <QLineEdit>
#include <QVariant>

namespace zezivov {

namespace {

constexpr const char* kShownBytes = "zezivovShownBytes";
constexpr const char* kShownText = "zezivovShownText";

}  // namespace

void ShowBytes(QLineEdit* edit, const std::string& bytes) {
  const QString text = QString::fromStdString(bytes);
  edit->setText(text);
  edit->setProperty(kShownBytes, QByteArray::fromStdString(bytes));
  edit->setProperty(kShownText, text);
}

std::string ReadBytes(const QLineEdit* edit) {
  if (edit->property(kShownText).toString() == edit->text() &&
      edit->property(kShownBytes).isValid()) {
    return edit->property(kShownBytes).toByteArray().toStdString();
  }
  return edit->text().toStdString();
}

QString WithoutMnemonics(const std::string& text) {
  return QString::fromStdString(text).replace("&", "&&");
}

}  // namespace zezivov
