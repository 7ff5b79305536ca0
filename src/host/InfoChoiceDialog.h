#pragma once
// The choice dialog with the facts of the files concerned (overwrite and deletion confirmations):
// a bold message, the source and destination files, the items as radio buttons and the box
// "Disable this type of warning for this profile". "&OK" answers the selected item (1-based), or
// the number of items + 1 when the box is ticked; "&Cancel" 0. One dialog serves the program.
#include <QDialog>
#include <QStringList>

#include "engine/QuestionRoutines.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zezivov {

class ChoiceGroup;

class TFInfoChoice : public QDialog {
  Q_OBJECT

 public:
  explicit TFInfoChoice(QWidget* parent);

  void prepare(const QString& message, const QStringList& items, int defaultItem,
               const FileFacts& source, const FileFacts& dest);
  int chosen() const { return chosen_; }

  ChoiceGroup* choiceGroup() const { return gbChoices_; }
  QCheckBox* disableBox() const { return cbDisable_; }
  QLabel* sourceHeading() const { return lbSourceHeading_; }
  QLabel* destHeading() const { return lbDestHeading_; }
  QLabel* destLines() const { return lbDestLines_; }
  QPushButton* okButton() const { return btOk_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void itemSelected(int item);
  void disableToggled(bool ticked);

  QLabel* lbMessage_ = nullptr;
  QLabel* lbSourceHeading_ = nullptr;
  QLabel* lbSourceLines_ = nullptr;
  QLabel* lbDestHeading_ = nullptr;
  QLabel* lbDestLines_ = nullptr;
  ChoiceGroup* gbChoices_ = nullptr;
  QCheckBox* cbDisable_ = nullptr;
  QPushButton* btOk_ = nullptr;
  int chosen_ = 0;
};

}  // namespace zezivov
