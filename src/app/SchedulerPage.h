#pragma once
// The "Scheduler" page: the grid of profiles with their next runs. Until the grid has rows it
// shows how profiles get scheduled.
#include <QWidget>

class QLabel;
class QTableWidget;

namespace zezivov {

// Shown while the grid is empty.
extern const char* const kNoProfilesScheduledText;

class SchedulerPage : public QWidget {
  Q_OBJECT

 public:
  explicit SchedulerPage(QWidget* parent = nullptr);

  // Resets the grid to its header row; the rows of the stored profiles are added by the profile
  // list pass, which arrives with the profile lists.
  void rebuildGrid();

  // True when the grid shows at least one profile.
  bool hasProfiles() const;

  QTableWidget* grid() const { return grdProfiles_; }
  QLabel* emptyGridLabel() const { return lbNoProfiles_; }

 private:
  void showEmptyGridText();

  QTableWidget* grdProfiles_ = nullptr;
  QLabel* lbNoProfiles_ = nullptr;
};

}  // namespace zezivov
