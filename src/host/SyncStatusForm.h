#pragma once
// The review window: the planned action of every file before an attended run starts (and the
// status display of an unattended one), its filters, the counters above the list, and the menu
// that changes actions, removes rows, and deletes or renames files on the spot. What the menu
// does to rows, entries and counters is the engine's ReviewEditor; this window draws and asks.
#include <QPointer>
#include <functional>
#include <memory>

#include "engine/decide/ReviewEditing.h"
#include "host/LxForm.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace zezivov {

class ReviewTableModel;

inline constexpr int kReviewRowHeight = 17;
inline constexpr int kReviewMinWidth = 800;
inline constexpr int kReviewMinHeight = 483;

class TFSyncStatus : public tLxDialog {
  Q_OBJECT

 public:
  // Bound to the profile for its whole life.
  explicit TFSyncStatus(tSyncProfileRun& profile, QWidget* parent = nullptr);
  ~TFSyncStatus() override;

  // Builds the rows again under the filters shown and shows them with their counters.
  void refreshList();
  // Shows the rows the profile has built now.
  void rowsBuilt();
  // 0 undecided, 1 "&Start", 2 "Cancel", Escape or closed.
  int modalResult() const { return modalResult_; }
  void setModalResult(int result) { modalResult_ = result; }
  // The copy phase begins.
  void disableButtons();

  // What the window tells its owner: it is shown or hidden ("Start Scheduler Now" is off while
  // it is shown); the window that takes the focus when this one is activated during copying.
  std::function<void(bool shown)> onShownChanged;
  std::function<QWidget*()> copyingWindow;
  // "&Start" when the review is modal: the window starts the copy phase itself.
  std::function<void()> onStartModal;

  ReviewEditor& editor() { return *editor_; }
  QTableView* grid() const { return Grid_; }
  QMenu* menu() const { return PopupMenu1_; }
  QAction* action(const char* objectName) const;
  QPushButton* startButton() const { return btStart_; }
  QPushButton* cancelButton() const { return btCancel_; }
  QPushButton* menuButton() const { return btMenu_; }
  QCheckBox* deleteBox() const { return cbFilesToDelete_; }
  QLabel* counterLabel(const char* objectName) const;
  QRadioButton* filterButton(const char* group, int index) const;
  // The selected rows (1-based, first > last when none).
  std::pair<int, int> selectedRows() const;
  void selectRows(int first, int last);
  // Recomputes the menu's states for the selection now.
  void updateMenuStates();

 protected:
  void formShow() override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  void createControls();
  QWidget* createHeader();
  QWidget* createFilters();
  QGroupBox* createGroup(const char* name, const char* caption,
                         std::initializer_list<const char*> items, QButtonGroup*& buttons);
  void createMenu();
  QAction* addMenuAction(const char* name, const char* caption, QKeySequence key,
                         void (TFSyncStatus::*handler)());
  void bindToProfile();
  void showFilters();
  void filtersClicked();
  void deleteBoxChanged();
  void showCounters();
  void rowsChanged();
  void openMenu(QPoint where);

  // Menu handlers.
  void selectAll();
  void clearSelection();
  void selectFolderFiles();
  void selectSubtree();
  void removeFromList();
  void removeExtensions();
  void revertToDefault();
  void leaveAlone();
  void copyRightToLeft();
  void copyLeftToRight();
  void moveToFolder();
  void deleteAction();
  void setAction(TCopyMode mode, bool enabled, bool checked);
  void deleteNow();
  void deleteNowLeft();
  void deleteNowRight();
  void renameNow();
  void renameNowLeft();
  void renameNowRight();
  void fileAction(int (ReviewEditor::*act)(std::int32_t, std::int32_t, ReviewSides),
                  ReviewSides sides, bool enabled);
  void showMenuHelp();

  tSyncProfileRun& profile_;
  std::unique_ptr<ReviewEditor> editor_;
  ReviewMenuState menuState_;
  int modalResult_ = 0;
  bool changingDeleteBox_ = false;

  QLabel* lbLeftBaseFolder_ = nullptr;
  QLabel* lbRightBaseFolder_ = nullptr;
  QLabel* lbRightToLeft_ = nullptr;
  QLabel* lbMove_ = nullptr;
  QLabel* lbLeftToRight_ = nullptr;
  QLabel* lbDelete_ = nullptr;
  QLabel* lbTotalFilesShown_ = nullptr;
  QCheckBox* cbFilesToDelete_ = nullptr;
  QButtonGroup* rgState_ = nullptr;
  QButtonGroup* rgExistence_ = nullptr;
  QButtonGroup* rgMovedFiles_ = nullptr;
  QButtonGroup* rgAdjustMovedFiles_ = nullptr;
  QGroupBox* gbAdjust_ = nullptr;
  QTableView* Grid_ = nullptr;
  ReviewTableModel* model_ = nullptr;
  QMenu* PopupMenu1_ = nullptr;
  QAction* title_ = nullptr;
  QPushButton* btMenu_ = nullptr;
  QPushButton* btStart_ = nullptr;
  QPushButton* btCancel_ = nullptr;
};

}  // namespace zezivov
