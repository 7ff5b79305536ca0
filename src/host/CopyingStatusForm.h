#pragma once
// The copying window ("Synchronization Progress"): the status display of one copy phase. The
// window-bound profile drives it through its host operations; Cancel and the close box ask
// before they set the cancel flag that the engine reads.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace zezivov {

inline constexpr const char* kAbortQuestion = "Are you sure to abort the operation?";

// What the window starts a copy phase with.
struct CopyingWindowSetup {
  std::string speedLimitCaption;  // "Obey Speed Limit (... MB/sec)"
  bool speedLimit = false;
  int fileCount = 0;       // the review list's actions
  bool showTotal = false;  // more than one copy
};

// "Obey Speed Limit (" + rate with two decimals and the user's separator + " MB/sec)".
std::string SpeedLimitCaption(double megabytesPerSecond);

class TFCopyingStatus : public QDialog {
  Q_OBJECT

 public:
  explicit TFCopyingStatus(QWidget* parent = nullptr);

  void start(const CopyingWindowSetup& setup);
  void showActivity(const std::string& text);
  void showDeleting(const std::string& name);
  void showFolders(const std::string& from, const std::string& to);
  void beginFile(bool showBytes, std::int64_t size);
  void showFileProgress(std::int64_t done, std::int64_t size);
  void showTotalProgress(std::int64_t done, std::int64_t total);
  void setFileNumber(int n);
  void showFileNumber(int n);
  void showElapsedTime(const std::string& text);
  void showErrors(const std::string& text);
  void hideAccessList();
  bool accessListVisible() const;
  void showAccessList();
  void setAccessList(const std::vector<std::string>& lines);
  void showDatabaseModeButton(bool on);
  void showWaitHeader(const std::string& text, int maxSeconds);
  void showWaitTick(int elapsedSeconds, const std::string& text);
  void disableCancel();

  bool cancelFlag() const { return cancelFlag_; }
  void setCancelFlag(bool on) { cancelFlag_ = on; }
  bool speedLimitOn() const;

  // "Turn Off Database-Safe Mode" was pressed; the window was minimised.
  std::function<void()> onDatabaseModeOff;
  std::function<void()> onMinimized;

  QLabel* label(const char* objectName) const;
  QProgressBar* bar(const char* objectName) const;
  QPushButton* cancelButton() const { return btCancel_; }
  QPushButton* databaseModeButton() const { return btDatabaseModeOff_; }
  QCheckBox* speedLimitBox() const { return cbSpeedLimit_; }
  QPlainTextEdit* accessList() const { return Memo1_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  bool askToAbort();

  bool cancelFlag_ = false;
  QLabel* lbCopying_ = nullptr;
  QLabel* lbFileNumber_ = nullptr;
  QLabel* lbTime_ = nullptr;
  QProgressBar* pbFileNumber_ = nullptr;
  QLabel* lbTotalBytes_ = nullptr;
  QProgressBar* pbTotalBytes_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* Label3_ = nullptr;
  QLabel* lbFromDir_ = nullptr;
  QLabel* lbToDir_ = nullptr;
  QGroupBox* GroupBox1_ = nullptr;
  QPlainTextEdit* Memo1_ = nullptr;
  QCheckBox* cbSpeedLimit_ = nullptr;
  QLabel* lbBytes_ = nullptr;
  QProgressBar* pbBytes_ = nullptr;
  QLabel* lbErrors_ = nullptr;
  QPushButton* btDatabaseModeOff_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QProgressBar* pbCopyingZIPPackage_ = nullptr;
  QLabel* lbCopyingZIPPackage_ = nullptr;
  int fileCount_ = 0;
};

}  // namespace zezivov
