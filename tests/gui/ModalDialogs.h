#pragma once
// Answers a modal dialog of the program as a person would, once it is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

namespace zezivov::test {

// Acts on the modal dialog of type D as soon as it is shown; a missing dialog fails the test and
// closes whatever is open, so that nothing waits.
template <class D>
void WhenShown(std::function<void(D&)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<D*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "the expected dialog is not shown";
      if (modal != nullptr) modal->close();
      return;
    }
    act(*dialog);
  });
}

}  // namespace zezivov::test
