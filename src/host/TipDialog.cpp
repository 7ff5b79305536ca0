/*
 * Builds the tip dialog's widgets, keeps the index of the tip shown and moves it on in a cycle,
 * and shows the dialog through one process-wide presenter function. SetTipDialogPresenter replaces
 * that function. execute works on a copy of it, so a presenter that installs another one while it
 * runs still finishes with itself.
 */
#include "host/TipDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Version.h"

namespace zezivov {

namespace {

// A function-local static: one presenter for the whole program, created empty on first use.
TipDialogPresenter& InstalledPresenter() {
  static TipDialogPresenter presenter;
  return presenter;
}

}  // namespace

TLxTipDialog::TLxTipDialog(std::vector<std::string> tips, QWidget* parent)
    : QDialog(parent), tips_(std::move(tips)) {
  setObjectName("TipDialog");
  setWindowTitle(QString(kProgramTitle) + " - Tip of the Day");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("Did you know...", this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  lbTip_ = new QLabel(this);
  lbTip_->setObjectName("lbTip");
  lbTip_->setTextFormat(Qt::PlainText);
  lbTip_->setWordWrap(true);
  lbTip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The minimum size keeps the tip area from shrinking when a tip is short or there is none.
  lbTip_->setMinimumSize(360, 120);
  // The stretch factor of 1 gives the tip label any extra height.
  layout->addWidget(lbTip_, 1);
  auto* bottom = new QHBoxLayout;
  cbShowNextTime_ = new QCheckBox("&Show tips at startup", this);
  cbShowNextTime_->setChecked(true);
  bottom->addWidget(cbShowNextTime_);
  bottom->addStretch();
  btNext_ = new QPushButton("&Next Tip", this);
  btClose_ = new QPushButton("&Close", this);
  btClose_->setDefault(true);
  bottom->addWidget(btNext_);
  bottom->addWidget(btClose_);
  layout->addLayout(bottom);
  // With zero or one tip, "&Next Tip" is disabled, because nextTip would lead back to the same
  // index.
  btNext_->setEnabled(tips_.size() > 1);
  connect(btNext_, &QPushButton::clicked, this, &TLxTipDialog::showNextTip);
  connect(btClose_, &QPushButton::clicked, this, &QDialog::accept);
  showTip(0);
}

void TLxTipDialog::setStartTip(int index) {
  // With 5 tips, index 7 or -1 starts at 0, and index 3 starts at 3.
  showTip(index >= 0 && static_cast<size_t>(index) < tips_.size() ? index : 0);
}

void TLxTipDialog::setShowNextTime(bool show) { cbShowNextTime_->setChecked(show); }

bool TLxTipDialog::showNextTime() const { return cbShowNextTime_->isChecked(); }

int TLxTipDialog::nextTip() const {
  // With 5 tips, shown_ 2 gives 3 and shown_ 4 gives 0 because 5 < 5 fails. With no tips, 1 < 0
  // fails, so the result is 0.
  return static_cast<size_t>(shown_) + 1 < tips_.size() ? shown_ + 1 : 0;
}

void TLxTipDialog::showNextTip() { showTip(nextTip()); }

void TLxTipDialog::showTip(int index) {
  shown_ = index;
  // The empty check keeps index 0 from being read from an empty vector.
  lbTip_->setText(tips_.empty() ? QString()
                                : QString::fromStdString(tips_[static_cast<size_t>(index)]));
}

bool TLxTipDialog::execute() {
  const TipDialogPresenter presenter = InstalledPresenter();
  // An empty std::function converts to false.
  if (!presenter) return false;
  presenter(*this);
  return true;
}

void SetTipDialogPresenter(TipDialogPresenter presenter) {
  InstalledPresenter() = std::move(presenter);
}

// exec blocks until Close accepts the dialog or it is rejected.
void ShowTipDialogModally(TLxTipDialog& dialog) { dialog.exec(); }

}  // namespace zezivov
