/*
 * Asks a question whose answer is a 1-based item number. prepare fills the dialog for one
 * question, using a ChoiceGroup of radio buttons for up to five items and a list beyond that, and
 * makes only one of the two visible; selected reads whichever is visible. OK copies selected into
 * chosen_ before accepting, so Cancel, Escape and the close box leave the 0 that prepare set.
 */
#include "host/ChoiceDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/ChoiceGroup.h"
#include "host/DialogTexts.h"

namespace zezivov {

namespace {

// More items than this are listed instead of offered as radio buttons.
constexpr int kMostRadioItems = 5;
const QColor kDarkRed(0x80, 0, 0);

}  // namespace

TFChoice::TFChoice(QWidget* parent) : QDialog(parent) {
  setObjectName("FChoice");
  setWindowTitle(kChoiceTitle);
  auto* layout = new QVBoxLayout(this);
  lbMessage_ = new QLabel(this);
  lbMessage_->setTextFormat(Qt::PlainText);
  lbMessage_->setWordWrap(true);
  lbMessage_->setFixedSize(321, 49);
  lbMessage_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  gbChoices_ = new ChoiceGroup(this);
  lbxChoices_ = new QListWidget(this);
  lbxChoices_->setObjectName("lbxChoices");
  auto* buttons = new QDialogButtonBox(this);
  btOk_ = buttons->addButton(dialog_texts::kChoiceOk, QDialogButtonBox::AcceptRole);
  buttons->addButton(dialog_texts::kChoiceCancel, QDialogButtonBox::RejectRole);
  btOk_->setDefault(true);
  layout->addWidget(lbMessage_);
  layout->addWidget(gbChoices_);
  layout->addWidget(lbxChoices_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    chosen_ = selected();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFChoice::prepare(const QString& message, const QStringList& items, int defaultItem,
                       MessageEmphasis emphasis) {
  // Reset on every question so an earlier OK never answers a later question that is cancelled.
  chosen_ = 0;
  const bool listed = items.size() > kMostRadioItems;
  gbChoices_->setVisible(!listed);
  lbxChoices_->setVisible(listed);
  // An empty list has fewer items than any existing buttons, so setItems deletes them all and the
  // hidden group keeps none from an earlier question.
  gbChoices_->setItems(listed ? QStringList() : items);
  lbxChoices_->clear();
  if (listed) lbxChoices_->addItems(items);
  QFont font = lbMessage_->font();
  font.setBold(emphasis == MessageEmphasis::kBoldDarkRed);
  lbMessage_->setFont(font);
  QPalette palette = lbMessage_->palette();
  palette.setColor(QPalette::WindowText, emphasis == MessageEmphasis::kBoldDarkRed
                                             ? kDarkRed
                                             : this->palette().color(QPalette::WindowText));
  lbMessage_->setPalette(palette);
  lbMessage_->setText(message);
  WidenForItems(this, listed ? static_cast<QWidget*>(lbxChoices_) : gbChoices_, items);
  if (listed) {
    // A default outside 1..items.size(), such as 0 or 7 with six items, leaves no row current, so
    // OK answers 0 unless the user picks one.
    const bool listed = defaultItem >= 1 && defaultItem <= items.size();
    lbxChoices_->setCurrentRow(listed ? defaultItem - 1 : -1);
  } else {
    gbChoices_->select(defaultItem);
  }
}

int TFChoice::selected() const {
  // isVisibleTo judges against the dialog itself, so it follows prepare's choice even while the
  // dialog is not shown.
  if (lbxChoices_->isVisibleTo(this)) {
    // A current row that is not selected counts as no choice.
    return lbxChoices_->currentItem() != nullptr && lbxChoices_->currentItem()->isSelected()
               ? lbxChoices_->currentRow() + 1
               : 0;
  }
  return gbChoices_->selected();
}

void TFChoice::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (lbxChoices_->isVisibleTo(this)) {
    lbxChoices_->setFocus();
  } else {
    gbChoices_->setFocus();
  }
}

}  // namespace zezivov
