/*
 * Sends every page change a person makes through one handler. PageTabs and PageTabBar catch keys
 * and left clicks, work out the target tab and call request. request hands the target to the
 * handler, or calls showPage when no handler is set. showPage sets changing_ around
 * setCurrentIndex so the handler's side can tell its own change from any other.
 */
#include "app/PageTabs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace zezivov {

// The custom tab bar routes clicks and arrow keys on the tabs through request.
PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent) { setTabBar(new PageTabBar(this)); }

void PageTabs::setPageRequestHandler(std::function<void(int page)> handler) {
  handler_ = std::move(handler);
}

// changing_ is true only while setCurrentIndex runs and emits its change synchronously.
void PageTabs::showPage(int page) {
  changing_ = true;
  setCurrentIndex(page);
  changing_ = false;
}

// -1 (no tab found) and the current page are ignored.
void PageTabs::request(int page) {
  if (page < 0 || page == currentIndex()) return;
  if (handler_) {
    handler_(page);
  } else {
    showPage(page);
  }
}

// Tries at most n-1 other tabs. With n 4 and current 3, step 1 gives 4: with wrap, (4%4+4)%4 is 0;
// without wrap, the result is -1 at once. Step -1 from 0 with wrap gives (-1%4+4)%4, which is 3.
int PageTabs::stepFromCurrent(int step, bool wrap) const {
  const int n = count();
  for (int i = 1; i < n; ++i) {
    int page = currentIndex() + step * i;
    if (!wrap && (page < 0 || page >= n)) return -1;
    page = (page % n + n) % n;
    if (isTabVisible(page) && isTabEnabled(page)) return page;
  }
  return -1;
}

void PageTabs::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  int step = 0;
  if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown)) step = 1;
  if (ctrl && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp)) step = -1;
  // Also catches Ctrl+Shift+Tab when it arrives as Tab with Shift.
  if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier) != 0 && ctrl) {
    step = -1;
  }
  if (step == 0) {
    QTabWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  request(stepFromCurrent(step, true));
}

PageTabBar::PageTabBar(PageTabs* tabs) : QTabBar(tabs), tabs_(tabs) {}

void PageTabBar::mousePressEvent(QMouseEvent* event) {
  const int page = tabAt(event->position().toPoint());
  // Only a left click on another tab is intercepted; everything else keeps QTabBar's handling.
  if (event->button() == Qt::LeftButton && page >= 0 && page != currentIndex()) {
    event->accept();
    tabs_->request(page);
    return;
  }
  QTabBar::mousePressEvent(event);
}

void PageTabBar::keyPressEvent(QKeyEvent* event) {
  int page = -1;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      // Arrows do not wrap; at either end request receives -1 and ignores it.
      page = tabs_->stepFromCurrent(-1, false);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      page = tabs_->stepFromCurrent(1, false);
      break;
    default:
      QTabBar::keyPressEvent(event);
      return;
  }
  event->accept();
  tabs_->request(page);
}

void PageTabBar::wheelEvent(QWheelEvent* event) {
  // Turning the wheel over the tabs does not move between pages: a page change is a deliberate
  // act that may ask a question.
  event->ignore();
}

}  // namespace zezivov
