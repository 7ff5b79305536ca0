/*
 * Builds the confirmation dialog once; prepare fills its labels, radio items and default before
 * each showing. The OK handler folds the state into one number in chosen_: the selected item, or
 * the item count + 1 when the disable box is ticked, while Cancel leaves the 0 that prepare set.
 * itemSelected and disableToggled tie the box to the last item: ticking the box selects the last
 * item, and selecting any other item unticks the box. showEvent unticks the box on each showing
 * without sending its toggled signal.
 */
#include "host/InfoChoiceDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/ChoiceGroup.h"
#include "host/DialogTexts.h"

namespace zezivov {

namespace {

constexpr const char* kSourceHeading = "Source File";
constexpr const char* kDestinationHeading = "Destination File";
constexpr const char* kTargetHeading = "Target File";

QLabel* PlainLabel(QWidget* parent, bool bold = false) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// Three plain-text lines under the heading: path, size, date.
QString FactLines(const FileFacts& facts) {
  return QString::fromStdString(facts.path + "\n" + facts.size + "\n" + facts.date);
}

}  // namespace

TFInfoChoice::TFInfoChoice(QWidget* parent) : QDialog(parent) {
  setObjectName("FInfoChoice");
  setWindowTitle(kChoiceTitle);
  auto* layout = new QVBoxLayout(this);
  lbMessage_ = PlainLabel(this, true);
  lbMessage_->setWordWrap(true);
  lbSourceHeading_ = PlainLabel(this, true);
  lbSourceLines_ = PlainLabel(this);
  lbDestHeading_ = PlainLabel(this, true);
  lbDestLines_ = PlainLabel(this);
  gbChoices_ = new ChoiceGroup(this);
  cbDisable_ = new QCheckBox(kDisableWarningText, this);
  auto* buttons = new QDialogButtonBox(this);
  btOk_ = buttons->addButton(dialog_texts::kChoiceOk, QDialogButtonBox::AcceptRole);
  buttons->addButton(dialog_texts::kChoiceCancel, QDialogButtonBox::RejectRole);
  btOk_->setDefault(true);
  const QList<QWidget*> rows = {lbMessage_,    lbSourceHeading_, lbSourceLines_, lbDestHeading_,
                                 lbDestLines_,  gbChoices_,       cbDisable_,     buttons};
  for (QWidget* widget : rows) layout->addWidget(widget);
  connect(gbChoices_, &ChoiceGroup::itemSelected, this, &TFInfoChoice::itemSelected);
  connect(cbDisable_, &QCheckBox::toggled, this, &TFInfoChoice::disableToggled);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // For example, with three items and the box ticked, chosen_ becomes 4; otherwise it is the
    // selected item.
    chosen_ = cbDisable_->isChecked() ? gbChoices_->count() + 1 : gbChoices_->selected();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFInfoChoice::prepare(const QString& message, const QStringList& items, int defaultItem,
                           const FileFacts& source, const FileFacts& dest) {
  // Reset so that Cancel, Escape or the close box answers 0 even after an earlier OK on this
  // reused dialog.
  chosen_ = 0;
  gbChoices_->setItems(items);
  WidenForItems(this, gbChoices_, items);
  lbMessage_->setText(message);
  // A side whose path is empty shows neither heading nor lines.
  const bool hasSource = !source.path.empty();
  lbSourceHeading_->setText(hasSource ? kSourceHeading : "");
  lbSourceLines_->setText(hasSource ? FactLines(source) : "");
  const bool hasDest = !dest.path.empty();
  // "Destination File" when both files are given, "Target File" when only dest is, and no heading
  // without dest.
  lbDestHeading_->setText(!hasDest ? "" : hasSource ? kDestinationHeading : kTargetHeading);
  lbDestLines_->setText(hasDest ? FactLines(dest) : "");
  gbChoices_->select(defaultItem);
}

void TFInfoChoice::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The toggled signal is blocked while the box is cleared for the new showing.
  const QSignalBlocker quiet(cbDisable_);
  cbDisable_->setChecked(false);
  gbChoices_->setFocus();
}

void TFInfoChoice::itemSelected(int item) {
  if (item != gbChoices_->count()) cbDisable_->setChecked(false);
}

void TFInfoChoice::disableToggled(bool ticked) {
  if (ticked) gbChoices_->select(gbChoices_->count());
}

}  // namespace zezivov
