#pragma once
// The radio buttons of a choice dialog's " Choices " group, and the width rule both choice
// dialogs share: a dialog widens to its widest item and never becomes narrower again.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace zezivov {

class ChoiceGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit ChoiceGroup(QWidget* parent);

  // Puts each item at its position, replacing an old text or appending a button; with fewer
  // items than buttons, the group is emptied first.
  void setItems(const QStringList& items);
  int count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* button(int index) const { return buttons_.at(index); }
  // The selected item, 1-based; 0 when none is.
  int selected() const;
  // Selects item (1-based); any other number selects none.
  void select(int item);

 signals:
  // item is 1-based.
  void itemSelected(int item);

 private:
  QVBoxLayout* layout_ = nullptr;
  QButtonGroup* group_ = nullptr;
  QList<QRadioButton*> buttons_;
};

// Widens dialog by what target lacks of the widest item's text width plus 40 pixels.
void WidenForItems(QWidget* dialog, const QWidget* target, const QStringList& items);

}  // namespace zezivov
