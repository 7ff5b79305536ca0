/*
 * Builds the About page. A bold title at twice the font's point size sits above one row holding
 * the version and build labels. A stretch keeps that row to the left and another keeps everything
 * at the top. The object names and accessors let the labels be found from outside.
 */
#include "app/AboutPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "base/Version.h"

namespace zezivov {

namespace {

// The build label stands this far right of the version label.
constexpr int kBuildLabelGap = 5;

}  // namespace

AboutPage::AboutPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(kProgramTitle, this);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  titleFont.setPointSize(titleFont.pointSize() * 2);
  title->setFont(titleFont);
  layout->addWidget(title);

  auto* versionRow = new QHBoxLayout;
  versionRow->setContentsMargins(0, 0, 0, 0);
  versionRow->setSpacing(kBuildLabelGap);
  lbVersion_ = new QLabel(QString("v") + kVersionText, this);
  // The object names let findChild reach the labels by name as well as through the accessors.
  lbVersion_->setObjectName("lbVersion");
  lbBuild_ = new QLabel(QString("build ") + kBuildText, this);
  lbBuild_->setObjectName("lbBuild");
  versionRow->addWidget(lbVersion_);
  versionRow->addWidget(lbBuild_);
  // Without this stretch the two labels would spread across the row instead of standing
  // kBuildLabelGap apart.
  versionRow->addStretch();
  layout->addLayout(versionRow);
  layout->addStretch();
}

}  // namespace zezivov
