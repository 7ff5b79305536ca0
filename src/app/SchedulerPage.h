#pragma once
// The "Scheduler" page: the grid of profiles with their next runs, drawn from the schedule
// model, the scheduler's status line and its start/stop button. Until the grid has rows it shows
// how profiles get scheduled.
#include <QWidget>
#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zezivov {

struct ScheduleModel;
struct ScheduleRow;

// Shown while the grid is empty.
extern const char* const kNoProfilesScheduledText;

// The grid's columns.
enum SchedulerGridColumn { kNextRunColumn = 0, kNameColumn, kFoldersColumn, kLastRunColumn };

// The texts of a row's four cells. A cell of two parts joins them with character 1: "Next Run"
// (date, time; empty unless shown as scheduled), "Left/Right Folders" ("L: " left, "R: " right),
// "Last Run" (date and time, last result; empty when never run).
std::array<std::string, 4> ScheduleCellTexts(const ScheduleRow& row);

class SchedulerPage : public QWidget {
  Q_OBJECT

 public:
  explicit SchedulerPage(QWidget* parent = nullptr);

  // Resets the grid to its header row.
  void rebuildGrid();
  // Draws the model's rows (only those shown as scheduled while "Show &only scheduled profiles"
  // is checked). The grid only shows the model: nothing is ever read back from a cell.
  void showModel(const ScheduleModel& model);
  // Marks the row of the profile the scheduler picked next as current.
  void markPicked(const std::string& name);
  // While the scheduler is active its picked row is drawn white on blue.
  void setSchedulerActive(bool active);
  bool schedulerActive() const { return schedulerActive_; }
  // The picked profile's row, or -1.
  int pickedRow() const { return pickedRow_; }

  // True when the grid shows at least one profile.
  bool hasProfiles() const;

  void setStatus(const QString& text);

  QTableWidget* grid() const { return grdProfiles_; }
  QLabel* emptyGridLabel() const { return lbNoProfiles_; }
  QLabel* statusLabel() const { return lbStatus_; }
  QPushButton* startButton() const { return btStartScheduler_; }
  QCheckBox* onlyScheduledBox() const { return cbOnlyScheduled_; }
  // The text of a cell as the model gave it (parts joined by character 1); "" when absent.
  std::string cellText(int row, int column) const;

 signals:
  // "&Start Scheduler" / "Stop Scheduler" was pressed.
  void startStopClicked();
  // "Show &only scheduled profiles" changed: the list is to be read again.
  void onlyScheduledToggled();

 private:
  void showEmptyGridText();

  QTableWidget* grdProfiles_ = nullptr;
  QLabel* lbNoProfiles_ = nullptr;
  QLabel* lbStatus_ = nullptr;
  QPushButton* btStartScheduler_ = nullptr;
  QCheckBox* cbOnlyScheduled_ = nullptr;
  std::string pickedName_;
  int pickedRow_ = -1;
  bool schedulerActive_ = false;
};

}  // namespace zezivov
