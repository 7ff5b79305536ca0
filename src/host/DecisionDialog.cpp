/*
 * Builds the yes/no question dialog with absolute positions. The message label sits at the
 * top-left margin, and fitToMessage enlarges the fixed client size when the label reaches into the
 * button row or past the right edge. placeButtons centres the visible buttons in one row a fixed
 * distance above the bottom, and it runs again on each showing. Every button and Escape end in
 * finish, which stores the answer before closing; the close box leaves the answer at its initial
 * 0. AskDecision runs the dialog modally and falls back to a QMessageBox during shutdown.
 */
#include "host/DecisionDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "engine/QuestionRoutines.h"
#include "host/DialogPlacement.h"
#include "host/DialogTexts.h"

namespace zezivov {

namespace {

constexpr int kClientWidth = 296;
constexpr int kClientHeight = 74;
constexpr int kMargin = 8;
constexpr int kButtonGap = 8;
// The buttons sit this far above the client area's bottom.
constexpr int kButtonsFromBottom = 35;
// Buttons closer than the first distance below the message are moved to the second.
constexpr int kMinButtonGap = 5;
constexpr int kButtonGapAfterGrowing = 15;
constexpr int kMinRightMargin = 5;
constexpr int kForegroundDelayMs = 100;

// With auto-default off, focus alone never makes a button the Enter default; only the button
// chosen by defaultYes is the default.
QPushButton* Button(const char* caption, QSize size, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->resize(size);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TFDecision::TFDecision(const QString& message, bool defaultYes, bool showCancel,
                       const QString& caption, QWidget* mainWindow)
    : QDialog(mainWindow), mainWindow_(mainWindow), defaultYes_(defaultYes) {
  setObjectName("FDecision");
  setWindowTitle(caption.isEmpty() ? QString(kQuestionTitle) : caption);
  lbMessage_ = new QLabel(message, this);
  lbMessage_->setTextFormat(Qt::PlainText);
  lbMessage_->move(kMargin, kMargin);
  lbMessage_->adjustSize();
  btYes_ = Button(dialog_texts::kDecisionYes, QSize(57, 25), this);
  btNo_ = Button(dialog_texts::kDecisionNo, QSize(57, 25), this);
  btCancel_ = Button(dialog_texts::kDecisionCancel, QSize(73, 26), this);
  btCancel_->setVisible(showCancel);
  connect(btYes_, &QPushButton::clicked, this, [this] { finish(1); });
  connect(btNo_, &QPushButton::clicked, this, [this] { finish(0); });
  connect(btCancel_, &QPushButton::clicked, this, [this] { finish(-1); });
  (defaultYes ? btYes_ : btNo_)->setDefault(true);
  fitToMessage();
}

// The designed button top is 74 - 35 = 39. A label ending at y 60 fails 39 >= 60 + 5, so the
// height grows by 60 + 15 - 39 = 36 to 110. The buttons then sit at 110 - 35 = 75, which is 15
// below the label. The width grows only when the label's right edge plus 5 exceeds 296.
void TFDecision::fitToMessage() {
  QSize client(kClientWidth, kClientHeight);
  const int labelBottom = lbMessage_->geometry().bottom() + 1;
  const int designedButtonTop = kClientHeight - kButtonsFromBottom;
  if (designedButtonTop < labelBottom + kMinButtonGap) {
    client.rheight() += labelBottom + kButtonGapAfterGrowing - designedButtonTop;
  }
  const int labelRight = lbMessage_->geometry().right() + 1;
  if (client.width() < labelRight + kMinRightMargin) client.setWidth(labelRight + kMinRightMargin);
  setFixedSize(client);
  placeButtons();
}

// The row's width is the sum of the button widths plus one gap between each pair. Two 57-pixel
// buttons give 122, so in the 296-wide client the row starts at x (296 - 122) / 2 = 87.
void TFDecision::placeButtons() {
  QList<QPushButton*> row = {btYes_, btNo_};
  if (btCancel_->isVisibleTo(this)) row.append(btCancel_);
  int total = -kButtonGap;
  for (QPushButton* button : row) total += button->width() + kButtonGap;
  int x = (width() - total) / 2;
  for (QPushButton* button : row) {
    button->move(x, height() - kButtonsFromBottom);
    x += button->width() + kButtonGap;
  }
}

// The buttons are placed again because the size is final by now. The dialog is positioned through
// PlaceQuestionDialog, and 100 ms later it is raised and activated once more.
void TFDecision::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  placeButtons();
  (defaultYes_ ? btYes_ : btNo_)->setFocus();
  PlaceQuestionDialog(this, mainWindow_);
  QTimer::singleShot(kForegroundDelayMs, this, [this] {
    raise();
    activateWindow();
  });
}

void TFDecision::keyPressEvent(QKeyEvent* event) {
  // Escape presses Cancel; without a Cancel button it answers No.
  if (event->key() == Qt::Key_Escape) {
    finish(btCancel_->isVisibleTo(this) ? -1 : 0);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Only the answer 1 maps to Accepted, so exec's result cannot tell No from Cancel. Callers
// therefore read answer().
void TFDecision::finish(int answer) {
  answer_ = answer;
  done(answer == 1 ? QDialog::Accepted : QDialog::Rejected);
}

// During shutdown a standard message box replaces the dialog. Its title is always kQuestionTitle,
// and the caption and default arguments are unused. Any result other than Yes or Cancel, such as
// closing the box, gives 0.
int AskDecision(const QString& message, bool defaultYes, bool showCancel, const QString& caption,
                QWidget* mainWindow) {
  if (QCoreApplication::closingDown()) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (showCancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::NoIcon, kQuestionTitle, message, buttons);
    const int pressed = box.exec();
    return pressed == QMessageBox::Yes ? 1 : pressed == QMessageBox::Cancel ? -1 : 0;
  }
  TFDecision dialog(message, defaultYes, showCancel, caption, mainWindow);
  dialog.exec();
  return dialog.answer();
}

}  // namespace zezivov
