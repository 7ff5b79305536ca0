#pragma once
// The Options page's " Notification Preferences ": the five email report choices, stored
// together as "EmailOptions" at every click, and the button to the email settings dialog.
#include <QGroupBox>
#include <map>

class QCheckBox;
class QPushButton;

namespace zezivov {

class TFSyncEmail;

class NotificationGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit NotificationGroup(QWidget* parent = nullptr);

  // Sets the boxes from "EmailOptions" (2 when missing or unreadable).
  void readSettings();
  // The four choices below the first box and the settings button follow the first box.
  void updateEnabling();

  QCheckBox* box(int bit) const { return boxes_.at(bit); }
  QPushButton* settingsButton() const { return btEmailSettings_; }
  // The settings dialog, made at its first use and kept.
  TFSyncEmail* settingsDialog();

 private:
  void boxClicked();
  int checkedOptions() const;

  std::map<int, QCheckBox*> boxes_;
  QPushButton* btEmailSettings_ = nullptr;
  TFSyncEmail* dialog_ = nullptr;
};

}  // namespace zezivov
