/*
 * Fits an error line into the reference widget's width. It tries, in order, dropping bold, a font
 * 2 points smaller, and two shorter wordings. If the text still does not fit, it cuts characters
 * before an appended "...". The label receives the final font, width and text, and the same text
 * is returned.
 */
#include "host/FitErrorLine.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include "engine/CopyProgressTexts.h"

namespace zezivov {

namespace {

constexpr int kCutTolerance = 3;
constexpr int kSmallerByPoints = 2;

int TextWidth(const QFont& font, const QString& text) {
  return QFontMetrics(font).horizontalAdvance(text);
}

}  // namespace

std::string FitErrorLine(QLabel* label, const std::string& text, const QWidget* reference,
                         ErrorLineWindow window) {
  const int width = reference->width();
  QFont font = QApplication::font();
  font.setBold(true);
  std::string shown = WithoutLineBreaks(text);
  // A word-wrapped label grows downwards instead: it is never wider than its reference.
  auto tooWide = [&] {
    return !label->wordWrap() && TextWidth(font, QString::fromStdString(shown)) > width;
  };
  // Each step runs only while the text is still too wide, and the steps accumulate, so a line that
  // fits after step 1 keeps its regular, smaller font.
  for (int step = 0; step < 4 && tooWide(); ++step) {
    switch (step) {
      case 0: font.setBold(false); break;
      case 1: font.setPointSizeF(std::max(1.0, font.pointSizeF() - kSmallerByPoints)); break;
      case 2: shown = ShortenMessageWord(shown); break;
      default: shown = ShortenErrorCount(shown, window == ErrorLineWindow::kCopying); break;
    }
  }
  QString fitted = QString::fromStdString(shown);
  // The character just before "..." is removed repeatedly until the text is within 3 pixels of the
  // width. The guard on cut stops the loop once only "..." remains.
  if (tooWide()) {
    fitted += "...";
    do {
      const qsizetype cut = fitted.size() - 4;
      if (cut < 0) break;
      fitted.remove(cut, 1);
    } while (TextWidth(font, fitted) > width + kCutTolerance);
  }
  label->setFont(font);
  label->setFixedWidth(width);
  label->setText(fitted);
  return fitted.toStdString();
}

}  // namespace zezivov
