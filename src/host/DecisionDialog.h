#pragma once
// The yes/no question dialog: the message, "&Yes", "&No" and, when asked for, "&Cancel"; it grows
// to its message and answers 1 Yes, 0 No (also the close box), -1 Cancel.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace zezivov {

class TFDecision : public QDialog {
  Q_OBJECT

 public:
  TFDecision(const QString& message, bool defaultYes, bool showCancel, const QString& caption,
             QWidget* mainWindow);

  int answer() const { return answer_; }
  QLabel* messageLabel() const { return lbMessage_; }
  QPushButton* yesButton() const { return btYes_; }
  QPushButton* noButton() const { return btNo_; }
  QPushButton* cancelButton() const { return btCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fitToMessage();
  void placeButtons();
  void finish(int answer);

  QPointer<QWidget> mainWindow_;
  QLabel* lbMessage_ = nullptr;
  QPushButton* btYes_ = nullptr;
  QPushButton* btNo_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  bool defaultYes_ = true;
  int answer_ = 0;
};

// Asks with the dialog, or with a standard message box while the program shuts down. The answer
// as TFDecision gives it.
int AskDecision(const QString& message, bool defaultYes, bool showCancel, const QString& caption,
                QWidget* mainWindow);

}  // namespace zezivov
