/*
 * Lays out the input dialog at fixed coordinates; fitToPrompt then moves the box and buttons down
 * when the prompt reaches too low, and widens the dialog to the prompt. Up and Down presses are
 * filtered on both the combo box and its line edit, so that the offered entries wrap around at
 * either end. showEvent focuses the box and places the dialog against the main window, which is
 * held through a QPointer.
 */
#include "host/InputDialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/QuestionRoutines.h"
#include "host/DialogPlacement.h"
#include "host/DialogTexts.h"

namespace zezivov {

namespace {

constexpr int kClientWidth = 345;
constexpr int kClientHeight = 64;
constexpr int kEditTop = 32;
constexpr int kEditWidth = 241;
constexpr int kPromptGap = 7;

}  // namespace

TfGetInput::TfGetInput(const QString& prompt, int maxLength, const QString& value,
                       const QStringList& offered, QWidget* mainWindow)
    : QDialog(mainWindow), mainWindow_(mainWindow) {
  setObjectName("fGetInput");
  setWindowTitle(kInputTitle);
  lbPrompt_ = new QLabel(prompt, this);
  lbPrompt_->setTextFormat(Qt::PlainText);
  lbPrompt_->move(8, 10);
  lbPrompt_->adjustSize();
  cbInput_ = new QComboBox(this);
  cbInput_->setObjectName("cbInput");
  cbInput_->setEditable(true);
  cbInput_->setInsertPolicy(QComboBox::NoInsert);
  cbInput_->addItems(offered);
  // No entry is current, so the box shows value, set next, instead of the first offered answer.
  cbInput_->setCurrentIndex(-1);
  // The length limit is set before the text is.
  cbInput_->lineEdit()->setMaxLength(maxLength);
  cbInput_->setEditText(value);
  cbInput_->setGeometry(8, kEditTop, kEditWidth, cbInput_->sizeHint().height());
  cbInput_->installEventFilter(this);
  // Both are filtered because key presses go to the line edit while it has focus.
  cbInput_->lineEdit()->installEventFilter(this);
  btOk_ = new QPushButton(dialog_texts::kChoiceOk, this);
  btCancel_ = new QPushButton(dialog_texts::kInputCancel, this);
  btOk_->setDefault(true);
  // Both buttons sit right of the 241-pixel box at x 257: OK at y 8, above the box's top, and
  // Cancel at y 38.
  btOk_->setGeometry(8 + kEditWidth + 8, kEditTop - 24, 80, 25);
  btCancel_->setGeometry(8 + kEditWidth + 8, kEditTop + 6, 80, 25);
  connect(btOk_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
  fitToPrompt();
}

void TfGetInput::fitToPrompt() {
  int height = kClientHeight;
  // How far the prompt's bottom plus a 7-pixel gap reaches past the box's top. For example, a
  // prompt whose bottom is 39 gives 39 + 1 + 7 - 32 = 15, so the height becomes 79 and the three
  // controls move 15 down.
  const int reach = lbPrompt_->geometry().bottom() + 1 + kPromptGap - kEditTop;
  if (reach > 0) {
    height += reach;
    for (QWidget* widget : {static_cast<QWidget*>(cbInput_), static_cast<QWidget*>(btOk_),
                            static_cast<QWidget*>(btCancel_)}) {
      widget->move(widget->x(), widget->y() + reach);
    }
  }
  // At least 345 wide, or the prompt's right edge plus a 9-pixel margin.
  setFixedSize(std::max(kClientWidth, lbPrompt_->geometry().right() + 9), height);
}

QString TfGetInput::text() const { return cbInput_->currentText(); }

void TfGetInput::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  cbInput_->setFocus();
  PlaceQuestionDialog(this, mainWindow_);
}

bool TfGetInput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The press is consumed only when it wrapped; every other Up or Down goes on to the combo
    // box's own stepping.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && wrapAround(key)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TfGetInput::wrapAround(int key) {
  const int count = cbInput_->count();
  // With nothing offered, the keys are let through.
  if (count == 0) return false;
  const int current = cbInput_->currentIndex();
  // current <= 0 also covers -1, the state right after construction, so Up first goes to the last
  // entry.
  if (key == Qt::Key_Up && current <= 0) {
    cbInput_->setCurrentIndex(count - 1);
    return true;
  }
  if (key == Qt::Key_Down && current == count - 1) {
    cbInput_->setCurrentIndex(0);
    return true;
  }
  return false;
}

}  // namespace zezivov
