#pragma once
// The input dialog: a prompt and an editable drop-down box offering earlier answers to the same
// prompt; "&OK" answers the text, "&Cancel", Escape and the close box cancel.
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace zezivov {

class TfGetInput : public QDialog {
  Q_OBJECT

 public:
  TfGetInput(const QString& prompt, int maxLength, const QString& value, const QStringList& offered,
             QWidget* mainWindow);

  QString text() const;
  QComboBox* inputBox() const { return cbInput_; }
  QLabel* promptLabel() const { return lbPrompt_; }
  QPushButton* okButton() const { return btOk_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitToPrompt();
  // Up from the first entry (or none) goes to the last, Down from the last to the first.
  bool wrapAround(int key);

  QPointer<QWidget> mainWindow_;
  QLabel* lbPrompt_ = nullptr;
  QComboBox* cbInput_ = nullptr;
  QPushButton* btOk_ = nullptr;
  QPushButton* btCancel_ = nullptr;
};

}  // namespace zezivov
