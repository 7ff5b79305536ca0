#pragma once
// Fits an error line into the width of a reference control: the application font bold, then not
// bold, then two points smaller, then shorter words ("msg"), then the count without "Errors
// with ", and at last cut with "...".
#include <string>

class QLabel;
class QWidget;

namespace zezivov {

enum class ErrorLineWindow { kCopying, kResult };

// Shows text in label, as wide as reference; returns the text shown.
std::string FitErrorLine(QLabel* label, const std::string& text, const QWidget* reference,
                         ErrorLineWindow window);

}  // namespace zezivov
