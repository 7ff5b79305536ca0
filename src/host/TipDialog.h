#pragma once
// The tip of the day: one tip at a time, "&Next Tip" going round to the first after the last,
// and the box that decides whether tips are offered at the next start. It works with any number
// of tips, none included.
//
// The dialog is shown through an installed presenter: the desktop program's runs it modally; a
// test's drives it instead of a person. Without a presenter nothing is shown.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zezivov {

class TLxTipDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TLxTipDialog(std::vector<std::string> tips, QWidget* parent = nullptr);

  // The tip shown first; an index outside the tips starts at the first.
  void setStartTip(int index);
  void setShowNextTime(bool show);
  bool showNextTime() const;
  // The tip shown now (0 when there is none).
  int shownTip() const { return shown_; }
  // Where the next showing starts: the tip after the one shown last, 0 after the last one.
  int nextTip() const;
  // "&Next Tip".
  void showNextTip();

  // Shows the dialog through the installed presenter. False when none is installed.
  bool execute();

  QLabel* tipLabel() const { return lbTip_; }
  QCheckBox* showNextTimeBox() const { return cbShowNextTime_; }
  QPushButton* nextButton() const { return btNext_; }
  QPushButton* closeButton() const { return btClose_; }

 private:
  void showTip(int index);

  std::vector<std::string> tips_;
  int shown_ = 0;
  QLabel* lbTip_ = nullptr;
  QCheckBox* cbShowNextTime_ = nullptr;
  QPushButton* btNext_ = nullptr;
  QPushButton* btClose_ = nullptr;
};

using TipDialogPresenter = std::function<void(TLxTipDialog& dialog)>;
// An empty presenter: no tip dialog is shown.
void SetTipDialogPresenter(TipDialogPresenter presenter);
// Runs the dialog modally: the desktop program's presenter.
void ShowTipDialogModally(TLxTipDialog& dialog);

}  // namespace zezivov
