#pragma once
// The choice dialog: a message and up to five items as radio buttons, more in a list; "&OK"
// answers the selected item (1-based), "&Cancel", Escape and the close box 0. One dialog serves
// the whole program and keeps its width.
#include <QDialog>
#include <QStringList>

#include "engine/QuestionRoutines.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zezivov {

class ChoiceGroup;

class TFChoice : public QDialog {
  Q_OBJECT

 public:
  explicit TFChoice(QWidget* parent);

  // Fills the dialog for one question (without showing it).
  void prepare(const QString& message, const QStringList& items, int defaultItem,
               MessageEmphasis emphasis);
  // The item chosen with OK, or 0.
  int chosen() const { return chosen_; }

  QLabel* messageLabel() const { return lbMessage_; }
  ChoiceGroup* choiceGroup() const { return gbChoices_; }
  QListWidget* choiceList() const { return lbxChoices_; }
  QPushButton* okButton() const { return btOk_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int selected() const;

  QLabel* lbMessage_ = nullptr;
  ChoiceGroup* gbChoices_ = nullptr;
  QListWidget* lbxChoices_ = nullptr;
  QPushButton* btOk_ = nullptr;
  int chosen_ = 0;
};

}  // namespace zezivov
