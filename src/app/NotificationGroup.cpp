/*
 * Builds five check boxes, one per email option bit, and keeps them in a map from bit to box. Each
 * click stores the sum of the checked bits at once and re-enables the dependent boxes;
 * readSettings does the reverse from the stored value. The email settings dialog is made on first
 * use and reused.
 */
#include "app/NotificationGroup.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/SyncEmail.h"
#include "settings/EmailSettings.h"

namespace zezivov {

NotificationGroup::NotificationGroup(QWidget* parent)
    : QGroupBox(" Notification Preferences ", parent) {
  auto* layout = new QVBoxLayout(this);
  const std::pair<int, const char*> choices[] = {
      {kEmailWhenComplete, "Send email when tasks complete"},
      {kEmailScheduledTasks, "Scheduled tasks"},
      {kEmailManualTasks, "Manually started tasks"},
      {kEmailAttachLog, "Attach log file"},
      {kEmailEvenWhenNothingDone, "Send email even when nothing was done"},
  };
  for (const auto& [bit, caption] : choices) {
    auto* box = new QCheckBox(caption, this);
    // The four sub-choices are indented under the master box.
    if (bit != kEmailWhenComplete) box->setContentsMargins(20, 0, 0, 0);
    layout->addWidget(box);
    boxes_[bit] = box;
    connect(box, &QCheckBox::clicked, this, &NotificationGroup::boxClicked);
  }
  boxes_[kEmailWhenComplete]->setObjectName("cbEmail");
  boxes_[kEmailScheduledTasks]->setObjectName("cbScheduledEmail");
  boxes_[kEmailManualTasks]->setObjectName("cbManualEmail");
  boxes_[kEmailAttachLog]->setObjectName("cbEmailLogfile");
  boxes_[kEmailEvenWhenNothingDone]->setObjectName("cbEmailEmpty");
  btEmailSettings_ = new QPushButton("Email Settings...", this);
  btEmailSettings_->setObjectName("btEmailSettings");
  layout->addWidget(btEmailSettings_, 0, Qt::AlignLeft);
  connect(btEmailSettings_, &QPushButton::clicked, this, [this] { settingsDialog()->exec(); });
  readSettings();
}

void NotificationGroup::readSettings() {
  const int options = StoredEmailOptions();
  // A box is checked when its bit is set in the stored value.
  for (const auto& [bit, box] : boxes_) box->setChecked((options & bit) != 0);
  updateEnabling();
}

void NotificationGroup::updateEnabling() {
  const bool on = boxes_.at(kEmailWhenComplete)->isChecked();
  for (const auto& [bit, box] : boxes_) {
    if (bit != kEmailWhenComplete) box->setEnabled(on);
  }
  btEmailSettings_->setEnabled(on);
}

TFSyncEmail* NotificationGroup::settingsDialog() {
  // Parented to the top-level window, so Qt deletes it with the window rather than with this
  // group.
  if (dialog_ == nullptr) dialog_ = new TFSyncEmail(window());
  return dialog_;
}

int NotificationGroup::checkedOptions() const {
  int options = 0;
  for (const auto& [bit, box] : boxes_) {
    // The sum is the value readSettings tests bit by bit.
    if (box->isChecked()) options += bit;
  }
  return options;
}

void NotificationGroup::boxClicked() {
  // Stored before the enabling changes, so a disabled sub-choice keeps its check in the stored
  // value.
  StoreEmailOptions(checkedOptions());
  updateEnabling();
}

}  // namespace zezivov
