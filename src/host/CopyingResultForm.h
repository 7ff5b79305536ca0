#pragma once
// The result window ("Copying Results"): the counters of a finished copy phase, the files that
// could not be processed, and the error and last-message lines. One window serves the program;
// each showing refills it. It also sends the run's email report once it is shown, through the
// bound profile's callbacks, with OK held back until the report went out.
#include <QDialog>
#include <functional>
#include <string>

#include "engine/CopyProgressTexts.h"
#include "engine/EmailReport.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zezivov {

inline constexpr int kResultWidthWithList = 490;
inline constexpr int kResultWidthWithoutList = 372;

class TFCopyingResult : public QDialog {
  Q_OBJECT

 public:
  explicit TFCopyingResult(QWidget* parent = nullptr);

  // Fills the window (without showing it).
  void fill(const ResultWindowTexts& texts);
  // The unprocessed files' list.
  void clearLines();
  int addLine(const std::string& text);
  void setLastMessage(const std::string& text);
  void clearLastMessage();
  // How many ZIP packages wait to be unpacked on the other side (none until package transfers
  // exist).
  std::function<int()> unpackedPackages;
  // The bound profile's email report: whether one is wanted, and sending it with the bar given.
  // Empty while no profile is bound.
  std::function<bool()> emailWanted;
  std::function<void(EmailProgressBar&)> sendReport;
  // While the report is being sent from here.
  bool sendingEmail() const { return sendingEmail_; }
  // A line about the report that did not go out; it stays until the next filling.
  void showEmailProblem(const std::string& text);

  QLabel* label(const char* objectName) const;
  QPlainTextEdit* lines() const { return RichEdit1_; }
  QPushButton* okButton() const { return btOK_; }
  QProgressBar* progressBar() const { return ProgressBar1_; }
  // The email timer is waiting to send.
  bool emailPending() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void done(int result) override;

 private:
  void setRow(const char* caption, const char* left, const char* right, const ResultRow& row);
  void showUnpackedLine();
  void emailTick();
  void okPressed();
  void sendEmail();

  QPlainTextEdit* RichEdit1_ = nullptr;
  QPushButton* btOK_ = nullptr;
  QTimer* Timer1_ = nullptr;
  QTimer* EmailTimer_ = nullptr;
  QProgressBar* ProgressBar1_ = nullptr;
  bool sendingEmail_ = false;
  std::string lastMessage_;
};

}  // namespace zezivov
