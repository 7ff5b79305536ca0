/*
 * Keeps a set of radio buttons in a QButtonGroup whose ids are their 0-based positions, so adding
 * one gives the 1-based item numbers that selected, select and itemSelected use. Buttons are only
 * appended and reused, and the dialog width rule lives here as well.
 */
#include "host/ChoiceGroup.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/QuestionRoutines.h"

namespace zezivov {

namespace {

constexpr int kItemPadding = 40;

}  // namespace

ChoiceGroup::ChoiceGroup(QWidget* parent) : QGroupBox(kChoiceGroupCaption, parent) {
  layout_ = new QVBoxLayout(this);
  group_ = new QButtonGroup(this);
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { emit itemSelected(id + 1); });
}

void ChoiceGroup::setItems(const QStringList& items) {
  // Buttons are never removed one by one, so fewer items rebuild the group. For example, with 4
  // buttons and 2 items, all 4 are deleted and 2 new ones are made.
  if (items.size() < buttons_.size()) {
    qDeleteAll(buttons_);
    buttons_.clear();
  }
  for (int i = 0; i < items.size(); ++i) {
    if (i == buttons_.size()) {
      auto* button = new QRadioButton(this);
      button->setObjectName(QString("rbChoice%1").arg(i + 1));
      layout_->addWidget(button);
      group_->addButton(button, i);
      buttons_.append(button);
    }
    buttons_[i]->setText(items[i]);
  }
}

// checkedId is -1 when nothing is checked, which gives 0.
int ChoiceGroup::selected() const { return group_->checkedId() + 1; }

void ChoiceGroup::select(int item) {
  if (item >= 1 && item <= buttons_.size()) {
    buttons_[item - 1]->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while every button is cleared.
  group_->setExclusive(false);
  for (QRadioButton* button : buttons_) button->setChecked(false);
  group_->setExclusive(true);
}

void WidenForItems(QWidget* dialog, const QWidget* target, const QStringList& items) {
  // Activating the layout first gives target its laid-out width before it is compared.
  if (dialog->layout() != nullptr) dialog->layout()->activate();
  const QFontMetrics metrics(dialog->font());
  int widest = 0;
  for (const QString& item : items) widest = std::max(widest, metrics.horizontalAdvance(item));
  const int wanted = widest + kItemPadding;
  if (target->width() < wanted) {
    dialog->resize(dialog->width() + wanted - target->width(), dialog->height());
  }
}

}  // namespace zezivov
