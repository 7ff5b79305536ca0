#pragma once
// The "About" page: the program's version and build.
#include <QWidget>

class QLabel;

namespace zezivov {

class AboutPage : public QWidget {
  Q_OBJECT

 public:
  explicit AboutPage(QWidget* parent = nullptr);

  QLabel* versionLabel() const { return lbVersion_; }
  QLabel* buildLabel() const { return lbBuild_; }

 private:
  QLabel* lbVersion_ = nullptr;
  QLabel* lbBuild_ = nullptr;
};

}  // namespace zezivov
