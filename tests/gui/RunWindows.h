#pragma once
// Answers the windows of a desktop run as a person would: "&Start" (or "Cancel") once the review
// window waits, "&OK" once the result window is shown and OK can be pressed.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "host/CopyingResultForm.h"
#include "host/SyncStatusForm.h"
#include "host/WindowProfile.h"

namespace zezivov::test {

class RunWindowsAnswerer {
 public:
  explicit RunWindowsAnswerer(bool start = true) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, start] { answer(start); });
    timer_.start();
  }
  int reviewsAnswered = 0;
  int resultsClosed = 0;
  // The review window's counter labels when it was answered.
  QString shownLeftToRight;

 private:
  void answer(bool start) {
    TFSyncStatus* review = ReviewWindow();
    if (review != nullptr && review->isVisible() && review->startButton()->isEnabled() &&
        review->modalResult() == 0) {
      ++reviewsAnswered;
      shownLeftToRight = review->counterLabel("lbLeftToRight")->text();
      (start ? review->startButton() : review->cancelButton())->click();
    }
    TFCopyingResult* result = ResultWindow();
    // OK is held back while the email report goes out.
    if (result != nullptr && result->isVisible() && result->okButton()->isEnabled()) {
      ++resultsClosed;
      result->okButton()->click();
    }
  }
  QTimer timer_;
};

}  // namespace zezivov::test
