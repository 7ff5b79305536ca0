/*
 * Positions question dialogs: each is centred on the main window's frame, or on the primary
 * screen, and then pushed below the progress dialog that the installed query reports. A single
 * function-local static holds that query.
 */
#include "host/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zezivov {

namespace {

constexpr int kGapBelowProgress = 10;

ProgressDialogBottomQuery& Query() {
  static ProgressDialogBottomQuery query;
  return query;
}

QRect Frame(const QWidget* mainWindow) {
  if (mainWindow != nullptr && mainWindow->isVisible()) return mainWindow->frameGeometry();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The 800x600 rectangle is used only when there is no primary screen.
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

}  // namespace

void SetProgressDialogBottomQuery(ProgressDialogBottomQuery query) { Query() = std::move(query); }

void PlaceQuestionDialog(QWidget* dialog, const QWidget* mainWindow) {
  QRect frame = dialog->frameGeometry();
  frame.moveCenter(Frame(mainWindow).center());
  // The dialog only ever moves down, and a query that answers none leaves it where it is. For
  // example, with a progress bottom of 300 and a centred top of 250, the top moves to 310.
  if (Query()) {
    const std::optional<int> bottom = Query()();
    const int lowestTop = bottom ? *bottom + kGapBelowProgress : frame.top();
    if (frame.top() < lowestTop) frame.moveTop(lowestTop);
  }
  dialog->move(frame.topLeft());
}

}  // namespace zezivov
