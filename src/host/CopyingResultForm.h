#pragma once
// The result window ("Copying Results"): the counters of a finished copy phase, the files that
// could not be processed, and the error and last-message lines. One window serves the program;
// each showing refills it.
#include <QDialog>
#include <functional>
#include <string>

#include "engine/CopyProgressTexts.h"

class QLabel;
class QPlainTextEdit;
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

  QLabel* label(const char* objectName) const;
  QPlainTextEdit* lines() const { return RichEdit1_; }
  QPushButton* okButton() const { return btOK_; }

 private:
  void setRow(const char* caption, const char* left, const char* right, const ResultRow& row);
  void showUnpackedLine();

  QPlainTextEdit* RichEdit1_ = nullptr;
  QPushButton* btOK_ = nullptr;
  QTimer* Timer1_ = nullptr;
  std::string lastMessage_;
};

}  // namespace zezivov
