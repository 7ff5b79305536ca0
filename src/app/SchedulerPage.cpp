#include "app/SchedulerPage.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zezivov {

const char* const kNoProfilesScheduledText =
    "No profiles are scheduled. This may be caused by scheduled dates to lie in the past. To "
    "activate some profiles, you can easily do this from the \"Overview\" tab sheet. \n\n"
    "If you want to have the scheduled date for a profile to be updated automatically so that it "
    "always lies in the future, please go to the \"Edit Profiles\" tabsheet, and select the "
    "\"Auto-Update\" option among the  \"Schedule\" options.";

SchedulerPage::SchedulerPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(" &Profiles ", this);
  auto* groupLayout = new QVBoxLayout(group);
  lbNoProfiles_ = new QLabel(group);
  lbNoProfiles_->setObjectName("lbNoProfiles");
  lbNoProfiles_->setTextFormat(Qt::PlainText);
  lbNoProfiles_->setWordWrap(true);
  grdProfiles_ = new QTableWidget(group);
  grdProfiles_->setObjectName("grdProfiles");
  grdProfiles_->verticalHeader()->hide();
  groupLayout->addWidget(lbNoProfiles_);
  groupLayout->addWidget(grdProfiles_, 1);
  layout->addWidget(group);
  rebuildGrid();
}

void SchedulerPage::rebuildGrid() {
  grdProfiles_->clear();
  grdProfiles_->setRowCount(0);
  grdProfiles_->setColumnCount(4);
  grdProfiles_->setHorizontalHeaderLabels(
      {"Next Run", "Profile Name", "Left/Right Folders", "Last Run"});
  const int widths[] = {70, 150, 220, 150};
  for (int column = 0; column < 4; ++column) grdProfiles_->setColumnWidth(column, widths[column]);
  showEmptyGridText();
}

bool SchedulerPage::hasProfiles() const { return grdProfiles_->rowCount() > 0; }

void SchedulerPage::showEmptyGridText() {
  lbNoProfiles_->setText(hasProfiles() ? QString() : QString(kNoProfilesScheduledText));
  lbNoProfiles_->setVisible(!hasProfiles());
}

}  // namespace zezivov
