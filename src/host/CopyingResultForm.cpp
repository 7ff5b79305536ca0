#include "host/CopyingResultForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "host/FitErrorLine.h"

namespace zezivov {

namespace {

constexpr int kErrorsHeightWithList = 13;
constexpr int kErrorsHeightAlone = 30;
constexpr int kStandardDpi = 96;

QLabel* NewLabel(const char* name, const QString& text, QWidget* parent, const QColor& color,
                 bool bold) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

int Scaled(const QWidget* window, int pixels) {
  const int dpi = window->logicalDpiX();
  return dpi > 0 ? pixels * dpi / kStandardDpi : pixels;
}

}  // namespace

TFCopyingResult::TFCopyingResult(QWidget* parent) : QDialog(parent) {
  setObjectName("FCopyingResult");
  setWindowTitle("Copying Results");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NewLabel("lbUnpacked", "", this, Qt::red, false));
  auto* grid = new QGridLayout;
  const QColor darkRed(128, 0, 0);
  const QColor navy(0, 0, 128);
  QLabel* left = NewLabel("lbLeftHeader", "Left", this, darkRed, false);
  QLabel* right = NewLabel("lbRightHeader", "Right", this, navy, false);
  for (QLabel* header : {left, right}) {
    QFont font = header->font();
    font.setUnderline(true);
    header->setFont(font);
  }
  grid->addWidget(left, 0, 1);
  grid->addWidget(right, 0, 2);
  const char* rows[][4] = {
      {"lbAdded", "Files Added:", "lbAddedL", "lbAddedR"},
      {"lbMoved", "Files Moved:", "lbMovedL", "lbMovedR"},
      {"lbDeleted", "Files Deleted:", "lbDeletedL", "lbDeletedR"},
      {"lbRenamed", "Renamed (older versions):", "lbFilesRenamedL", "lbFilesRenamedR"},
      {"lbFoldersCreated", "Folders Created:", "lbFoldersCreatedL", "lbFoldersCreatedR"},
      {"lbFoldersRemoved", "Folders Removed:", "lbFoldersRemovedL", "lbFoldersRemovedR"},
  };
  int r = 1;
  for (const auto& row : rows) {
    grid->addWidget(NewLabel(row[0], row[1], this, Qt::black, false), r, 0);
    grid->addWidget(NewLabel(row[2], "", this, darkRed, true), r, 1);
    grid->addWidget(NewLabel(row[3], "", this, navy, true), r, 2);
    ++r;
  }
  layout->addLayout(grid);
  layout->addWidget(NewLabel("lbEmail", "Sending Notification Email ...", this, Qt::black, false));
  label("lbEmail")->hide();
  QLabel* errors = NewLabel("lbErrors", "", this, Qt::red, true);
  errors->setWordWrap(true);
  layout->addWidget(errors);
  layout->addWidget(NewLabel("lbLastError", "", this, Qt::red, true));
  layout->addWidget(
      NewLabel("Label1", "Files That Could Not Be Processed:", this, Qt::black, false));
  RichEdit1_ = new QPlainTextEdit(this);
  RichEdit1_->setObjectName("RichEdit1");
  RichEdit1_->setReadOnly(true);
  RichEdit1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(RichEdit1_);
  btOK_ = new QPushButton("&OK", this);
  btOK_->setObjectName("btOK");
  btOK_->setDefault(true);
  layout->addWidget(btOK_, 0, Qt::AlignHCenter);
  connect(btOK_, &QPushButton::clicked, this, &QDialog::accept);
  Timer1_ = new QTimer(this);
  Timer1_->setInterval(1000);
  connect(Timer1_, &QTimer::timeout, this, &TFCopyingResult::showUnpackedLine);
}

QLabel* TFCopyingResult::label(const char* objectName) const {
  return findChild<QLabel*>(objectName);
}

void TFCopyingResult::setRow(const char* caption, const char* left, const char* right,
                             const ResultRow& row) {
  label(caption)->setVisible(row.visible);
  label(left)->setText(QString::fromStdString(row.left));
  label(right)->setText(QString::fromStdString(row.right));
}

void TFCopyingResult::fill(const ResultWindowTexts& t) {
  setRow("lbAdded", "lbAddedL", "lbAddedR", t.added);
  setRow("lbMoved", "lbMovedL", "lbMovedR", t.moved);
  setRow("lbDeleted", "lbDeletedL", "lbDeletedR", t.deleted);
  setRow("lbRenamed", "lbFilesRenamedL", "lbFilesRenamedR", t.renamed);
  label("lbRenamed")->setText(QString::fromStdString(t.renamedCaption));
  setRow("lbFoldersCreated", "lbFoldersCreatedL", "lbFoldersCreatedR", t.foldersCreated);
  setRow("lbFoldersRemoved", "lbFoldersRemovedL", "lbFoldersRemovedR", t.foldersRemoved);
  QLabel* errors = label("lbErrors");
  QLabel* lastError = label("lbLastError");
  const bool withList = !RichEdit1_->document()->isEmpty();
  RichEdit1_->setVisible(withList);
  label("Label1")->setVisible(withList);
  lastError->setVisible(withList);
  std::string errorText = t.errors;
  if (withList) {
    errors->setFixedHeight(kErrorsHeightWithList);
    errors->show();
  } else if (!t.zipOrSpace.empty()) {
    errorText = t.zipOrSpace;
    errors->setFixedHeight(Scaled(this, kErrorsHeightAlone));
    errors->show();
  } else {
    errors->hide();
  }
  const int width = Scaled(this, withList ? kResultWidthWithList : kResultWidthWithoutList);
  setFixedWidth(width);
  RichEdit1_->setFixedWidth(width - 2 * layout()->contentsMargins().left());
  showUnpackedLine();
  FitErrorLine(errors, errorText, RichEdit1_, ErrorLineWindow::kResult);
  if (!lastMessage_.empty()) {
    FitErrorLine(lastError, "Last message: " + lastMessage_, RichEdit1_, ErrorLineWindow::kResult);
  }
  adjustSize();
}

void TFCopyingResult::showUnpackedLine() {
  const int count = unpackedPackages ? unpackedPackages() : 0;
  QLabel* line = label("lbUnpacked");
  line->setText(QString::fromStdString(UnpackedPackagesText(count)));
  line->setVisible(count > 0);
  if (count > 0) {
    Timer1_->start();
  } else {
    Timer1_->stop();
  }
}

void TFCopyingResult::clearLines() { RichEdit1_->clear(); }

int TFCopyingResult::addLine(const std::string& text) {
  RichEdit1_->appendPlainText(QString::fromStdString(text));
  return RichEdit1_->blockCount() - 1;
}

void TFCopyingResult::setLastMessage(const std::string& text) {
  if (text.empty()) return;
  lastMessage_ = text;
  label("lbLastError")->setText(QString::fromStdString("Last message: " + text));
}

void TFCopyingResult::clearLastMessage() {
  lastMessage_.clear();
  label("lbLastError")->clear();
}

}  // namespace zezivov
